#include "rules/ui/uFrm_Parametros.h"

#include <QGridLayout>
#include <QLabel>

#include "core/uGlobal.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/SearchComposite.h"
#include "platform/ui/SearchPanel.h"
#include "rules/Periodos.h"
#include "rules/udmParametros.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Parâmetros");
    s.initialCode = Global().MesFolha;
    // No all-zero test, and the simple search looks for exactly what was typed.
    s.searchColumns = {{QStringLiteral("MES"), QStringLiteral("Mês"), 60},
                       {QStringLiteral("ANO"), QStringLiteral("Ano"), 80},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 500}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Parametros::TFrm_Parametros(QWidget* owner) : RegistryForm(owner, new TdmParametros(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Parametros"));
    const struct {
        const char* rotulo;
        const char* texto;
        const char* nome;
        const char* campo;
        int largura;
    } campos[] = {{"LabelK1", "Mês", "K1", "MES", 40},
                  {"LabelK2", "Ano", "K2", "ANO", 60},
                  {"LabelC1", "Descrição", "C1", "DESCRICAO", 500},
                  {"LabelC2", "Mês Informação", "C2", "MES_INFORMACAO", 40},
                  {"LabelC3", "Ano Informação", "C3", "ANO_INFORMACAO", 60},
                  {"LabelC4", "Mês SEFIP", "C4", "MES_SEFIP", 40},
                  {"LabelC5", "Ano SEFIP", "C5", "ANO_SEFIP", 60}};
    for (const auto& c : campos)
        addEdit(QString::fromLatin1(c.rotulo), QString::fromUtf8(c.texto), QString::fromLatin1(c.nome),
                QString::fromLatin1(c.campo), c.largura);

    // The situation sits beside the SEFIP year: the layout's rows belong to the edits.
    QGridLayout* g = cadastroLayout();
    const int linha = g->rowCount() - 1;
    auto* l8 = new QLabel(QStringLiteral("Situação da Folha"), this);
    l8->setObjectName(QStringLiteral("LabelC6"));
    auto* C6 = new ui::DBComboBox(this);
    C6->setObjectName(QStringLiteral("C6"));
    C6->setItems({QString::fromUtf16(regras::kSituacaoAberta), QString::fromUtf16(regras::kSituacaoFechada)});
    C6->setDataField(&dados(), QStringLiteral("SITUACAO"));
    C6->setFixedWidth(120);
    g->addWidget(l8, linha, 2);
    g->addWidget(C6, linha, 3, Qt::AlignLeft);

    const struct {
        const char* rotulo;
        const char* texto;
        const char* nome;
        const char* campo;
        int largura;
    } resto[] = {{"LabelC7", "Data", "C7", "D_SITUACAO", 100},
                 {"LabelC8", "Mensagem Holerite", "C8", "MENSAGEM", 500},
                 {"LabelC9", "Mensagem Holerite (Aniversário)", "C9", "MENSAGEM_ANIVERSARIO", 500}};
    for (const auto& c : resto)
        addEdit(QString::fromLatin1(c.rotulo), QString::fromUtf8(c.texto), QString::fromLatin1(c.nome),
                QString::fromLatin1(c.campo), c.largura);

    // A period is found by month and year: the chosen row's second element is the year.
    auto escolhe = [this] {
        dm().DefineAno(Global().LinhaEscolhida[1]);
        chooseRow();
    };
    simpleSearch()->onChoose = escolhe;
    if (compositeSearch()) compositeSearch()->onChoose = escolhe;

    dm().DefineAno(Global().AnoFolha);
    FormCreate();
}

TdmParametros& TFrm_Parametros::dm() const { return static_cast<TdmParametros&>(module()); }

bool TFrm_Parametros::checksBeforeSave() {
    dataset::DataSet& ds = dados();
    if (!fechamentoAceito(ds)) return false;
    if (!regras::PeriodoAcimaDoMensal(ds.fieldByName(QStringLiteral("MES")).asString())) return true;
    const QString mes = ds.fieldByName(QStringLiteral("MES_SEFIP")).asString();
    const QString ano = ds.fieldByName(QStringLiteral("ANO_SEFIP")).asString();
    if (regras::CompetenciaSefipInformada(mes, ano)) return true;
    ui::inform(this, regras::MensagemCompetenciaSefip());
    const QString falta = regras::CodigoPeriodoInformado(mes) ? QStringLiteral("C5") : QStringLiteral("C4");
    if (QWidget* w = findChild<QWidget*>(falta)) w->setFocus();
    return false;
}

// A payroll closed while it holds someone otherwise than its calculation
// would now (a monthly payroll a run of an earlier month held him in until it
// is run; the thirteenth's, waiting for such a month) would keep that for
// good, and no later run names it.
bool TFrm_Parametros::fechamentoAceito(dataset::DataSet& ds) {
    const QString mes = ds.fieldByName(QStringLiteral("MES")).asString();
    const QString ano = ds.fieldByName(QStringLiteral("ANO")).asString();
    if (ds.fieldByName(QStringLiteral("SITUACAO")).asString() != QStringView(regras::kSituacaoFechada)) return true;
    const QString recusa = regras::RecusaFechamento(mes, ano);
    if (recusa.isEmpty()) return true;
    ui::inform(this, recusa);
    return false;
}

QString TFrm_Parametros::deleteRefusal() { return dm().RecusaExclusao(); }
