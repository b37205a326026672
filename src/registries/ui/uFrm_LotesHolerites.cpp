/*
 * Builds the form of payslip lots and handles its two shortcut buttons. The constructor creates
 * the bound controls in one order, lays them out in another, and only then runs FormCreate and
 * fills the list of types. The typed code, the list, the lookup and the types registry all end in
 * the field IDTIPO, so the data set is where they meet. The lookup hands its code back through
 * Global, while the registry is read directly from its form, which must therefore still exist at
 * that moment.
 */
#include "registries/ui/uFrm_LotesHolerites.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>
#include <memory>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/udmLotesHolerites.h"
#include "registries/ui/uFrm_Procura.h"
#include "registries/ui/uFrm_TipoComprovante.h"

namespace {

RegistroNovoFormDescricao descricao() {
    return {QStringLiteral("Lotes Holerites"),
            QStringLiteral("000000001"),
            {{QStringLiteral("IDLOTE"), QStringLiteral("Código"), 100},
             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 350}},
            std::nullopt,
            QSize(640, 340)};
}

// The caption holds the mnemonic: "&1" makes Alt+1 press the button. Its meaning is given only by
// the tooltip, since 32 pixels leave no room for words.
QPushButton* botaoRapido(QWidget* parent, const char* nome, const char* legenda, const char* dica) {
    auto* b = new QPushButton(QString::fromUtf8(legenda), parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QString::fromUtf8(dica));
    b->setFixedWidth(32);
    return b;
}

}  // namespace

TFrm_LotesHolerites::TFrm_LotesHolerites(QWidget* owner)
    : RegistroNovoForm(owner, new TdmLotesHolerites(nullptr), descricao()) {
    setObjectName(QStringLiteral("TFrm_LotesHolerites"));
    // The module is created inside the base initialiser, where its pointer is not kept, so it is
    // taken from dmLotesHolerites. This must come before the first use of dm_, which is the lookup
    // source of the list.
    dm_ = dmLotesHolerites;
    dataset::DataSet& d = dados();
    // Created in the order the required check walks them: C1J, C11J, C91J, C100J, C101J.
    ui::DBEdit* descricaoLote = Campo(QStringLiteral("Descrição"), QStringLiteral("C1J"), QStringLiteral("DESCRICAO"), 450);
    // This edit and the list C91J are bound to the same field, IDTIPO: one takes the code typed,
    // the other shows the type by its name.
    ui::DBEdit* codigoTipo = Campo(QStringLiteral("Código"), QStringLiteral("C11J"), QStringLiteral("IDTIPO"), 50);
    auto* tipo = new ui::DBLookupComboBox(codigoTipo->parentWidget());
    tipo->setObjectName(QStringLiteral("C91J"));
    tipo->setDataField(&d, QStringLiteral("IDTIPO"));
    tipo->setLookup(dm_->cdsTipoComprovante, QStringLiteral("IDTIPO"), QStringLiteral("TIPO"));
    tipo->setMinimumWidth(300);
    auto* rotuloTipo = new QLabel(QStringLiteral("Tipo de Comprovante"), codigoTipo->parentWidget());
    rotuloTipo->setObjectName(QStringLiteral("LabelTipo"));
    rotuloTipo->setBuddy(tipo);   // a refusal names the field by this caption
    ui::DBEdit* mes = Campo(QStringLiteral("Mês"), QStringLiteral("C100J"), QStringLiteral("MES"), 40);
    ui::DBEdit* ano = Campo(QStringLiteral("Ano"), QStringLiteral("C101J"), QStringLiteral("ANO"), 60);
    ui::DBEdit* transmissao =
        Campo(QStringLiteral("Data transmissão"), QStringLiteral("Campo1"), QStringLiteral("D_TRANSMISSAO"), 100);
    // Neither key nor field by its name: the state routine leaves it sky blue.
    transmissao->setUpperCase(false);
    ui::setControlColor(transmissao, ui::skyBlue());
    auto* pesquisa = botaoRapido(codigoTipo->parentWidget(), "SpeedButton5", "&1", "Pesquisa");
    auto* cadastra = botaoRapido(codigoTipo->parentWidget(), "SpeedButton6", "&2", "Cadastra");

    // On screen the period and the transmission date come first, then the
    // description and the type.
    QGridLayout* g = cadastroLayout();
    // Campo has already placed its widgets in the grid, so each is taken out before it gets its
    // new cell. Columns are counted from 0 in the order given: in row 5 the label takes column 0,
    // the edit 1 and the two buttons 2 and 3.
    auto linha = [g](int row, std::initializer_list<QWidget*> ws) {
        int col = 0;
        for (QWidget* w : ws) {
            g->removeWidget(w);
            g->addWidget(w, row, col++, Qt::AlignLeft);
        }
    };
    // The numbers depend on the order of the Campo calls above: Rotulo3 is "Mês" because that is
    // the third call. A Campo call inserted before it would shift the labels, and these rows would
    // have to follow.
    auto rotulo = [this](const char* nome) { return findChild<QLabel*>(QString::fromLatin1(nome)); };
    // Row 0 holds the key (LabelCodigo, ddd); the labels of Campo are Rotulo1.. in creation order.
    linha(1, {rotulo("Rotulo3"), mes});
    linha(2, {rotulo("Rotulo4"), ano});
    linha(3, {rotulo("Rotulo5"), transmissao});
    linha(4, {rotulo("Rotulo1"), descricaoLote});
    linha(5, {rotulo("Rotulo2"), codigoTipo, pesquisa, cadastra});
    linha(6, {rotuloTipo, tipo});

    connect(pesquisa, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { SpeedButton5Click(); }); });
    connect(cadastra, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { SpeedButton6Click(); }); });

    // Called at the end of this constructor, when the controls exist and when a virtual call made
    // from it already reaches the afterStateRoutine of this class.
    FormCreate();
    dm_->RecarregaTipos();
    QWidget* anterior = nullptr;
    // Each widget is chained to the one before it, so the Tab key follows the layout on screen and
    // not the order of creation. The two shortcut buttons are left out of the chain.
    for (QWidget* w : std::initializer_list<QWidget*>{mes, ano, transmissao, descricaoLote, codigoTipo, tipo,
                                                      findChild<QWidget*>(QStringLiteral("Botao_Salvar"))}) {
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    }
}

