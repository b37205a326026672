/*
 * Lets the user pick one row of GRUPOCENTROS and leaves its code and name in two values of
 * Global(). The constructor builds the widgets and opens the set once; showEvent then sets the
 * order, the prompt and the focus. A choice made in the search panel ends in DBGrid1DblClick,
 * which accepts. The X button rejects without clearing the two values, so the caller has to go by
 * the dialog's result.
 */
#include "registries/ui/uFrm_PesquisaGrupoCentros.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/SearchPanel.h"

TFrm_PesquisaGrupoCentros* Frm_PesquisaGrupoCentros = nullptr;

TFrm_PesquisaGrupoCentros::TFrm_PesquisaGrupoCentros(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_PesquisaGrupoCentros"));
    // Without a frame there is no system title bar: Panel1 stands in for the caption and holds the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(746, 456);
    setAutoFillBackground(true);
    // The selectors match the class name and the object names Panel1 and Panel2; renaming any of
    // them loses its colour.
    setStyleSheet(QStringLiteral("TFrm_PesquisaGrupoCentros { background: rgb(0, 63, 94); }"
                                 " QWidget#Panel1, QWidget#Panel2 { background: rgb(3, 54, 63); }"));
    cdsDados_ = new dataset::DataSet(&ConexaoPrincipal(), this);
    cdsDados_->setObjectName(QStringLiteral("cdsDados"));
    // No ORDER BY here, as showEvent sorts the opened set. The alias keeps the name GRUPO, which
    // the field, the grid column and the index all use.
    cdsDados_->setSql(QStringLiteral("SELECT A.IDGRUPO, UPPER(A.GRUPO) AS GRUPO FROM GRUPOCENTROS A"));
    cdsDados_->addField(QStringLiteral("IDGRUPO"), dataset::FieldType::String, 4).setRequired(true);
    cdsDados_->addField(QStringLiteral("GRUPO"), dataset::FieldType::String, 150);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(50);
    panel1->setAttribute(Qt::WA_StyledBackground);
    auto* h = new QHBoxLayout(panel1);
    auto* caption = new QLabel(QStringLiteral(" Pesquisa Grupo de Centros de Custos"), panel1);
    caption->setObjectName(QStringLiteral("Panel1Caption"));
    caption->setStyleSheet(QStringLiteral("color: white; font-family: 'Segoe UI Light'; font-size: 33px;"));
    auto* fechar = new ui::BitmapButton(QStringLiteral("X"), panel1);
    fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    h->addWidget(caption, 1);
    h->addWidget(fechar);
    v->addWidget(panel1);

    auto* lp = new QLabel(this);
    lp->setObjectName(QStringLiteral("LProcura"));
    lp->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Procura"));
    auto* grid = new ui::DBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSet(cdsDados_);
    grid->setColumns({{QStringLiteral("IDGRUPO"), QStringLiteral("Código"), 50},
                      {QStringLiteral("GRUPO"), QStringLiteral("Grupo de Centros de Custos"), 600}});
    v->addWidget(lp);
    v->addWidget(edit);
    v->addWidget(grid, 1);
    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedHeight(50);
    panel2->setAttribute(Qt::WA_StyledBackground);
    v->addWidget(panel2);

    search_ = new ui::SearchPanel(lp, edit, grid, this);
    search_->hideUntilTitle = false;
    search_->keyField = QStringLiteral("IDGRUPO");
    // IDGRUPO holds four characters, so a search for 12 looks for 0012.
    search_->padWidth = 4;
    search_->fillsChosenRow = false;
    search_->onChoose = [this] { DBGrid1DblClick(); };

    // FormCreate
    edit->clear();
    cdsDados_->close();
    cdsDados_->open();
}

// Done at each show rather than in the constructor, so a dialog shown again returns to the order
// by GRUPO and to the prompt that matches it. The rows are not fetched again here.
void TFrm_PesquisaGrupoCentros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ui::runGuarded(this, [&] {
        cdsDados_->setIndexFieldNames(QStringLiteral("GRUPO"));
        search_->label()->setText(QStringLiteral("Informe Grupo"));
        search_->edit()->setFocus();
    });
}

// Both the grid and the panel's onChoose rely on this to finish the dialog. A closed or empty set
// still accepts, with both values empty.
void TFrm_PesquisaGrupoCentros::DBGrid1DblClick() {
    // LinhaEscolhida is not touched here: only the two values of this dialog.
    const bool vazio = !cdsDados_->isActive() || cdsDados_->isEmpty();
    Global().PesquisaGrupoCentrosCodigo = vazio ? QString() : cdsDados_->fieldByName(QStringLiteral("IDGRUPO")).asString();
    Global().PesquisaGrupoCentrosNome = vazio ? QString() : cdsDados_->fieldByName(QStringLiteral("GRUPO")).asString();
    accept();
}
