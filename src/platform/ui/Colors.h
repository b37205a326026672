#pragma once
// The colours of the form convention and the one notion of "a control's
// colour" that the registry frame and the focus highlighting share: the
// background of edits, combo boxes, memos and check boxes, and the caption
// colour of buttons, which have no background colour of their own.
#include <QColor>

class QWidget;

namespace ui {

inline QColor silver() { return QColor(192, 192, 192); }   // read-only fields
inline QColor skyBlue() { return QColor(166, 202, 240); }  // editable fields
inline QColor yellow() { return QColor(255, 255, 0); }     // the focused control
inline QColor red() { return QColor(255, 0, 0); }          // a focused button's caption
inline QColor white() { return QColor(255, 255, 255); }

// Whether the control has a colour of its own (buttons do not: they have a caption colour).
bool hasControlColor(const QWidget* w);
QColor controlColor(const QWidget* w);
void setControlColor(QWidget* w, const QColor& c);
QColor captionColor(const QWidget* w);
void setCaptionColor(QWidget* w, const QColor& c);

}  // namespace ui
