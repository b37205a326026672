/*
 * Runs a registry window of tabs: the record, its detail tabs, and one or two searches. A button
 * click changes the state of the record's data set, and then the state routine,
 * Botao_AtivaDesativaClick, derives caption, buttons, visible tabs and read-only edits from that
 * state, so the controls follow the set and not the click. Detail tabs work the same way through
 * detailAction and detailState, but only while the main record is being edited. A search hands its
 * chosen row to chooseRow, which opens that record. build must run before fields or detail tabs
 * are added, and FormCreate before the window is shown.
 */
#include "platform/ui/RegistryForm.h"
#include "platform/ui/FocusHighlighter.h"
#include "platform/ui/CloseGuard.h"
#include "platform/ui/FieldRow.h"

#include <algorithm>
#include <QGridLayout>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/text/NumberFormat.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/SearchComposite.h"
#include "platform/ui/SearchPanel.h"

namespace ui {

using dataset::State;

// Case does not matter, and the key letter is tested first, so it wins if both letters are the
// same. With K and C, "K1" is a key, "C1J" a field and "Procura" neither.
ControlRole controlRole(const QString& objectName, QChar keyLetter, QChar fieldLetter) {
    if (objectName.isEmpty()) return ControlRole::Other;
    const QChar first = objectName.at(0).toUpper();
    if (first == keyLetter.toUpper()) return ControlRole::Key;
    if (first == fieldLetter.toUpper()) return ControlRole::Field;
    return ControlRole::Other;
}

// Only the last letter counts: "C1J" is required, "C1" is not. Renaming a control can therefore
// switch its check in Botao_ObrigatoriosClick on or off without any compile error.
bool isRequiredControl(const QString& objectName) {
    return !objectName.isEmpty() && objectName.back().toUpper() == QLatin1Char('J');
}

namespace {

// Sets one data-aware control for a role and state; false when the kind is not one the routine handles.
bool setDataControl(QWidget* w, ControlRole role, State state, bool memosToo) {
    // Check boxes are settled before the role is looked at: whatever its name, one is locked in
    // Browse and open in any other state, Inactive included. Callers must therefore not pass
    // Inactive for a set that should stay locked.
    const bool isCheck = qobject_cast<DBCheckBox*>(w) != nullptr;
    if (isCheck) {
        static_cast<DBCheckBox*>(w)->setReadOnly(state == State::Browse);
        return true;
    }
    // Memos count only when memosToo is set, which both callers do for numbered registries;
    // elsewhere a memo keeps the read-only setting its form gave it.
    const bool isEdit = qobject_cast<DBEdit*>(w) != nullptr || (memosToo && qobject_cast<DBMemo*>(w) != nullptr);
    const bool isCombo = qobject_cast<DBComboBox*>(w) != nullptr || qobject_cast<DBLookupComboBox*>(w) != nullptr;
    // A control whose name gives it no role keeps its setting and colour, so a form can manage
    // such a control itself.
    if ((!isEdit && !isCombo) || role == ControlRole::Other) return false;
    // A key is typed while inserting; in an alteration only a key still empty
    // (a value the row was stored without, such as the first user's CPF) is.
    const auto emptyField = [w] {
        // Only a DBEdit can report an empty field. A combo box with the key role, or an edit bound
        // to no field, yields false and so stays locked in an alteration.
        const auto* e = qobject_cast<DBEdit*>(w);
        const dataset::Field* f = e ? e->field() : nullptr;
        return f && f->asString().isEmpty();
    };
    // A key "K1" holding 12 is typeable in Insert and locked in Edit; with an empty field it is
    // typeable in both. A field control is typeable in both whatever it holds, and nothing is
    // typeable in Browse.
    const bool editable = role == ControlRole::Key
                              ? state == State::Insert || (state == State::Edit && emptyField())
                              : (state == State::Insert || state == State::Edit);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!editable);
    else if (auto* m = qobject_cast<DBMemo*>(w)) m->setReadOnly(!editable);
    else if (auto* c = qobject_cast<ReadOnlyComboBox*>(w)) c->setReadOnly(!editable);
    setControlColor(w, editable ? skyBlue() : silver());
    return true;
}

BitmapButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new BitmapButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

RegistryForm::RegistryForm(QWidget* owner, registry::RegistryModule* module, RegistryFormSpec spec)
    : QDialog(owner), module_(module), spec_(std::move(spec)) {
    // As a child of the form the module is deleted by Qt with it, so the caller must not delete it
    // too.
    module->setParent(this);
    // No system menu and no close box: a record in progress is saved or cancelled first.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(spec_.clientSize);
    // A form that supplies no variable of its own for the composite search gets the member
    // ownCampo_. This must be settled before build, which passes the pointer on to
    // SearchComposite.
    if (!spec_.campoPesquisaComposta) spec_.campoPesquisaComposta = &ownCampo_;
    build();
    installEnterMovesFocus(this);
}

RegistryForm::~RegistryForm() = default;

void RegistryForm::build() {
    auto* top = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(PageControl1);

    TabCadastro = new QWidget;
    TabCadastro->setObjectName(QStringLiteral("TabCadastro"));
    PageControl1->addTab(TabCadastro, QStringLiteral("Cadastro"));
    auto* cad = new QVBoxLayout(TabCadastro);
    Titulo = new QLabel(spec_.titulo, TabCadastro);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    // Never shown: it keeps the plain title, which FormCreate, the save and the state routine read
    // back, so the suffix for the state is not added twice.
    Titulo->hide();
    // The fields sit in a scroll area: a registry with many fields (the
    // organisation's) would otherwise be squeezed into the window until its
    // edits and labels overlap.
    auto* rolagem = new QScrollArea(TabCadastro);
    rolagem->setObjectName(QStringLiteral("ScrollCampos"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* camposWidget = new QWidget;
    auto* camposLayout = new QVBoxLayout(camposWidget);
    camposLayout->setContentsMargins(0, 0, 0, 0);
    // This grid is empty here; addEdit fills it row by row, and the stretch below it keeps the
    // rows at the top when there are few.
    fields_ = new QGridLayout;
    camposLayout->addLayout(fields_);
    camposLayout->addStretch();
    rolagem->setWidget(camposWidget);
    cad->addWidget(rolagem, 1);

    Botao_Novo = button(TabCadastro, "Botao_Novo", "&Novo");
    Botao_Salvar = button(TabCadastro, "Botao_Salvar", "&Salvar");
    Botao_Alterar = button(TabCadastro, "Botao_Alterar", "&Alterar");
    Botao_Cancelar = button(TabCadastro, "Botao_Cancelar", "&Cancelar");
    Botao_Excluir = button(TabCadastro, "Botao_Excluir", "&Excluir");
    Botao_Fechar = button(TabCadastro, "Botao_Fechar", "&Fechar");
    if (numbered()) Botao_Novo->setToolTip(QStringLiteral("Inclui novo registro"));

    if (numbered()) {
        auto* key = addEdit(QStringLiteral("LabelCodigo"), QStringLiteral("Código"), QStringLiteral("ddd"),
                            module_->spec().keyField, 100);
        key->setReadOnly(true);
        setControlColor(key, silver());
        // Reached by a click, to copy the number for instance, but skipped by Tab, since nothing
        // can be typed in it.
        key->setFocusPolicy(Qt::ClickFocus);
    }

    Botao_AtivaDesativa = new QPushButton(QStringLiteral("Ativa/Desativa Campos"), TabCadastro);
    Botao_AtivaDesativa->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
    Botao_AtivaDesativa->hide();

    auto* audit = new QGridLayout;
    const QString lastLabel = numbered() ? QStringLiteral("Última alteração realizada por :")
                                         : QStringLiteral("Último alteração feita por :");
    // The first column name is fixed and the second comes from the module's spec. Both edits are
    // read-only and take no focus.
    const struct { const char* label; const char* edit; QString text; QString field; } audits[] = {
        {"Label9", "DBEdit1", QStringLiteral("Digitado por :"), QStringLiteral("DIGITADO")},
        {"Label19", "DBEdit2", lastLabel, module_->spec().lastChangeColumn},
    };
    int r = 0;
    for (const auto& a : audits) {
        auto* l = new QLabel(a.text, TabCadastro);
        l->setObjectName(QString::fromLatin1(a.label));
        auto* e = new DBEdit(TabCadastro);
        e->setObjectName(QString::fromLatin1(a.edit));
        e->setDataField(&dados(), a.field);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        setControlColor(e, silver());
        audit->addWidget(l, r, 0);
        audit->addWidget(e, r, 1);
        ++r;
    }
    // The scroll area above takes the spare height.
    cad->addLayout(audit);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {static_cast<QPushButton*>(Botao_Novo), static_cast<QPushButton*>(Botao_Salvar),
                           static_cast<QPushButton*>(Botao_Alterar), static_cast<QPushButton*>(Botao_Cancelar),
                           static_cast<QPushButton*>(Botao_Excluir), static_cast<QPushButton*>(Botao_Fechar)})
        buttons->addWidget(b);
    cad->addLayout(buttons);

    if (numbered()) {
        // Exists only in numbered registries, so other code must not use the pointer without
        // testing numbered() first.
        Botao_Obrigatorios = new QPushButton(QStringLiteral("Campos Obrigatórios"), TabCadastro);
        Botao_Obrigatorios->setObjectName(QStringLiteral("Botao_Obrigatorios"));
        Botao_Obrigatorios->hide();
        connect(Botao_Obrigatorios, &QPushButton::clicked, this, [this] { runGuarded(this, [&] { Botao_ObrigatoriosClick(); }); });
    }

    // Botao_Fechar is missing from this table on purpose of its wiring: it is handed to the
    // EditingCloseGuard below instead.
    const std::pair<QPushButton*, void (RegistryForm::*)()> acts[] = {
        {Botao_Novo, &RegistryForm::Botao_NovoClick},         {Botao_Salvar, &RegistryForm::Botao_SalvarClick},
        {Botao_Alterar, &RegistryForm::Botao_AlterarClick},   {Botao_Cancelar, &RegistryForm::Botao_CancelarClick},
        {Botao_Excluir, &RegistryForm::Botao_ExcluirClick},   {Botao_AtivaDesativa, &RegistryForm::Botao_AtivaDesativaClick},
    };
    for (const auto& [b, act] : acts) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        auto a = act;
        // The action runs inside runGuarded, so what it throws, such as the DbError that
        // saveRecord passes on for a lost connection, gets there before it could reach Qt's event
        // loop.
        connect(b, &QPushButton::clicked, this, [this, a] { runGuarded(this, [&] { (this->*a)(); }); });
    }
    new EditingCloseGuard(this, [this] { return dados().isEditing(); }, Botao_Fechar);

    // "Pesquisa Simples" (numbered registries: "Pesquisa")
    TabPesquisaS = new QWidget;
    TabPesquisaS->setObjectName(QStringLiteral("TabPesquisaS"));
    PageControl1->addTab(TabPesquisaS, numbered() ? QStringLiteral("Pesquisa") : QStringLiteral("Pesquisa Simples"));
    auto* ps = new QVBoxLayout(TabPesquisaS);
    auto* LProcura = new QLabel(QStringLiteral("Valor"), TabPesquisaS);
    LProcura->setObjectName(QStringLiteral("LProcura"));
    auto* Procura = new QLineEdit(TabPesquisaS);
    Procura->setObjectName(QStringLiteral("Procura"));
    ps->addWidget(LProcura);
    ps->addWidget(Procura);
    // The reload link goes only where TabPesquisaSShow keeps a set that is already open. In the
    // other registries every visit to the tab reads the rows again, so no link is needed.
    if (numbered() || spec_.searchReadOnce) {
        auto* row = new QHBoxLayout;
        auto* l3 = new QLabel(QStringLiteral("Atualizar"), TabPesquisaS);
        l3->setObjectName(QStringLiteral("Label3"));
        auto* clique = new QPushButton(QStringLiteral("Clique aqui!"), TabPesquisaS);
        clique->setObjectName(QStringLiteral("Clique1"));
        clique->setFlat(true);
        clique->setStyleSheet(QStringLiteral("color: blue;"));
        clique->setCursor(Qt::PointingHandCursor);
        connect(clique, &QPushButton::clicked, this, [this] {
            runGuarded(this, [&] {
                // Closing comes first: TabPesquisaSShow returns early while the set is active, and
                // the click would then reload nothing.
                module_->pesquisa().close();
                TabPesquisaSShow();
            });
        });
        row->addWidget(l3);
        row->addWidget(clique);
        row->addStretch(1);
        ps->addLayout(row);
    }
    auto* grid1 = new DBGrid(TabPesquisaS);
    grid1->setObjectName(QStringLiteral("DBGrid1"));
    grid1->setDataSet(&module_->pesquisa());
    grid1->setColumns(spec_.searchColumns);
    ps->addWidget(grid1, 1);
    simple_ = new SearchPanel(LProcura, Procura, grid1, this);
    simple_->keyField = module_->spec().keyField;
    // Numbered registries search without padding, whatever searchPad the spec gives.
    simple_->padWidth = numbered() ? 0 : spec_.searchPad;
    simple_->onChoose = [this] { chooseRow(); };

    // Without a composite set in the module neither the page nor composite_ is created, which is
    // why the tab handler and the state routine test for null.
    if (module_->pesquisaC()) {
        TabPesquisaC = new QWidget;
        TabPesquisaC->setObjectName(QStringLiteral("TabPesquisaC"));
        PageControl1->addTab(TabPesquisaC, QStringLiteral("Pesquisa Composta"));
        auto* pc = new QVBoxLayout(TabPesquisaC);
        composite_ = new SearchComposite(module_->pesquisaC(), module_->pesquisaCBase(), spec_.campoPesquisaComposta,
                                         this, TabPesquisaC);
        composite_->grid()->setColumns(spec_.searchColumns);
        composite_->onChoose = [this] { chooseRow(); };
        pc->addWidget(composite_);
    }

    // Connected only after the tabs are in place: QTabWidget emits currentChanged when its first
    // page is added, and the state routine would then run on a form whose search pages do not
    // exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        runGuarded(this, [&] {
            QWidget* page = PageControl1->widget(index);
            if (page == TabCadastro) Botao_AtivaDesativaClick();
            else if (page == TabPesquisaS) TabPesquisaSShow();
            else if (page == TabPesquisaC && composite_) composite_->TabPesquisaCShow();
            else
                for (auto& d : details_)
                    if (d->page == page) detailState(*d);   // the detail follows the row its master shows now
        });
    });
}

