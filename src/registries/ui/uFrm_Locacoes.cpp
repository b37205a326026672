/*
 * Builds a registry form whose record points to other tables by code. Besides the two plain edits,
 * a table in the constructor describes groups of a code edit, a lookup button and a read-only
 * name, and one loop creates them. The lookup handlers work only while the record is being edited
 * and write the code picked through Global() into its field. Before a save the required edits are
 * checked, and a refusal to delete comes from the data module.
 */
#include "registries/ui/uFrm_Locacoes.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/udmLocacoes.h"
#include "registries/ui/AbaImportacao.h"
#include "registries/ui/uFrm_Procura.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Locações");
    s.initialCode = QStringLiteral("0001");
    s.zeroCode = QString(4, QLatin1Char('0'));
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDLOCACAO"), QStringLiteral("Código"), 0},
                       {QStringLiteral("LOCACAO"), QStringLiteral("Locação"), 500}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Locacoes::TFrm_Locacoes(QWidget* owner) : RegistryForm(owner, new TdmLocacoes(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Locacoes"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDLOCACAO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Locação"), QStringLiteral("C1"), QStringLiteral("LOCACAO"), 577);

    // A code edit, its lookup button and its read-only name; the centres' rows stay hidden.
    struct Grupo {
        const char* rotulo;
        const char* edit;
        const char* campo;
        const char* botao;
        const char* legenda;
        const char* rotuloNome;
        const char* nome;
        const char* campoNome;
        bool visivel;
    };
    const Grupo grupos[] = {
        {"Cód.Secretaria", "C67J", "IDSECRETARIA", "SpeedButton4", "&1", "Secretaria", "DBEdit13", "SECRETARIA", true},
        {"Cód.Centro", "C64", "IDCENTRO", "SpeedButton3", "&3", "Centro de Custo - Estatútario", "DBEdit10", "CENTRO", false},
        {"Cód.Centro", "C65", "IDCENTROCONTRATO", "SpeedButton1", "&4", "Centro de Custo - Contratado", "DBEdit11",
         "CENTROCONTRATO", false},
        {"Cód.Centro", "C66", "IDCENTROCOMISSAO", "SpeedButton2", "&5", "Centro de Custo - Comissionado", "DBEdit12",
         "CENTROCOMISSAO", false},
    };
    // Two labels are used per group: Label10 and Label11 for the first, then 12 and 13, 14 and 15,
    // 16 and 17.
    int n = 10;
    for (const Grupo& g : grupos) {
        // The captions hold accented letters and are read as UTF-8; the object and field names are
        // plain ASCII.
        auto* codigo = addEdit(QStringLiteral("Label%1").arg(n++), QString::fromUtf8(g.rotulo), QString::fromLatin1(g.edit),
                               QString::fromLatin1(g.campo), 60);
        auto* nome = addEdit(QStringLiteral("Label%1").arg(n++), QString::fromUtf8(g.rotuloNome),
                             QString::fromLatin1(g.nome), QString::fromLatin1(g.campoNome), 500);
        // The name only shows what the code stands for, so it takes neither typing nor focus.
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        ui::setControlColor(nome, ui::silver());
        auto* botao = new QPushButton(QString::fromLatin1(g.legenda), codigo->parentWidget());
        botao->setObjectName(QString::fromLatin1(g.botao));
        botao->setToolTip(QStringLiteral("Pesquisa"));
        botao->setFixedWidth(30);
        // Finds the grid row of the code edit so that its button lands beside it in column 2.
        // indexOf() gives -1 for a widget not directly in the layout, and row 0 is used then.
        const int row = cadastroLayout()->indexOf(codigo) >= 0 ? [&] {
            int r, c, rs, cs;
            cadastroLayout()->getItemPosition(cadastroLayout()->indexOf(codigo), &r, &c, &rs, &cs);
            return r;
        }() : 0;
        cadastroLayout()->addWidget(botao, row, 2);
        const QString campo = QString::fromLatin1(g.campo);
        // The secretary has a handler of its own; the three centre codes share one, told apart by
        // campo, which is captured by value because it is gone when the click comes.
        if (campo == QLatin1String("IDSECRETARIA"))
            connect(botao, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { SpeedButton4Click(); }); });
        else
            connect(botao, &QPushButton::clicked, this, [this, campo] { ui::runGuarded(this, [&] { ProcuraCentro(campo); }); });
        if (!g.visivel) {
            for (QWidget* w : {static_cast<QWidget*>(codigo), static_cast<QWidget*>(nome), static_cast<QWidget*>(botao)})
                w->hide();
            // n has already moved past both labels: after the second group it is 14, so Label12
            // and Label13 are hidden.
            for (int k : {n - 2, n - 1})
                if (auto* l = findChild<QLabel*>(QStringLiteral("Label%1").arg(k))) l->hide();
        }
    }
    // A hidden trigger that runs the required-field check without saving.
    auto* obrigatorios = new QPushButton(QStringLiteral("Campos Obrigatórios"), this);
    obrigatorios->setObjectName(QStringLiteral("Botao_Obrigatorios"));
    obrigatorios->hide();
    connect(obrigatorios, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { CamposObrigatoriosOk(); }); });
    AdicionaAbaImportacao(this);
    FormCreate();
}

// Refuses outside an edit, since the code is written into the current record. The old choice is
// cleared before the lookup, so closing it without picking leaves the field as it was.
void TFrm_Locacoes::SpeedButton4Click() {
    if (!dados().isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro clique em alterar!"));
        return;
    }
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraSecretarias>(
        this, [] { Global().SecretariaCodigo.clear(); }, [] { return Global().SecretariaCodigo; });
    if (!codigo.isEmpty()) dados().fieldByName(QStringLiteral("IDSECRETARIA")).setAsString(codigo);
}

// Works like SpeedButton4Click(), but campo says which of the three centre fields receives the
// code.
void TFrm_Locacoes::ProcuraCentro(const QString& campo) {
    if (!dados().isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro clique em alterar!"));
        return;
    }
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraCentros>(
        this, [] { Global().CentroCodigo.clear(); }, [] { return Global().CentroCodigo; });
    if (!codigo.isEmpty()) dados().fieldByName(campo).setAsString(codigo);
}

// Stops at the first required edit with no text, puts the focus there and names it in the message.
// The search covers hidden edits as well, and blanks count as text.
bool TFrm_Locacoes::CamposObrigatoriosOk() {
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        if (!ui::isRequiredControl(e->objectName()) || !e->text().isEmpty()) continue;
        e->setFocus();
        ui::inform(this, ui::requiredControlMessage(e));
        return false;
    }
    return true;
}

// Gives the save the same check as the hidden button.
bool TFrm_Locacoes::checksBeforeSave() { return CamposObrigatoriosOk(); }

// The cast holds because the constructor passed a TdmLocacoes to the base; the module words the
// refusal.
QString TFrm_Locacoes::deleteRefusal() { return static_cast<TdmLocacoes&>(module()).RecusaExclusao(); }
