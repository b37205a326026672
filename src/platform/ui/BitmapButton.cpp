#include "platform/ui/BitmapButton.h"

#include <QKeyEvent>

namespace ui {

namespace {
// Never the dialog's default button: Enter in an edit moves on to the next
// control and must not press whichever button the focus passed last.
void setUp(QPushButton* b) {
    b->setAutoDefault(false);
    b->setDefault(false);
}
}  // namespace

BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent) { setUp(this); }
BitmapButton::BitmapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) { setUp(this); }
BitmapButton::BitmapButton(const QIcon& glyph, const QString& caption, QWidget* parent)
    : QPushButton(glyph, caption, parent) {
    setUp(this);
}

void BitmapButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (isEnabled()) click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

}  // namespace ui