// Each call takes the next grid row, so the order of the calls is the order on screen. The edit is
// bound to the main record; controls for a detail belong in that tab's own layout.
DBEdit* RegistryForm::addEdit(const QString& labelName, const QString& labelText, const QString& editName,
                              const QString& fieldName, int width) {
    return addFieldRow(fields_, nextRow_++, TabCadastro, &dados(), labelName, labelText, editName, fieldName, width);
}

void RegistryForm::FormCreate() {
    setWindowTitle(Titulo->text());
    // The record is opened before the window is shown because showEvent runs the state routine,
    // which leaves every control as it is while the set is inactive.
    module_->openRecord(spec_.initialCode);
    // Tab order: the fields as created, then "&Salvar" before "&Novo".
    QWidget* prev = nullptr;
    for (QWidget* w : TabCadastro->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<DBEdit*>(w) && !qobject_cast<ReadOnlyComboBox*>(w) && !qobject_cast<DBCheckBox*>(w) &&
            !qobject_cast<DBMemo*>(w))
            continue;
        if (w->focusPolicy() == Qt::NoFocus || w->objectName() == QLatin1String("ddd")) continue;
        if (prev) setTabOrder(prev, w);
        prev = w;
    }
    for (QWidget* b : std::initializer_list<QWidget*>{Botao_Salvar, Botao_Novo, Botao_Alterar, Botao_Cancelar,
                                                      Botao_Excluir, Botao_Fechar}) {
        if (prev) setTabOrder(prev, b);
        prev = b;
    }
}

