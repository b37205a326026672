/*
 * Ties edits, combo boxes, check boxes, memos and pictures to one field of a dataset through a
 * FieldLink. The link listens to the set and calls the control's refresh(), which shows the field;
 * in the other direction the control writes to the field when canModify() allows it. Combo and
 * check boxes write at the moment of choice. Edits and memos hold the typed text until they lose
 * the focus or the set calls the flush function registered with it. An exception raised by a write
 * during a user's action goes to reportEntryError(), which tells it after the event is over.
 */
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include "platform/ui/Dialogs.h"

namespace ui {

using dataset::DataSet;
using dataset::Field;

// ---------------------------------------------------------------- FieldLink

FieldLink::FieldLink(QWidget* control, std::function<void()> refresh, std::function<void()> flush)
    : control_(control), refresh_(std::move(refresh)), flush_(std::move(flush)) {}

// The set was handed a flush function that reaches into the control, so it has to be withdrawn
// before the control goes.
FieldLink::~FieldLink() {
    if (ds_) ds_->removeEditor(control_);
}

// Can be called again to move the control to another set or field: the old set is let go first, so
// it no longer refreshes or flushes this control. A null set simply leaves the control unbound,
// and refresh() then shows it empty.
void FieldLink::bind(DataSet* ds, const QString& fieldName) {
    if (ds_) {
        disconnect(ds_, nullptr, this, nullptr);
        ds_->removeEditor(control_);
    }
    ds_ = ds;
    fieldName_ = fieldName;
    if (ds_) {
        connect(ds_, &DataSet::recordChanged, this, [this] { refresh(); });
        connect(ds_, &DataSet::stateChanged, this, [this] { refresh(); });
        connect(ds_, &DataSet::rowsReset, this, [this] { refresh(); });
        connect(ds_, &DataSet::fieldChanged, this, [this](Field* f) {
            if (f->name().compare(fieldName_, Qt::CaseInsensitive) == 0) refresh();
        });
        // Controls that write at once pass no flush function and are not registered as editors.
        if (flush_) ds_->addEditor(control_, flush_);
    }
    refresh();
}

// Looked up afresh on each call, so no field pointer is kept across a closing or reopening of the
// set. Callers must expect null.
Field* FieldLink::field() const {
    if (!ds_ || !ds_->isActive()) return nullptr;
    return ds_->findField(fieldName_);
}

bool FieldLink::canModify() const { return ds_ && ds_->isEditing() && field(); }

void reportEntryError(QWidget* control, const std::exception& e, std::function<bool()> stillDue) {
    QString text;
    if (const auto* d = dynamic_cast<const dataset::DataSetError*>(&e)) text = d->message();
    else if (const auto* b = dynamic_cast<const db::DbError*>(&e)) text = b->message();
    else text = QString::fromStdString(e.what());
    // The control may be destroyed before the timer fires, hence the guarded pointer, and it is
    // tested again after the message for the same reason.
    QPointer<QWidget> c = control;
    // Not from inside the focus change that found the error: afterwards, and
    // then the control gets the focus back to correct its entry.
    QTimer::singleShot(0, control, [c, text, stillDue] {
        if (!c) return;
        // stillDue is asked when the timer fires, not when the error was found. A false answer
        // drops the message, but the focus still returns to the control.
        if (!stillDue || stillDue())
            dialogs().info(c->window(), QApplication::applicationDisplayName(), text, Dialogs::Icon::Error);
        if (c) c->setFocus();
    });
}

// Takes the text of the label whose buddy is the control, without its shortcut mark and final
// colon: "&Valor: " gives "Valor". With no such label the accessible name serves.
QString controlCaption(const QWidget* control) {
    for (const QLabel* l : control->window()->findChildren<QLabel*>())
        if (l->buddy() == control) {
            QString t = l->text().remove(QLatin1Char('&')).trimmed();
            if (t.endsWith(QLatin1Char(':'))) t.chop(1);
            return t.trimmed();
        }
    return control->accessibleName();
}

void makeUpperCase(QLineEdit* edit) {
    // textEdited is not emitted by setText(), so the replacement does not call this again.
    // setText() leaves the cursor at the end, which is why its position is put back.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString u = t.toUpper();
        if (u == t) return;
        const int pos = edit->cursorPosition();
        edit->setText(u);
        edit->setCursorPosition(pos);
    });
}

// ---------------------------------------------------------------- DBEdit

