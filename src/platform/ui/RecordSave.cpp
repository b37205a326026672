#include "platform/ui/RecordSave.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/dataset/RegistryModule.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace ui {

QString changedElsewhereMessage() {
    return QStringLiteral(
        "Atenção, este registro foi alterado ou excluído em outra estação. Feche e abra o registro novamente.");
}

QString inUseElsewhereMessage() { return QStringLiteral("Atenção, registro em uso em outra estação. Tente novamente."); }

void inform(QWidget* parent, const QString& text) { dialogs().info(parent, registry::systemTitle(), text); }

void informApplication(QWidget* parent, const QString& text) {
    dialogs().info(parent, QApplication::applicationDisplayName(), text);
}

SaveTexts registrySaveTexts() {
    return {QStringLiteral("Atenção, esse registro já existe, confirme informações!"),
            QStringLiteral("Atenção, esse registro tem informações confusas, confirme informações ou cancele procedimento!")};
}

QString requiredFieldMessage(const QString& label) {
    if (label.trimmed().isEmpty()) return QStringLiteral("Campo com preenchimento obrigatório!");
    return QStringLiteral("Campo ") + label + QStringLiteral(" com preenchimento obrigatório!");
}

QString captionOf(const QWidget* control) {
    if (!control) return {};
    const QWidget* form = control->window();
    for (const QLabel* l : form->findChildren<QLabel*>()) {
        if (l->buddy() != control) continue;
        QString t = l->text().remove(QLatin1Char('&')).trimmed();
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        return t.trimmed();
    }
    return {};
}

namespace {

// A caption the field was given, not the column it falls back to.
QString ownDisplayLabel(const dataset::Field& f) {
    const QString l = f.displayLabel();
    return l.compare(f.name(), Qt::CaseInsensitive) == 0 ? QString() : l;
}

}  // namespace

QString requiredControlMessage(const QWidget* control) {
    QString label = captionOf(control);
    if (label.isEmpty())
        if (const auto* e = qobject_cast<const DBEdit*>(control); e && e->field()) label = ownDisplayLabel(*e->field());
    return requiredFieldMessage(label);
}