void RegistryForm::message(const QString& text) { inform(this, text); }

void RegistryForm::focusNovo() {
    // Without this test the focus could be sent to a button that is off, as it is while a record
    // is being typed.
    if (Botao_Novo->isEnabled() && Botao_Novo->isVisible()) Botao_Novo->setFocus();
}

void RegistryForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The first time, the fixed-size window grows to show every field without scrolling
    // (a lookup button at the end of a row would otherwise sit past the right
    // edge), as far as the screen allows; the fields scroll beyond that. Its
    // new size is then placed by the rule every window is shown by.
    if (!property("camposAjustados").toBool()) {
        // The mark is stored on the window itself, so a form that is hidden and shown again keeps
        // its size.
        setProperty("camposAjustados", true);
        if (auto* rolagem = findChild<QScrollArea*>(QStringLiteral("ScrollCampos")); rolagem && rolagem->widget()) {
            // What the fields lack beyond the visible part. Fields wanting 700 x 500 in a viewport
            // of 600 x 520 lack 100 in width; the height gives -20, which the next line turns into
            // 0, so a 640 x 600 window asks for 740 x 600.
            const QSize falta = rolagem->widget()->sizeHint() - rolagem->viewport()->size();
            QSize novo = size() + QSize(std::max(0, falta.width()), std::max(0, falta.height()));
            if (const QRect sala = screenRoom(this); !sala.isEmpty()) novo = novo.boundedTo(sala.size());
            // expandedTo keeps the window from shrinking: if the screen has less room than the
            // present size, the present size stays and nothing is moved.
            if (novo.expandedTo(size()) != size()) {
                setFixedSize(novo.expandedTo(size()));
                fitToScreen(this);
            }
        }
    }
    runGuarded(this, [&] {
        // Turning to page 0 fires currentChanged, whose handler runs the state routine. When page
        // 0 is already current Qt sends no signal, so the routine is called directly.
        if (PageControl1->currentIndex() != 0) PageControl1->setCurrentIndex(0);
        else Botao_AtivaDesativaClick();
        focusNovo();
    });
}