namespace {

constexpr QChar kMaskDigit = u'#';
constexpr QChar kMaskBlank = u'_';

// The registries' mask in Qt's input-mask notation: a required digit for
// each '#', every other character an escaped literal, blanks shown as '_'.
QString inputMaskFor(const QString& mask) {
    // "##/##" becomes "99\/99;_". The backslash is not displayed, so each mask character takes one
    // position on screen; entry() and cursorToFirstBlank() rely on that to use one index for the
    // mask and the shown text.
    if (mask.isEmpty()) return {};
    QString out;
    for (const QChar c : mask) {
        if (c == kMaskDigit) {
            out += QLatin1Char('9');
        } else {
            out += QLatin1Char('\\');
            out += c;
        }
    }
    return out + QLatin1Char(';') + kMaskBlank;
}

}  // namespace

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), link_(this, [this] { refresh(); }, [this] { updateField(); }) {
    // Fires for typing, not for the setText() in refresh(), so modified_ marks the clerk's own
    // changes. Typing that the record cannot take is undone at once.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!link_.canModify()) {
            refresh();
            return;
        }
        if (upper_) {
            const QString u = t.toUpper();
            if (u != t) {
                const int pos = cursorPosition();
                setText(u);
                setCursorPosition(pos);
            }
        }
        modified_ = true;
    });
}

void DBEdit::setDataField(DataSet* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBEdit::setUpperCase(bool on) { upper_ = on; }

// Puts the field's content on screen and drops whatever was typed and not yet written. The mask is
// set before the text, since the text is laid into it.
void DBEdit::refresh() {
    modified_ = false;
    const Field* f = link_.field();
    if (!f) {
        // Forgetting the mask here keeps mask_ equal to what the widget has, so a field bound
        // later is compared correctly.
        mask_.clear();
        setInputMask({});
        setText({});
        return;
    }
    if (mask_ != f->editMask()) {
        mask_ = f->editMask();
        setInputMask(inputMaskFor(mask_));
    }
    keepLiterals_ = f->editMaskKeepsLiterals();
    // A masked edit has its length from the mask, and a size of 0 sets no limit.
    if (mask_.isEmpty() && f->type() == dataset::FieldType::String && f->size() > 0) setMaxLength(f->size());
    const DataSet* ds = link_.dataSet();
    // A stored text with or without the literals is laid into the mask alike.
    setText(ds->isEditing() && !showsDisplayForm() ? f->editText() : f->displayText());
    cursorToFirstBlank();
}

// An amount keeps its display mask ("3.456,78") on screen while its record is
// edited; only the edit the clerk is typing in shows the bare number.
bool DBEdit::formattedAmount() const {
    // A field with an edit format of its own does not count: its edit text is already formatted.
    const Field* f = link_.field();
    if (!f || f->displayFormat().isEmpty() || !f->editFormat().isEmpty()) return false;
    const auto t = f->type();
    return t == dataset::FieldType::Decimal || t == dataset::FieldType::Integer || t == dataset::FieldType::Float;
}

bool DBEdit::showsDisplayForm() const {
    return formattedAmount() && (!hasFocus() || isReadOnly() || !link_.canModify());
}

// Reads the entry position by position from displayText(), because text() leaves the blanks out
// and positions would shift. With mask "##/##" and "1_/02" shown, the result is "1 /02" when
// literals are kept and "1 02" when not. If no digit was typed the result is empty, so literals
// alone never count as an entry.
QString DBEdit::entry() const {
    if (mask_.isEmpty()) return text();
    const QString shown = displayText();
    QString out;
    bool typed = false;
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        if (mask_.at(i) != kMaskDigit) {
            if (keepLiterals_) out += mask_.at(i);
            continue;
        }
        const QChar c = i < shown.size() ? shown.at(i) : kMaskBlank;
        if (c == kMaskBlank || c.isSpace()) {
            out += QLatin1Char(' ');
        } else {
            out += c;
            typed = true;
        }
    }
    return typed ? out : QString();
}

// Digits go into the first blank: the clerk never types into a position past it.
void DBEdit::cursorToFirstBlank() {
    // Moving the cursor would drop a selection, so a selected text is left alone. With
    // "12/__/____" shown, a cursor at 8 goes to 3, while one at 1 stays to let the clerk correct.
    if (mask_.isEmpty() || hasSelectedText()) return;
    const QString shown = displayText();
    for (qsizetype i = 0; i < mask_.size() && i < shown.size(); ++i) {
        if (mask_.at(i) == kMaskDigit && shown.at(i) == kMaskBlank) {
            if (cursorPosition() > i) setCursorPosition(int(i));
            return;
        }
    }
}

