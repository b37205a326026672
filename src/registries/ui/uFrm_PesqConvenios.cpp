/*
 * Offers the rows of CONVENIOS in a grid and hands the chosen code and name back through Global().
 * The constructor only describes the set and wires the widgets; Prepara opens the set and clears
 * the last choice, so it has to run before the dialog is shown. A double click fills the three
 * Convenio values and accepts, while Fechar rejects and leaves them as Prepara set them.
 */
#include "registries/ui/uFrm_PesqConvenios.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/SearchPanel.h"

namespace {

// The grid's Enter does nothing here: only a double click chooses.
class GradeSemEnter : public ui::DBGrid {
public:
    using DBGrid::DBGrid;
protected:
    // Returning without the base call keeps DBGrid from seeing the key. The event stays accepted,
    // so it does not climb to QDialog either, where Enter would click the default button.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
        DBGrid::keyPressEvent(e);
    }
};

}  // namespace

TFrm_PesqConvenios::TFrm_PesqConvenios(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_PesqConvenios"));
    setWindowTitle(QStringLiteral("Pesquisa Convênios"));
    // CustomizeWindowHint turns off the default title-bar buttons and WindowTitleHint brings back
    // the title alone; Escape still rejects.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(818, 354);
    cdsDados_ = new dataset::DataSet(&ConexaoPrincipal(), this);
    cdsDados_->setObjectName(QStringLiteral("cdsDados"));
    cdsDados_->setSql(QStringLiteral(
        "SELECT COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO, EMPRESA,"
        " EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO,"
        " EMPRESA_CEP1, EMPRESA_CEP2, EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ FROM CONVENIOS ORDER BY COD_CONVENIO"));
    // One row feeds both the set and the grid: size is the field's text width, width the column's
    // pixels. Titles carry accents and are read as UTF-8; the names are plain ASCII.
    const struct { const char* name; int size; const char* title; int width; } cols[] = {
        {"COD_CONVENIO", 3, "Código", 0},        {"CONVENIO", 100, "Convênio", 200},
        {"AGENCIA", 5, "Agência", 0},            {"AGENCIA_DIGITO", 1, "Digito Agência", 0},
        {"CONTACORRENTE", 12, "Conta Corrente", 0}, {"CONTACORRENTE_DIGITO", 1, "Dígito CC", 0},
        {"EMPRESA", 30, "Empresa", 0},           {"EMPRESA_CIDADE", 20, "Cidade", 0},
        {"EMPRESA_BANCO", 30, "Banco", 0},       {"EMPRESA_BANCO_CODIGO", 3, "Código Banco", 0},
        {"EMPRESA_ENDERECO", 30, "Endereço", 0}, {"EMPRESA_NUMERO", 5, "Número", 0},
        {"EMPRESA_BAIRRO", 15, "Bairro", 0},     {"EMPRESA_CEP1", 5, "CEP", 0},
        {"EMPRESA_CEP2", 3, "", 0},              {"EMPRESA_NUMEROCONVENIO", 6, "Nº Convênio", 0},
        {"EMPRESA_CNPJ", 14, "CNPJ", 0},
    };
    std::vector<ui::DBGrid::Column> columns;
    for (const auto& c : cols) {
        cdsDados_->addField(QString::fromLatin1(c.name), dataset::FieldType::String, c.size);
        columns.push_back({QString::fromLatin1(c.name), QString::fromUtf8(c.title), c.width});
    }
    // Index 0 is COD_CONVENIO only because it is the first row of cols; reordering the rows moves
    // the required mark.
    cdsDados_->field(0).setRequired(true);

    auto* v = new QVBoxLayout(this);
    auto* l4 = new QLabel(QStringLiteral("Clique duas vezes no Convênio escolhido."), this);
    l4->setObjectName(QStringLiteral("Label4"));
    auto* l1 = new QLabel(QStringLiteral("Clique no título da coluna que pretende pesquisar"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* lp = new QLabel(QStringLiteral("Informe"), this);
    lp->setObjectName(QStringLiteral("LProcura"));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("PROCURA"));
    auto* grid = new GradeSemEnter(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid takes focus by mouse click only, so Tab passes over it.
    grid->setFocusPolicy(Qt::ClickFocus);
    grid->setDataSet(cdsDados_);
    grid->setColumns(columns);
    auto* fechar = new ui::BitmapButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : std::initializer_list<QWidget*>{l4, l1, lp, edit}) v->addWidget(w);
    v->addWidget(grid, 1);
    v->addWidget(fechar, 0, Qt::AlignRight);

    // Build the panel before the lines that follow: they undo part of the wiring between it, the
    // edit and the grid.
    search_ = new ui::SearchPanel(lp, edit, grid, this);
    search_->hideUntilTitle = false;
    // Enter in the edit does not choose either: the choice is the double click alone.
    edit->removeEventFilter(search_);
    search_->onChoose = nullptr;
    // With a null receiver, disconnect drops every listener of the signal, so our own connection
    // has to be made after it.
    disconnect(grid, &ui::DBGrid::dblClick, nullptr, nullptr);
    disconnect(grid, &ui::DBGrid::keyDown, nullptr, nullptr);
    connect(grid, &ui::DBGrid::dblClick, this, [this] { ui::runGuarded(this, [&] { DBGrid1DblClick(); }); });
}

// The reset comes after open() has returned, so if opening throws, the earlier choice is still in
// Global().
void TFrm_PesqConvenios::Prepara() {
    cdsDados_->close();
    cdsDados_->open();
    Global().ConvenioEscolhido = false;
    Global().ConvenioCodigo.clear();
    Global().ConvenioNome.clear();
}

// On a closed or empty set the code and name come back empty, yet ConvenioEscolhido is true and
// the dialog accepts.
void TFrm_PesqConvenios::DBGrid1DblClick() {
    TGlobal& g = Global();
    g.ConvenioEscolhido = true;
    const bool vazio = !cdsDados_->isActive() || cdsDados_->isEmpty();
    g.ConvenioCodigo = vazio ? QString() : cdsDados_->fieldByName(QStringLiteral("COD_CONVENIO")).asString();
    g.ConvenioNome = vazio ? QString() : cdsDados_->fieldByName(QStringLiteral("CONVENIO")).asString();
    accept();
}