void RegistryForm::keyPressEvent(QKeyEvent* e) {
    // QDialog would take Esc as reject and close the window, so the key never reaches it.
    if (e->key() == Qt::Key_Escape) return;   // only "&Fechar" closes the form
    QDialog::keyPressEvent(e);
}

// Gives null when the form has no control of that name; the callers test for it and then leave the
// focus where it is.
static QWidget* findNamed(QWidget* root, const QString& name) { return root->findChild<QWidget*>(name); }

void RegistryForm::Botao_NovoClick() {
    if (!allowsNovo()) return;
    dados().append();
    // The state routine comes before the focus: until it has run, the edits are still read-only
    // and in the colour of browsing.
    Botao_AtivaDesativaClick();
    if (QWidget* w = findNamed(this, numbered() ? QStringLiteral("C1J") : QStringLiteral("K1"))) {
        w->setFocus();
        // The state routine has just recoloured the control, and setFocus sends no focus event
        // when the control already had the focus, so the highlight is renewed explicitly.
        refreshFocusHighlight();
    }
}

void RegistryForm::Botao_AlterarClick() {
    dados().edit();
    Botao_AtivaDesativaClick();
    if (QWidget* w = findNamed(this, numbered() ? QStringLiteral("C1J") : QStringLiteral("C1"))) {
        w->setFocus();
        refreshFocusHighlight();
    }
}

