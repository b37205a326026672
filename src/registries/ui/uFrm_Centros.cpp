/*
 * Builds the cost centre registry on the shared form and lets the user assign an autonomous unit
 * from a list. A pick in the combo box is looked up by its text and written to two fields of the
 * record, which the read-only edits display; the combo itself is not bound to the data. The list
 * is refilled from the global state when the form is shown and when the first tab comes back.
 * Saving depends on the unit's CNPJ, and the data module decides whether a delete is refused.
 */
#include "registries/ui/uFrm_Centros.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "registries/udmCentros.h"
#include "registries/ui/AbaImportacao.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Centros de Custos");
    s.clientSize = QSize(726, 384);
    s.initialCode = QStringLiteral("0001");
    // Gives "0000", matching the width of "0001" and the search padding of 4.
    s.zeroCode = QString(4, QLatin1Char('0'));
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDCENTRO"), QStringLiteral("Código"), 60},
                       {QStringLiteral("CENTRO"), QStringLiteral("Centro"), 0}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}

void negrito(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}
}  // namespace

TFrm_Centros::TFrm_Centros(QWidget* owner) : RegistryForm(owner, new TdmCentros(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Centros"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDCENTRO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Centro de Custo"), QStringLiteral("C1"), QStringLiteral("CENTRO"), 577);
    // Their names keep the unit edits out of the state routine: only the pick below changes them.
    auto* codigo = addEdit(QStringLiteral("Label3"), QStringLiteral("Código UA"), QStringLiteral("semmudar"),
                           QStringLiteral("CODIGO_UA"), 60);
    auto* cnpj = addEdit(QStringLiteral("Label4"), QStringLiteral("CNPJ"), QStringLiteral("semmudar2"),
                         QStringLiteral("CNPJ_UA"), 160);
    for (ui::DBEdit* e : {codigo, cnpj}) {
        e->setReadOnly(true);
        ui::setControlColor(e, ui::silver());
        negrito(e);
    }
    // The Tab key passes over this edit, while a mouse click can still enter it to select the
    // text.
    cnpj->setFocusPolicy(Qt::ClickFocus);

    auto* lu = new QLabel(QStringLiteral("Escolha - Unidade Autônoma"), codigo->parentWidget());
    lu->setObjectName(QStringLiteral("Label5"));
    Campo1 = new QComboBox(codigo->parentWidget());
    Campo1->setObjectName(QStringLiteral("Campo1"));
    Campo1->setEditable(false);
    Campo1->setFixedWidth(577);
    ui::setControlColor(Campo1, Qt::white);
    negrito(Campo1);
    // The row count is read before either widget is added, so label and combo share the first free
    // row below the edits.
    const int row = cadastroLayout()->rowCount();
    cadastroLayout()->addWidget(lu, row, 0);
    cadastroLayout()->addWidget(Campo1, row, 1, Qt::AlignLeft);
    // Only the clerk's pick counts (also of the item already shown); the refill's selection does not.
    connect(Campo1, &QComboBox::activated, this, [this](int i) { ui::runGuarded(this, [&] { Campo1Change(i); }); });

    AdicionaAbaImportacao(this);

    auto* siope = new QWidget;
    siope->setObjectName(QStringLiteral("TabSheet2"));
    auto* v = new QVBoxLayout(siope);
    auto* ls = new QLabel(QStringLiteral("FUNDEB 40% ou 60%"), siope);
    ls->setObjectName(QStringLiteral("Label70"));
    auto* c70 = new ui::DBComboBox(siope);
    c70->setObjectName(QStringLiteral("C70"));
    c70->setDataField(&dados(), QStringLiteral("SIOPE"));
    c70->setItems({QStringLiteral("40"), QStringLiteral("60")});
    c70->setFixedWidth(630);
    ui::setControlColor(c70, ui::skyBlue());
    v->addWidget(ls);
    v->addWidget(c70);
    v->addStretch(1);
    pageControl()->addTab(siope, QStringLiteral("SIOPE"));

    // Back on "Cadastro" the list starts again from its empty item.
    connect(pageControl(), &QTabWidget::currentChanged, this, [this](int index) {
        // Entering another tab changes nothing; only the first page triggers the refill.
        if (pageControl()->widget(index) == pageControl()->widget(0)) PreencheUnidades();
    });
    FormCreate();
    // DBEdit2 is looked up by name; the combo follows it in the tab order.
    setTabOrder(findChild<QWidget*>(QStringLiteral("DBEdit2")), Campo1);
}

void TFrm_Centros::showEvent(QShowEvent* e) {
    // The list is filled before the base class handles the event, and again on later shows, so a
    // changed unit list is picked up.
    PreencheUnidades();
    RegistryForm::showEvent(e);
}

void TFrm_Centros::PreencheUnidades() {
    // The refill resets only the combo. The unit already stored in the record stays and is still
    // shown in the two edits.
    Campo1->clear();
    Campo1->addItem(QString());
    // Without a loaded list the combo holds just the empty item.
    if (Global().ListaUnidades) Campo1->addItems(*Global().ListaUnidades);
    Campo1->setCurrentIndex(0);
}

void TFrm_Centros::Campo1Change(int index) {
    if (!dados().isEditing()) return;   // browsing: the pick shows, the record stays
    // The empty item and a negative index both look up an empty text. Code and CNPJ come from the
    // same result, so the two fields change together.
    const UnidadeAutonoma u = UnidadeDaLista(index >= 0 ? Campo1->itemText(index) : QString());
    dados().fieldByName(QStringLiteral("CODIGO_UA")).setAsString(u.codigo);
    dados().fieldByName(QStringLiteral("CNPJ_UA")).setAsString(u.cnpj);
}

bool TFrm_Centros::checksBeforeSave() {
    // The CNPJ alone is tested, since a pick writes it along with the code. A refusal puts the
    // focus on K1.
    if (UnidadeCompleta(dados().fieldByName(QStringLiteral("CNPJ_UA")).asString())) return true;
    ui::inform(this, QStringLiteral("Atenção, selecione Unidade Autônoma!"));
    if (QWidget* k = findChild<QWidget*>(QStringLiteral("K1"))) k->setFocus();
    return false;
}

// The cast relies on the constructor having passed a TdmCentros as this form's module.
QString TFrm_Centros::deleteRefusal() { return static_cast<TdmCentros&>(module()).RecusaExclusao(); }