void TFrm_LotesHolerites::afterStateRoutine() {
    // The list of types takes no clicks while the lot is only shown.
    if (auto* tipo = findChild<QWidget*>(QStringLiteral("C91J"))) tipo->setEnabled(dados().isEditing());
}

void TFrm_LotesHolerites::SpeedButton5Click() {
    if (!dados().isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro clique em alterar!"));
        return;
    }
    // The first function empties the shared globals, so that a choice left from an earlier lookup
    // is not taken for this one; the second reads the code picked.
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraTipoComprovante>(
        this,
        [] {
            Global().TipoComprovanteCodigo.clear();
            Global().TipoComprovanteNome.clear();
        },
        [] { return Global().TipoComprovanteCodigo; });
    // No choice gives an empty code, and the type already in the lot is kept.
    if (!codigo.isEmpty()) dados().fieldByName(QStringLiteral("IDTIPO")).setAsString(codigo);
}

// Unlike the lookup, the registry opens in any state; only taking the type over needs the lot in
// edit state.
void TFrm_LotesHolerites::SpeedButton6Click() {
    std::unique_ptr<TFrm_TipoComprovante> tipos(new TFrm_TipoComprovante(this));
    // A failure is held here so that the question, the destruction of the form and the reload
    // below still take place.
    std::exception_ptr falha;
    try {
        if (auto* b = tipos->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
        ui::showModal(tipos.get());
    } catch (...) {
        falha = std::current_exception();
    }
    // Also after a failure: the type the clerk just saved or picked can still be taken.
    if (dados().isEditing() &&
        dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Deseja usar registro incluido ou selecionado ?"),
                          true)) {
        // The type taken is the row on which the registry was left. If its data set is closed or
        // has no row, a yes clears IDTIPO.
        const dataset::DataSet& t = tipos->dados();
        dados().fieldByName(QStringLiteral("IDTIPO"))
            .setAsString(t.isActive() && !t.isEmpty() ? t.fieldByName(QStringLiteral("IDTIPO")).asString() : QString());
    }
    // The reference t points into this form, so the type has to be read before the form is
    // destroyed.
    tipos.reset();
    // A type just added is offered by the list.
    dm_->RecarregaTipos();
    // Rethrown last, to reach the ui::runGuarded around the click.
    if (falha) std::rethrow_exception(falha);
}