void RegistryForm::Botao_CancelarClick() {
    // A cancel discards everything pending on the record and its details,
    // also a row that a refused save left posted: nothing cancelled may reach
    // the database with a later save.
    dataset::DataSet& ds = dados();
    if (ds.isActive()) {
        // cancel ends only the edit in progress. Rows already posted, among them detail rows,
        // still count in changeCount and are dropped by cancelUpdates on the next line.
        ds.cancel();
        if (ds.changeCount() > 0) ds.cancelUpdates();
    }
    Botao_AtivaDesativaClick();
    focusNovo();
}

void RegistryForm::Botao_ObrigatoriosClick() {
    // Walks the whole window, detail pages included, and stops at the first empty required
    // control, so the clerk is told of one field at a time.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!isRequiredControl(w->objectName())) continue;
        bool empty = false;
        // A masked edit with no digit typed holds only its literals: it is empty.
        if (auto* d = qobject_cast<DBEdit*>(w)) empty = d->entry().isEmpty();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) empty = e->text().isEmpty();
        else if (auto* c = qobject_cast<QComboBox*>(w)) empty = c->currentText().isEmpty();
        else if (auto* m = qobject_cast<DBMemo*>(w)) empty = m->toPlainText().isEmpty();
        else continue;
        if (!empty) continue;
        w->setFocus();
        // Named as the clerk reads it beside the control.
        message(requiredControlMessage(w));
        // The answer travels through this flag, which is only ever lowered here. The caller must
        // raise it before the check, or an earlier refusal would block every later save.
        camposOk() = false;
        return;
    }
}

void RegistryForm::Botao_SalvarClick() {
    dataset::DataSet& ds = dados();
    // What is still in an edit, of the record and of its details' rows, goes
    // into its field first: an entry its field refuses is told by its own words.
    const std::function<void(dataset::DataSet&)> flush = [&flush](dataset::DataSet& set) {
        set.updateRecord();
        for (dataset::DataSet* d : set.details())
            if (d && d->isActive()) flush(*d);
    };
    // saveRecord flushes the editors too, but inside a try that replaces most errors with the
    // form's general words. Flushing here first lets a refused entry leave with its own message,
    // and gives the checks below the values as typed.
    flush(ds);
    if (numbered()) {
        camposOk() = true;
        Botao_ObrigatoriosClick();
        if (!camposOk()) return;
    } else if (!spec_.zeroCode.isEmpty() && module_->keyField().asString() == spec_.zeroCode) {
        // Only for registries whose code is typed. With a zeroCode of "000", a record keyed 000 is
        // refused here; an empty zeroCode in the spec turns the check off.
        message(QStringLiteral("Atenção, código inválido!"));
        if (QWidget* k = findNamed(this, QStringLiteral("K1"))) k->setFocus();
        return;
    }
    // Runs after the flush, so it can read the fields and need not look into the edits.
    if (!checksBeforeSave()) return;
    SaveOptions options;
    // The plain title is passed because saveRecord would otherwise use the window's caption, which
    // carries " - Incluindo" or " - Alterando" at this moment.
    options.caption = Titulo->text();
    // Only a number given by the program may be replaced when another station took it. A typed
    // code that already exists is refused, and the clerk decides.
    if (numbered()) options.renumber = [this] { module_->renumberRecord(); };
    // A refusal has been told by saveRecord and the record is still being edited, so the buttons
    // already fit and the state routine is not run.
    if (!saveRecord(this, ds, options)) return;
    Botao_AtivaDesativaClick();
    focusNovo();
}