void DBEdit::updateField() {
    if (!modified_ || !link_.canModify()) return;
    Field* f = link_.field();
    try {
        f->setText(entry(), controlCaption(this));
    } catch (...) {
        // The count lets focusOutEvent() tell whether a later attempt met the same entry.
        // modified_ stays true, so the refused entry is tried again at the next flush.
        ++refusals_;
        throw;
    }
    modified_ = false;
    // Shows the value as the field now holds it, which may be written differently from what was
    // typed.
    refresh();
}

// formattedAmount() is true only with a field found in an active set, so dataSet() can be used
// without a test. The text is replaced before the base class runs, so a selection it makes on
// entering by Tab is kept.
void DBEdit::focusInEvent(QFocusEvent* e) {
    // The amount's bare form, for typing (nothing is changed by showing it).
    if (!modified_ && formattedAmount() && link_.dataSet()->isEditing()) refresh();
    QLineEdit::focusInEvent(e);
    cursorToFirstBlank();
}

void DBEdit::mousePressEvent(QMouseEvent* e) {
    // The base class puts the cursor where the click fell; only then can it be drawn back to the
    // first blank.
    QLineEdit::mousePressEvent(e);
    cursorToFirstBlank();
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    try {
        updateField();
        // Back to the display mask once the clerk has left the amount.
        if (!modified_ && formattedAmount() && link_.dataSet()->isEditing()) refresh();
    } catch (const std::exception& ex) {
        // A click on a button that saves leaves the edit and saves at once:
        // the save meets the same entry and tells it, once is enough.
        const int seen = refusals_;
        // Say refusals_ is 1 here: if a save flushes the edit before the timer fires, it becomes
        // 2, the two differ, and this message is left out.
        reportEntryError(this, ex, [this, seen] { return refusals_ == seen; });
    }
}

// ---------------------------------------------------------------- combo boxes

void ReadOnlyComboBox::showPopup() {
    if (!locked()) QComboBox::showPopup();
}

bool ReadOnlyComboBox::locked() const { return readOnly_ || !canModify(); }

