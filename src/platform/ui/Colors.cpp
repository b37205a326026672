#include "platform/ui/Colors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPalette>
#include <QRadioButton>
#include <QWidget>

namespace ui {

namespace {

// A check box paints its whole face in the colour, like the field it stands for;
// every other control shows it as the background of the text it holds.
QPalette::ColorRole roleOf(const QWidget* w) {
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) return QPalette::Window;
    return QPalette::Base;
}

}  // namespace

bool hasControlColor(const QWidget* w) {
    if (!w) return false;
    return !qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

QColor controlColor(const QWidget* w) { return w->palette().color(roleOf(w)); }

void setControlColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(roleOf(w), c);
    // A drop-down list without an edit part paints its face with the button role.
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, c);
    w->setPalette(p);
    if (roleOf(w) == QPalette::Window) w->setAutoFillBackground(true);
}

QColor captionColor(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::ButtonText); }

// Only the enabled looks change: a disabled button must keep its greyed caption
// after the highlighting gives its colour back.
void setCaptionColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, c);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, c);
    w->setPalette(p);
}

}  // namespace ui