void RegistryForm::Botao_ExcluirClick() {
    dataset::DataSet& ds = dados();
    if (!ds.isActive() || ds.isEmpty()) {
        message(QStringLiteral("Atenção, selecione registro para exclusão!"));
        return;
    }
    if (spec_.reference) {
        // Counts the rows elsewhere that point to this key. One row or more ends the deletion
        // here, before the clerk is asked; the two branches differ only in singular and plural
        // wording.
        const qint64 n = module_->referenceCount(spec_.reference->table, spec_.reference->column,
                                                 module_->keyField().value());
        const QString count = numfmt::formatMask(Decimal::fromInt(n), u"###,##0");
        if (n == 1) {
            message(QStringLiteral("Atenção, procedimento cancelado!\rExiste ") + count +
                    QStringLiteral(" registro vinculado a este cadastro."));
            return;
        }
        if (n > 1) {
            message(QStringLiteral("Atenção, procedimento cancelado!\rExistem ") + count +
                    QStringLiteral(" registros vinculados a este cadastro."));
            return;
        }
    }
    // Asked twice: first so that the clerk is not asked to confirm something that will be refused,
    // then again after the confirmation, since things can change while the box is open. A plain
    // "no" leaves recusa empty, and nothing is said.
    QString recusa = deleteRefusal();
    if (recusa.isEmpty() && confirmDelete()) {
        recusa = deleteRefusal();
        // The result can be ignored: deleteRecord tells its own refusal, and the state routine
        // below runs either way.
        if (recusa.isEmpty()) deleteRecord(this, ds, QStringLiteral("Atenção, exclusão cancelada!"));
    }
    if (!recusa.isEmpty()) message(recusa);
    Botao_AtivaDesativaClick();
    focusNovo();
}

bool RegistryForm::confirmDelete() {
    return dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a exclusão ?"));
}

void RegistryForm::Botao_AtivaDesativaClick() {
    dataset::DataSet& ds = dados();
    const State st = ds.state();
    // Without an open set there is no state to show, so the controls, the caption and the details
    // stay as they were.
    if (st == State::Inactive) return;
    const bool browse = st == State::Browse;
    const bool hasRows = !ds.isEmpty();
    const QString titulo = Titulo->text();
    setWindowTitle(st == State::Insert ? titulo + QStringLiteral(" - Incluindo")
                   : st == State::Edit ? titulo + QStringLiteral(" - Alterando")
                                       : titulo);
    // While a record is typed the search tabs are hidden, so chooseRow cannot open another record
    // over it.
    for (QWidget* tab : {TabPesquisaS, TabPesquisaC})
        if (tab) PageControl1->setTabVisible(PageControl1->indexOf(tab), browse);
    // Browsing with a row enables Novo, Alterar, Excluir and Fechar; browsing an empty set only
    // Novo and Fechar; inserting or editing only Salvar and Cancelar.
    Botao_Novo->setEnabled(browse);
    Botao_Fechar->setEnabled(browse);
    Botao_Salvar->setEnabled(!browse);
    Botao_Cancelar->setEnabled(!browse);
    Botao_Alterar->setEnabled(browse && hasRows);
    Botao_Excluir->setEnabled(browse && hasRows);
    // This reaches the controls on the detail pages too, with the main record's state. detailState
    // must therefore come after it, to set them again by their own letters and their own set.
    for (QWidget* w : findChildren<QWidget*>()) setDataControl(w, controlRole(w->objectName()), st, numbered());
    for (auto& d : details_) detailState(*d);
    // The hook runs last, so what a form changes in it is not overwritten by the routine.
    afterStateRoutine();
}