namespace {

// The set of the tree whose current row left the named required field empty.
const dataset::Field* emptyRequired(const dataset::DataSet& ds, const QString& name) {
    if (const dataset::Field* f = ds.findField(name); f && f->required() && ds.isActive() && !ds.isEmpty() && f->isNull())
        return f;
    for (const dataset::DataSet* d : ds.details())
        if (d)
            if (const dataset::Field* f = emptyRequired(*d, name)) return f;
    return nullptr;
}

// The caption the clerk reads beside the field's edit.
QString labelOnForm(QWidget* form, const dataset::Field& f) {
    if (!form) return {};
    for (DBEdit* e : form->findChildren<DBEdit*>()) {
        if (e->field() != &f) continue;
        if (QString t = captionOf(e); !t.isEmpty()) return t;
    }
    return {};
}

// Whether a memo control edits the field on the form: a memo keeps its line breaks.
bool editedInMemo(QWidget* form, const dataset::DataSet& set, const dataset::Field& f) {
    if (!form) return false;
    for (const DBMemo* m : form->findChildren<DBMemo*>())
        if (m->dataSet() == &set && m->dataField().compare(f.name(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The first control character that the save would write into a single-line
// text field: only a value the clerk changed counts (in the record, and in
// every row of its details that is new or changed, not only the row each
// shows), so a character an older database left in a field nobody touched
// saves as before. A memo keeps its line breaks: a field of memo type, or one
// a memo control edits on the form. The names and texts shown beside a code
// are never written, so they are not looked at either.
struct ControlInField {
    const dataset::Field* field = nullptr;
    char32_t character = 0;
};

ControlInField controlInChangedSingleLineField(QWidget* form, const dataset::DataSet& ds) {
    ControlInField found;
    ds.forEachChangedValue([&](const dataset::DataSet& set, const dataset::Field& f, const db::Value& v) {
        const QString* text = std::get_if<QString>(&v);
        if (!text || f.type() != dataset::FieldType::String || !(f.providerFlags() & dataset::InUpdate)) return true;
        for (const char32_t c : text->toUcs4())
            if (cp1252::isControl(c)) {
                if (editedInMemo(form, set, f)) return true;
                found = {&f, c};
                return false;
            }
        return true;
    });
    return found;
}

// What the clerk still holds in the edits of the record and of its details.
void flushEditors(dataset::DataSet& ds) {
    ds.updateRecord();
    for (dataset::DataSet* d : ds.details())
        if (d) flushEditors(*d);
}

}  // namespace

QString controlCharacterMessage(const QString& label, char32_t character) {
    return QStringLiteral("Atenção, o campo %1 contém %2; nada foi gravado.").arg(label, cp1252::describe(character));
}

QString postRefusalMessage(QWidget* form, const dataset::DataSet& ds, const dataset::DataSetError& e,
                           const SaveTexts& texts) {
    if (e.kind() != dataset::ErrorKind::RequiredMissing) return texts.postRaised;
    const dataset::Field* f = emptyRequired(ds, e.fieldName());
    QString label = f ? labelOnForm(form, *f) : QString();
    if (label.isEmpty() && f) label = ownDisplayLabel(*f);
    return requiredFieldMessage(label);
}

namespace {

bool isConnectionLoss(const dataset::ApplyError& e) { return e.kind == db::ErrorKind::Connection; }

// The record goes back into editing with the values the clerk typed.
void backToEditing(dataset::DataSet& ds) {
    if (ds.isActive() && !ds.isEditing() && !ds.isEmpty()) ds.edit();
}

[[noreturn]] void passOn(const dataset::ApplyError& e) { throw db::DbError(e.kind, e.message, e.sqlcode); }

}  // namespace

QString refusalMessage(const dataset::ApplyError& e, const SaveOptions& options, const QString& caption) {
    if (!e.explanation.isEmpty()) return e.explanation;
    if (e.changedElsewhere) return changedElsewhereMessage();
    switch (e.kind) {
    case db::ErrorKind::LockTimeout:
    case db::ErrorKind::LockConflict: return inUseElsewhereMessage();
    case db::ErrorKind::Transliteration:
    case db::ErrorKind::Overflow: return caption.isEmpty() ? e.message : caption + QStringLiteral(": ") + e.message;
    case db::ErrorKind::Connection: return {};
    case db::ErrorKind::DuplicateKey:
        return options.texts.duplicateKey.isEmpty() ? options.texts.rowsRefused : options.texts.duplicateKey;
    default: return options.texts.rowsRefused;
    }
}

bool saveRecord(QWidget* form, dataset::DataSet& ds, const SaveOptions& options) {
    const auto refused = [&] {
        if (options.afterRefusal) options.afterRefusal();
        backToEditing(ds);
    };
    try {
        flushEditors(ds);
        // A tab or a line break pasted into a single-line field would be stored
        // as it is, and refused only later by the bank file or the return that carries it.
        if (const ControlInField c = controlInChangedSingleLineField(form, ds); c.field) {
            QString label = labelOnForm(form, *c.field);
            if (label.isEmpty()) label = c.field->displayLabel();
            refused();
            inform(form, controlCharacterMessage(label, c.character));
            return false;
        }
        ds.post();
    } catch (const dataset::DataSetError& e) {
        // Still in editing: the post did not take the record.
        refused();
        inform(form, postRefusalMessage(form, ds, e, options.texts));
        return false;
    }
    const QString caption = options.caption.isEmpty() && form ? form->windowTitle() : options.caption;
    // Stations that number at the same moment can take each new number first
    // again; a few tries, then the refusal.
    constexpr int kRenumberings = 5;
    int renumbered = 0;
    for (;;) {
        int failed = 0;
        try {
            failed = ds.applyUpdates(0);
        } catch (...) {
            refused();
            throw;
        }
        if (failed == 0) return true;
        const dataset::ApplyError e = ds.applyErrors().front();
        if (options.renumber && renumbered < kRenumberings && e.kind == db::ErrorKind::DuplicateKey &&
            e.operation == QLatin1String("INSERT") && e.table.compare(ds.updateTable(), Qt::CaseInsensitive) == 0) {
            // Another station stored the number meanwhile: take the next free one.
            ++renumbered;
            backToEditing(ds);
            options.renumber();
            ds.post();
            continue;
        }
        refused();
        if (isConnectionLoss(e)) passOn(e);
        inform(form, refusalMessage(e, options, caption));
        return false;
    }
}

bool deleteRecord(QWidget* form, dataset::DataSet& ds, const QString& refusedText) {
    return deleteRecord(form, [&ds] { return ds.removeAndApply(); }, refusedText);
}

bool deleteRecord(QWidget* form, const std::function<dataset::RemoveOutcome()>& remove, const QString& refusedText) {
    const dataset::RemoveOutcome out = remove();
    if (out) return true;
    const dataset::ApplyError& e = out.refusal;
    if (isConnectionLoss(e)) passOn(e);
    QString text = refusedText;
    if (!e.explanation.isEmpty()) text = e.explanation;
    else if (e.changedElsewhere) text = changedElsewhereMessage();
    else if (e.kind == db::ErrorKind::LockTimeout || e.kind == db::ErrorKind::LockConflict) text = inUseElsewhereMessage();
    if (!text.isEmpty()) inform(form, text);
    return false;
}

}  // namespace ui
