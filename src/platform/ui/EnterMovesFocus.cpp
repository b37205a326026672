/*
 * Watches the application's key presses for Enter in one form: the focus moves on first, then the
 * same event is sent by hand to the control that had it.
 */
#include "platform/ui/EnterMovesFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace ui {

EnterMovesFocus::EnterMovesFocus(QWidget* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

EnterMovesFocus* installEnterMovesFocus(QWidget* form) { return new EnterMovesFocus(form); }

QWidget* EnterMovesFocus::nextControl(QWidget* form, QWidget* w) {
    QWidget* n = w;
    // The focus chain is a ring, so meeting w again means no other control qualifies; the bound
    // ends a walk that never does.
    for (int guard = 0; guard < 10000; ++guard) {
        n = n->nextInFocusChain();
        if (!n || n == w) return nullptr;
        if (n->window() != form || n->focusProxy()) continue;
        if ((n->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && n->isVisible() && n->isEnabled()) return n;
    }
    return nullptr;
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    if (delivering_) {
        // The key was handed to the control; the control's parents do not get it.
        return watched != delivering_;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The application-wide filter also sees keys meant for other windows and objects; only this
    // form's focused widget counts.
    if (!w || !form_ || w != QApplication::focusWidget() || w->window() != form_) return false;
    if (qobject_cast<QPushButton*>(w)) return false;   // pressed by Enter, as a click

    if (QWidget* next = nextControl(form_, w)) next->setFocus(Qt::TabFocusReason);
    // The nested send passes through this filter again, which lets only w have the key.
    delivering_ = w;
    QCoreApplication::sendEvent(w, event);
    delivering_ = nullptr;
    event->accept();
    return true;
}

}  // namespace ui