void RegistryForm::TabPesquisaSShow() {
    dataset::DataSet& p = module_->pesquisa();
    if ((numbered() || spec_.searchReadOnce) && p.isActive()) return;   // loaded once; "Clique aqui!" reloads it
    // Registries that do not keep the rows start each visit with a cleared search and a fresh
    // read.
    simple_->reset();
    p.close();
    p.open();
}

void RegistryForm::chooseRow() {
    // The first value of the chosen row is the code to open, so a search must deliver the key in
    // that position.
    module_->openRecord(registry::chosenRow()[0]);
    // Changing the page runs the state routine through currentChanged; if the record page is
    // already in front, no signal comes and it is called here.
    if (PageControl1->currentWidget() != TabCadastro) PageControl1->setCurrentWidget(TabCadastro);
    else Botao_AtivaDesativaClick();
}

// ---------------------------------------------------------------- detail tabs

// Whether another row of the set holds the current row's key values.
static bool keyUsedByAnotherRow(const dataset::DataSet& s) {
    // A row is a duplicate only if all key fields match. With a current row keyed 1 and 7, a row 1
    // and 8 differs in the second field, while another row 1 and 7 gives true. A set without key
    // fields never has a duplicate.
    std::vector<int> keys;
    for (int i = 0; i < s.fieldCount(); ++i)
        if (s.field(i).isKey()) keys.push_back(i);
    if (keys.empty()) return false;
    // Only rows held in this set are compared, and as text in the field's own format. The current
    // row is skipped, since it would match itself.
    for (int r = 0; r < s.recordCount(); ++r) {
        if (r == s.recNo()) continue;
        bool same = true;
        for (int i : keys)
            if (s.field(i).asStringOf(s.valueAt(r, i)) != s.field(i).asString()) {
                same = false;
                break;
            }
        if (same) return true;
    }
    return false;
}

