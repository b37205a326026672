/*
 * Lets a user stack up search conditions and run them against a dataset shown in a grid. The field
 * picked is kept through campo_, and its kind governs which keys the value box takes and how the
 * text becomes a readable and an SQL form, held in two labels. Adding a condition reads those
 * labels and appends to two lists and conditions_, which must stay index for index in step.
 * Running binds the stored values and opens the set; choosing a row copies it out before onChoose
 * is called. TabPesquisaCShow must run after the grid has its columns, since their titles fill the
 * field list.
 */
#include "platform/ui/RecordSave.h"
#include "platform/ui/SearchComposite.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/dataset/RegistryModule.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

namespace ui {

namespace {
QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}
}  // namespace

SearchComposite::SearchComposite(dataset::DataSet* set, QStringList baseLines, QString* campoPesquisaComposta,
                                 QWidget* form, QWidget* parent)
    : QWidget(parent), set_(set), base_(std::move(baseLines)), campo_(campoPesquisaComposta), form_(form) {
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("LÓGICA"), this), 0, 0);
    grid->addWidget(label(QStringLiteral("SELECIONE CAMPO"), this), 0, 1);
    grid->addWidget(label(QStringLiteral("SELECIONE OPERAÇÃO"), this), 0, 2);
    grid->addWidget(label(QStringLiteral("INFORME VALOR"), this), 0, 3);
    grid->addWidget(label(QStringLiteral("E, OU"), this), 1, 0);
    grid->addWidget(label(QStringLiteral("Campos disponíveis"), this), 1, 1);
    grid->addWidget(label(QStringLiteral("Operação"), this), 1, 2);
    auto* valorRow = new QHBoxLayout;
    valorRow->addWidget(label(QStringLiteral("Valor"), this));
    ProcuraCValor = new QLabel(this);
    ProcuraCValor->setObjectName(QStringLiteral("ProcuraCValor"));
    ProcuraCValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valorRow->addWidget(ProcuraCValor, 1);
    grid->addLayout(valorRow, 1, 3);

    LOGICA = new QComboBox(this);
    LOGICA->setObjectName(QStringLiteral("LOGICA"));
    LOGICA->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    Campo = new QComboBox(this);
    Campo->setObjectName(QStringLiteral("Campo"));
    Operacao = new QComboBox(this);
    Operacao->setObjectName(QStringLiteral("Operacao"));
    Operacao->addItems(registry::compositeOperations());
    ProcuraC = new QLineEdit(this);
    ProcuraC->setObjectName(QStringLiteral("ProcuraC"));
    for (QWidget* w : std::initializer_list<QWidget*>{LOGICA, Campo, Operacao, ProcuraC}) setControlColor(w, skyBlue());
    grid->addWidget(LOGICA, 2, 0);
    grid->addWidget(Campo, 2, 1);
    grid->addWidget(Operacao, 2, 2);
    grid->addWidget(ProcuraC, 2, 3);
    // Hidden carrier of the SQL form: ProcuraCChange writes it and BitBtn3Click reads it back.
    ProcuraCValorC = new QLabel(this);
    ProcuraCValorC->setObjectName(QStringLiteral("ProcuraCValorC"));
    ProcuraCValorC->hide();

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(label(QStringLiteral("CONSULTA"), this));
    Consulta = new QListWidget(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    QPalette p = Consulta->palette();
    p.setColor(QPalette::Text, QColor(0, 128, 0));
    Consulta->setPalette(p);
    Consulta->setMaximumHeight(60);
    top->addWidget(Consulta);
    ConsultaC = new QListWidget(this);
    ConsultaC->setObjectName(QStringLiteral("ConsultaC"));
    ConsultaC->hide();

    auto* buttons = new QHBoxLayout;
    struct B { const char* name; const char* caption; void (SearchComposite::*act)(); };
    const B bs[] = {{"BitBtn3", "&1 - Incluir Consulta     ", &SearchComposite::BitBtn3Click},
                    {"BitBtn2", "&2 - Excluir Consulta     ", &SearchComposite::BitBtn2Click},
                    {"BitBtn1", "&3 - Excluir Todas         ", &SearchComposite::BitBtn1Click},
                    {"BitBtn4", "&4 - Executar Pesquisa ", &SearchComposite::BitBtn4Click}};
    for (const B& b : bs) {
        auto* btn = new BitmapButton(QString::fromUtf8(b.caption), this);
        btn->setObjectName(QString::fromLatin1(b.name));
        // The member pointer is copied because bs and b are gone by the time a click runs the
        // lambda.
        auto act = b.act;
        connect(btn, &QPushButton::clicked, this, [this, act] { runGuarded(form_, [&] { (this->*act)(); }); });
        buttons->addWidget(btn);
    }
    top->addLayout(buttons);

    grid_ = new DBGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid2"));
    grid_->setDataSet(set_);
    top->addWidget(grid_, 1);

    // The activated signal comes from a user's pick, not from setCurrentIndex, so refilling the
    // list in TabPesquisaCShow leaves the typed value alone.
    connect(Campo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        runGuarded(form_, [&] { CampoChange(); });
    });
    connect(ProcuraC, &QLineEdit::textChanged, this, [this] {
        if (!filling_) runGuarded(form_, [&] { ProcuraCChange(); });
    });
    // The filter sees a key before the edit does, which is what allows eventFilter to drop it.
    ProcuraC->installEventFilter(this);
    connect(grid_, &DBGrid::titleClicked, this, [this](int column, const QString& field) {
        runGuarded(form_, [&] {
            // Before the first run there is nothing to sort, but the clicked column is still
            // highlighted.
            if (set_->isActive()) set_->setIndexFieldNames(field);
            grid_->setAllColumnsColor(silver());
            grid_->setColumnColor(column, white());
            ProcuraC->setFocus();
        });
    });
    // Shared by double click and both Enter keys. The row is copied first so that onChoose already
    // finds it in chosenRow().
    auto choose = [this] {
        runGuarded(form_, [&] {
            if (!set_->isActive()) return;   // nothing run yet
            registry::copyChosenRow(*set_, registry::chosenRow());
            if (onChoose) onChoose();
        });
    };
    connect(grid_, &DBGrid::dblClick, this, choose);
    connect(grid_, &DBGrid::keyDown, this, [choose](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) choose();
    });
}

