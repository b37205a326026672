/*
 * Keeps a form's title, buttons and edits in step with the state of its record dataset. refresh()
 * turns the dataset's state, and whether it has a row, into a set of flags and applies them to the
 * controls. The constructor connects nothing to the dataset, so refresh() has to be called after a
 * change of state. Closing is watched by an EditingCloseGuard that asks whether the record is
 * being edited, and an event filter on the form swallows Escape.
 */
#include "platform/ui/RecordGridFrame.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/CloseGuard.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/RecordSave.h"

namespace ui {

// Read-only is set on these three kinds of control; any other widget only changes colour.
void setTypeable(QWidget* w, bool typeable, const QColor& editableColor) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!typeable);
    else if (auto* c = qobject_cast<ReadOnlyComboBox*>(w)) c->setReadOnly(!typeable);
    else if (auto* b = qobject_cast<DBCheckBox*>(w)) b->setReadOnly(!typeable);
    setControlColor(w, typeable ? editableColor : silver());
}

RecordGridFrame::RecordGridFrame(QDialog* form, dataset::DataSet* record, QString title, Controls controls,
                                 Unused unused, QColor editableColor)
    : QObject(form),
      form_(form),
      record_(record),
      title_(std::move(title)),
      c_(std::move(controls)),
      unused_(unused),
      editable_(editableColor) {
    // Takes the button from c_, because the controls parameter was moved from in the initializer
    // list.
    guard_ = new EditingCloseGuard(form, [this] { return record_->isEditing(); }, c_.fechar);
    // Only the frame's buttons leave the form: Esc does not.
    form->installEventFilter(this);
}

registry::FrameState RecordGridFrame::refresh() {
    // isActive() is tested first, so a closed dataset counts as having no row without being asked
    // whether it is empty.
    const registry::FrameState s = registry::frameState(record_->state(), record_->isActive() && !record_->isEmpty());
    form_->setWindowTitle(title_ + s.titleSuffix);
    const std::pair<QPushButton*, bool> botoes[] = {
        {c_.novo, s.novo},         {c_.fechar, s.fechar},   {c_.pesquisar, s.pesquisar},
        {c_.alterar, s.alterar},   {c_.excluir, s.excluir}, {c_.salvar, s.salvar},
        {c_.cancelar, s.cancelar},
    };
    // A button the form lacks is passed as null and skipped. In Hidden mode only the visibility
    // changes and the enabled state is left alone.
    auto mostra = [this](QWidget* w, bool serve) {
        if (!w) return;
        if (unused_ == Unused::Hidden) w->setVisible(serve);
        else w->setEnabled(serve);
    };
    for (const auto& [b, serve] : botoes) mostra(b, serve);
    for (QPushButton* b : c_.members) mostra(b, s.members);
    // Entries here are not tested for null as the buttons are, so the list must hold existing
    // widgets.
    for (QWidget* w : c_.browseOnly) w->setEnabled(s.browsing);
    for (QWidget* w : c_.keyEdits) setTypeable(w, s.keyEditable, editable_);
    for (QWidget* w : c_.fieldEdits) setTypeable(w, s.fieldsEditable, editable_);
    return s;
}

void RecordGridFrame::cancel() {
    // Also what a refused save left posted: nothing cancelled may reach the
    // database with a later save.
    if (!record_->isActive()) return;
    // Two steps: this drops the edit in progress, and cancelUpdates() then drops the changes
    // already posted but still pending.
    record_->cancel();
    if (record_->changeCount() > 0) record_->cancelUpdates();
}

bool RecordGridFrame::requireRow(const dataset::DataSet& ds, const QString& refusal) {
    if (ds.isActive() && !ds.isEmpty()) return true;
    inform(form_, refusal);
    return false;
}

void RecordGridFrame::closeAnyway() { guard_->closeAnyway(); }

bool RecordGridFrame::eventFilter(QObject* watched, QEvent* e) {
    // QDialog rejects itself on Escape, so the key is consumed before the dialog's own handler
    // gets it. This includes an Escape that a child control ignored and passed up to the form.
    if (watched == form_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        return true;
    return QObject::eventFilter(watched, e);
}

}  // namespace ui