RegistryForm::DetailTab& RegistryForm::addDetailTab(const QString& title, dataset::DataSet* detail, int number,
                                                    QChar keyLetter, QChar fieldLetter, bool withAlterar) {
    auto d = std::make_unique<DetailTab>();
    d->number = number;
    d->set = detail;
    d->keyLetter = keyLetter;
    d->fieldLetter = fieldLetter;
    d->page = new QWidget;
    d->page->setObjectName(QStringLiteral("TabDetalhe%1").arg(number));
    // Goes in just before the simple search, so detail tabs stand between the record and the
    // searches in the order they are added.
    PageControl1->insertTab(PageControl1->indexOf(TabPesquisaS), d->page, title);
    auto* v = new QVBoxLayout(d->page);
    d->layout = new QGridLayout;
    v->addLayout(d->layout);
    v->addStretch(1);
    auto* row = new QHBoxLayout;
    const char* const names[] = {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir"};
    const char* const captions[] = {"&Novo", "&Salvar", "&Alterar", "&Cancelar", "&Excluir"};
    // The click handlers keep this pointer. It stays valid while details_ grows, because the tab
    // lives on the heap and only its unique_ptr is moved.
    DetailTab* raw = d.get();
    for (int i = 0; i < 5; ++i) {
        if (i == 2 && !withAlterar) {
            // The empty place keeps positions equal to action numbers: Excluir stays at 4 with or
            // without Alterar. Code that walks the buttons must test for null.
            d->buttons.push_back(nullptr);
            continue;
        }
        auto* b = button(d->page, names[i], captions[i]);
        // Replaces the name that button() gave, adding the tab's number, so the Novo of tab 3 is
        // "Botao_Novo3" and does not clash with the record's own.
        b->setObjectName(QString::fromLatin1(names[i]) + QString::number(number));
        connect(b, &QPushButton::clicked, this, [this, raw, i] { runGuarded(this, [&] { detailAction(*raw, i); }); });
        d->buttons.push_back(b);
        row->addWidget(b);
    }
    v->addLayout(row);
    d->ativaDesativa = new QPushButton(QStringLiteral("Ativa/Desativa Campos"), d->page);
    d->ativaDesativa->setObjectName(QStringLiteral("Botao_AtivaDesativa%1").arg(number));
    d->ativaDesativa->hide();
    connect(d->ativaDesativa, &QPushButton::clicked, this, [this, raw] { runGuarded(this, [&] { detailState(*raw); }); });
    details_.push_back(std::move(d));
    return *raw;
}

void RegistryForm::detailState(DetailTab& d) {
    // Details can be changed only while the main record is open for typing, because their rows are
    // written by its save. While it browses, all buttons here are off and the controls locked.
    const bool masterBrowsing = !dados().isEditing();
    const State st = masterBrowsing ? State::Browse : d.set->state();
    const bool browse = st == State::Browse || st == State::Inactive;
    const bool hasRows = d.set->isActive() && !d.set->isEmpty();
    // In the order of the buttons: Novo, Salvar, Alterar, Cancelar, Excluir. With the master in
    // editing and a detail browsing some rows this gives on, off, on, off, on.
    const bool enabled[] = {browse, !browse, browse && hasRows, !browse, browse && hasRows};
    for (int i = 0; i < 5; ++i)
        if (d.buttons[size_t(i)]) d.buttons[size_t(i)]->setEnabled(!masterBrowsing && enabled[i]);
    // Inactive is passed as Browse because setDataControl would otherwise leave the check boxes of
    // a closed set open for typing.
    for (QWidget* w : d.page->findChildren<QWidget*>())
        setDataControl(w, controlRole(w->objectName(), d.keyLetter, d.fieldLetter),
                       masterBrowsing ? State::Browse : (st == State::Inactive ? State::Browse : st), numbered());
}

void RegistryForm::detailAction(DetailTab& d, int action) {
    dataset::DataSet& s = *d.set;
    // Unless the action chooses a control below, the focus goes back to Novo, ready for the next
    // row.
    QWidget* focus = d.buttons[0];
    auto named = [&](QChar letter) { return d.page->findChild<QWidget*>(QString(letter) + QLatin1Char('1')); };
    switch (action) {
    case 0:
        dados().updateRecord();   // a key still in its edit counts
        // A tab with a refusal text accepts no row until the main record has its key; with an
        // empty text the check is off.
        if (!d.novoRefusal.isEmpty() && module_->keyField().isNull()) {
            message(d.novoRefusal);
            return;
        }
        {
            // A detail of a detail (a salary reference of a class) puts its own
            // master into editing, or adds a blank row to it when it has none:
            // a cancel of this row must undo that too, or the blank row would
            // refuse every later save of the record.
            std::vector<dataset::DataSet*> browsing;
            // Noted before append, which may open these masters itself. Those already in editing
            // are left out, as a cancel here must not undo what the clerk began there. The walk
            // goes outward from the row and stops below the main record.
            for (dataset::DataSet* m = s.master(); m && m != &dados(); m = m->master())
                if (!m->isEditing()) browsing.push_back(m);
            s.append();
            d.openedByNovo.clear();
            for (dataset::DataSet* m : browsing)
                if (m->isEditing()) d.openedByNovo.push_back(m);
        }
        focus = named(d.keyLetter);
        break;
    case 1:   // reaches the database with the master's save
        // Kept outside the try, whose catch would replace the field's own words with the general
        // ones.
        s.updateRecord();   // an entry its field refuses is told by its own words
        try {
            // Raised as InvalidValue, so the catch below turns it into the "já existe" text; the
            // English words are not shown.
            if (d.uniqueKey && keyUsedByAnotherRow(s))
                throw dataset::DataSetError(dataset::ErrorKind::InvalidValue, QStringLiteral("duplicate detail key"));
            s.post();
        } catch (const dataset::DataSetError& e) {
            message(postRefusalMessage(this, s, e, registrySaveTexts()));
            // Leaves without running detailState: the row was not posted, so the buttons and the
            // focus stay as they are for the correction.
            return;
        }
        // The posted row now belongs to the masters opened for it, so a later cancel on this tab
        // must not undo them.
        d.openedByNovo.clear();
        break;
    case 2:
        s.edit();
        // Forgets masters noted by an earlier Novo; cancelling this edit should undo this row
        // alone.
        d.openedByNovo.clear();
        focus = named(d.fieldLetter);
        break;
    case 3:
        s.cancel();
        // Innermost first: the class the reference's "&Novo" opened.
        for (dataset::DataSet* m : d.openedByNovo)
            if (m->isEditing()) m->cancel();
        d.openedByNovo.clear();
        break;
    case 4:
        if (s.isEmpty()) {
            message(QStringLiteral("Atenção, selecione registro para exclusão!"));
            break;
        }
        if (dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a exclusão ?"))) {
            try {
                // Removes the row from the set; a refusal is told and the method still goes on to
                // detailState.
                s.remove();
            } catch (const dataset::DataSetError&) {
                message(QStringLiteral("Atenção, exclusão cancelada!"));
            }
        }
        break;
    }
    detailState(d);
    // focus is null when the page has no control such as "K1", and a button can be off or hidden;
    // the focus then stays where it was.
    if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
}

}  // namespace ui