void SearchComposite::message(const QString& text) { inform(form_, text); }

// Gives -1 when no column has the title, so test the result before using it as an index. With
// titles A, B, B, a search for B gives 2.
int SearchComposite::columnByTitle(const QString& title) const {
    int found = -1;   // the last column of that title
    for (int c = 0; c < grid_->columns(); ++c)
        if (grid_->columnTitle(c) == title) found = c;
    return found;
}

void SearchComposite::TabPesquisaCShow() {
    LOGICA->setCurrentIndex(0);
    Operacao->setCurrentIndex(0);
    Campo->clear();
    for (int c = 0; c < grid_->columns(); ++c) Campo->addItem(grid_->columnTitle(c));
    // With no columns the index is -1 and the text empty, which BitBtn3Click refuses.
    Campo->setCurrentIndex(Campo->count() > 0 ? 0 : -1);
}

// Clearing the edit emits textChanged, which would convert an empty value by the previous field's
// kind; filling_ holds that back, and so both labels are cleared by hand.
void SearchComposite::CampoChange() {
    filling_ = true;
    ProcuraC->clear();
    filling_ = false;
    ProcuraCValor->clear();
    ProcuraCValorC->clear();
    const int c = columnByTitle(Campo->currentText());
    if (c >= 0 && campo_) *campo_ = grid_->columnField(c);
}