void ReadOnlyComboBox::keyPressEvent(QKeyEvent* e) {
    // Tab still leaves a locked box. Other keys are ignored rather than swallowed, so they go on
    // to the parent.
    if (locked() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ReadOnlyComboBox::wheelEvent(QWheelEvent* e) {
    if (locked()) {
        // Ignored, the wheel goes on to the parent, and a locked box does not change its choice
        // under the mouse.
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

DBComboBox::DBComboBox(QWidget* parent) : ReadOnlyComboBox(parent), link_(this, [this] { refresh(); }) {
    // activated comes from the user's choice and not from setCurrentIndex(), so refresh() never
    // writes back to the field.
    connect(this, &QComboBox::activated, this, &DBComboBox::chosen);
}

void DBComboBox::setDataField(DataSet* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

// Items and values pair by position: with items "Sim", "Não" and values "S", "N", a field holding
// "N" shows "Não". Without values the item texts themselves are stored.
void DBComboBox::setItems(const QStringList& items, const QStringList& values) {
    clear();
    addItems(items);
    values_ = values.isEmpty() ? items : values;
    refresh();
}

void DBComboBox::refresh() {
    const Field* f = link_.field();
    // A value not in the list gives -1, which shows no item.
    setCurrentIndex(f ? int(values_.indexOf(f->asString())) : -1);
}

void DBComboBox::chosen(int index) {
    if (!link_.canModify() || index < 0) {
        // The box already displays the new choice, so the field's value has to be shown again.
        refresh();
        return;
    }
    try {
        link_.field()->setAsString(values_.value(index, itemText(index)));
    } catch (const std::exception& ex) {
        refresh();
        reportEntryError(this, ex);
    }
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : ReadOnlyComboBox(parent), link_(this, [this] { refresh(); }) {
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::setDataField(DataSet* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

// Changes in the list's set rebuild the whole list; the set that was used before is disconnected
// first.
void DBLookupComboBox::setLookup(DataSet* listSource, const QString& keyField, const QString& listField) {
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = listSource;
    keyField_ = keyField;
    listField_ = listField;
    if (list_) {
        connect(list_, &DataSet::rowsReset, this, &DBLookupComboBox::reload);
        connect(list_, &DataSet::rowChanged, this, &DBLookupComboBox::reload);
        connect(list_, &DataSet::stateChanged, this, &DBLookupComboBox::reload);
    }
    reload();
}

// Keeps keys_ and the items parallel: keys_[r] is the key of item r. If the list is closed or
// either field is not found, both stay empty. Clearing also loses the current choice, so refresh()
// has to follow.
void DBLookupComboBox::reload() {
    clear();
    keys_.clear();
    const Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    const Field* shown = list_ && list_->isActive() ? list_->findField(listField_) : nullptr;
    if (key && shown) {
        for (int r = 0; r < list_->recordCount(); ++r) {
            keys_.push_back(list_->valueAt(r, key->index()));
            addItem(shown->displayTextOf(list_->valueAt(r, shown->index())));
        }
    }
    refresh();
}

db::Value DBLookupComboBox::keyValue(int index) const {
    return index >= 0 && size_t(index) < keys_.size() ? keys_[size_t(index)] : db::Value{};
}

void DBLookupComboBox::refresh() {
    const Field* f = link_.field();
    const Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    int found = -1;
    // Both sides are compared as text, each formed by its own field. With duplicate keys the first
    // row wins, and a null field selects nothing.
    if (f && key && !f->isNull()) {
        const QString wanted = f->asString();
        for (size_t i = 0; i < keys_.size(); ++i)
            if (key->asStringOf(keys_[i]) == wanted) {
                found = int(i);
                break;
            }
    }
    setCurrentIndex(found);
}

void DBLookupComboBox::chosen(int index) {
    if (!link_.canModify() || index < 0) {
        refresh();
        return;
    }
    try {
        // The key is stored as the value read from the list, not as the text shown.
        link_.field()->setValue(keyValue(index));
    } catch (const std::exception& ex) {
        refresh();
        reportEntryError(this, ex);
    }
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), link_(this, [this] { refresh(); }) {}
DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), link_(this, [this] { refresh(); }) {}

void DBCheckBox::setDataField(DataSet* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    checked_ = checked;
    unchecked_ = unchecked;
    refresh();
}

// Qt calls this for a user's toggle, while the setChecked() in refresh() does not pass here.
// Returning before the base call leaves the box as it was.
void DBCheckBox::nextCheckState() {
    if (readOnly_ || !link_.canModify()) return;
    QCheckBox::nextCheckState();
    try {
        link_.field()->setAsString(isChecked() ? checked_ : unchecked_);
    } catch (const std::exception& ex) {
        refresh();
        reportEntryError(this, ex);
    }
}

void DBCheckBox::refresh() {
    const Field* f = link_.field();
    // Whatever differs from checked_ shows as unchecked, a missing field included.
    setChecked(f && f->asString() == checked_);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this, [this] { refresh(); }, [this] { updateField(); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when refresh() loads the text; loading_ tells that apart from
        // typing.
        if (loading_ || link_.canModify()) return;
        // Typed while browsing: the field's text comes back.
        QTimer::singleShot(0, this, [this] { refresh(); });
    });
}

void DBMemo::setDataField(DataSet* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBMemo::refresh() {
    const Field* f = link_.field();
    loading_ = true;
    setPlainText(f ? f->asString() : QString());
    loading_ = false;
    // The document's modified flag is the memo's mark of unsaved typing, so freshly loaded text
    // must not carry it.
    document()->setModified(false);
}

void DBMemo::updateField() {
    if (!document()->isModified() || !link_.canModify()) return;
    link_.field()->setAsString(toPlainText());
    // Not reached when the field refuses the text, so the memo stays marked and is tried again.
    document()->setModified(false);
}

void DBMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    try {
        updateField();
    } catch (const std::exception& ex) {
        reportEntryError(this, ex);
    }
}

// ---------------------------------------------------------------- DBImage

DBImage::DBImage(QWidget* parent) : QLabel(parent), link_(this, [this] { refresh(); }) {
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
}

void DBImage::setDataField(DataSet* ds, const QString& fieldName) { link_.bind(ds, fieldName); }

void DBImage::setEmptyPicture(const QPixmap& p) {
    empty_ = p;
    refresh();
}

void DBImage::refresh() {
    const Field* f = link_.field();
    const QByteArray bytes = f ? f->asBytes() : QByteArray();
    QPixmap p;
    // Bytes that cannot be decoded count as no picture, and the empty picture is shown.
    hasPicture_ = !bytes.isEmpty() && p.loadFromData(bytes);
    setPixmap(hasPicture_ ? p : empty_);
}

bool DBImage::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    QPixmap p;
    // Decoding is tried before the field is touched, so a file that is no picture leaves it
    // unchanged. The field gets the file's own bytes, not a re-encoded image.
    if (!p.loadFromData(bytes)) return false;
    Field* f = link_.field();
    if (!f) return false;
    f->setAsBytes(bytes);
    return true;
}

void DBImage::clearPicture() {
    if (Field* f = link_.field()) f->clear();
}

}  // namespace ui
