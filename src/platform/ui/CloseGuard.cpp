/*
 * Holds back a dialog's close event while the editing callback answers true; closeAnyway() raises
 * closing_ around reject(), so a close event arising from it passes.
 */
#include "platform/ui/CloseGuard.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace ui {

EditingCloseGuard::EditingCloseGuard(QDialog* form, std::function<bool()> editing, QAbstractButton* closeButton)
    : QObject(form), form_(form), editing_(std::move(editing)) {
    form->installEventFilter(this);
    if (closeButton) connect(closeButton, &QAbstractButton::clicked, this, [this] { closeAnyway(); });
}

void EditingCloseGuard::closeAnyway() {
    // Rejecting may destroy the form and this child with it, so closing_ is written back if the
    // guard still exists.
    QPointer<EditingCloseGuard> self(this);
    closing_ = true;
    form_->reject();
    if (self) closing_ = false;
}

bool EditingCloseGuard::eventFilter(QObject* watched, QEvent* e) {
    if (watched == form_ && e->type() == QEvent::Close && !closing_ && editing_ && editing_()) {
        e->ignore();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace ui