// Runs on each edit of the value, so the labels match the text when a condition is added. A null
// campo_ is treated as an empty field name.
void SearchComposite::ProcuraCChange() {
    const registry::FieldKind kind = registry::fieldKind(campo_ ? *campo_ : QString());
    registry::ValueForms v = registry::compositeValueForms(kind, ProcuraC->text(), Campo->currentText());
    if (v.invalid) {
        message(v.refusal.isEmpty() ? QStringLiteral("Atenção, esse valor não é válido!") : v.refusal);
        // Empties the refused text without entering this handler again.
        filling_ = true;
        ProcuraC->clear();
        filling_ = false;
    }
    ProcuraCValor->setText(v.readable);
    ProcuraCValorC->setText(v.sql);
}

void SearchComposite::BitBtn3Click() {
    const struct { QWidget* w; bool empty; const char* text; } checks[] = {
        {LOGICA, LOGICA->currentText().isEmpty(), "Atenção, selecione lógica da consulta."},
        {Campo, Campo->currentText().isEmpty(), "Atenção, selecione campo da consulta."},
        {Operacao, Operacao->currentIndex() < 0, "Atenção, selecione operação da consulta."},
        {ProcuraC, ProcuraC->text().isEmpty(), "Atenção, selecione valor da consulta."},
    };
    // Stops at the first empty control, from left to right, and puts the focus there. The logic is
    // required even for the first condition.
    for (const auto& c : checks) {
        if (!c.empty) continue;
        message(QString::fromUtf8(c.text));
        c.w->setFocus();
        return;
    }
    const int col = columnByTitle(Campo->currentText());
    if (col < 0) return;
    const QString column = grid_->columnField(col);
    const registry::ValueForms forms{ProcuraCValor->text(), ProcuraCValorC->text(), false};
    // The empty-list test marks the first condition. Parameter names come from a counter that
    // never goes back: after V1 and V2, removing V1 and adding another gives V3, where a name
    // based on the list's count would repeat V2.
    registry::CompositeCondition cond = registry::buildCompositeCondition(
        Consulta->count() == 0, LOGICA->currentText(), Campo->currentText(), column, Operacao->currentIndex(), forms,
        QStringLiteral("V%1").arg(nextParam_++));
    Consulta->addItem(cond.readable);
    ConsultaC->addItem(cond.fragment);
    conditions_.push_back(std::move(cond));
}

void SearchComposite::BitBtn2Click() {
    const int i = Consulta->currentRow();
    // A list can have a current row that is not selected; only a selected one is removed.
    if (i < 0 || !Consulta->currentItem() || !Consulta->currentItem()->isSelected()) return;
    // takeItem hands ownership to the caller, hence the delete. The index was read beforehand
    // because the current row may move once the item is out, and all three removals need the same
    // one.
    delete Consulta->takeItem(i);
    delete ConsultaC->takeItem(i);
    conditions_.erase(conditions_.begin() + i);
}

// nextParam_ is left as it is, so later conditions continue the numbering.
void SearchComposite::BitBtn1Click() {
    Consulta->clear();
    ConsultaC->clear();
    conditions_.clear();
}

// Parameters of the previous run are dropped before the new ones are set, each under the name
// stored in its condition. A failure at any step leaves the set closed, and choosing a row then
// does nothing.
void SearchComposite::BitBtn4Click() {
    set_->close();
    try {
        set_->setCommandText(registry::compositeStatement(base_, conditions_));
        set_->clearParams();
        for (const auto& c : conditions_) set_->setParam(c.paramName, c.value);
        set_->open();
    } catch (const std::exception&) {
        set_->close();
        message(QStringLiteral("Atenção, consulta inválida"));
    }
}

bool SearchComposite::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ProcuraC && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        const registry::FieldKind kind = registry::fieldKind(campo_ ? *campo_ : QString());
        // Keys without text, such as the arrows, pass through. Returning true swallows a refused
        // character; text pasted from the context menu does not come this way and is checked in
        // ProcuraCChange.
        if (t.size() == 1 && !registry::compositeKeyAccepted(kind, t.at(0))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
