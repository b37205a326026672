#pragma once
// The focus highlighting every window of the program gets: the focused edit,
// check box or combo box turns yellow unless it is read-only, a focused bitmap
// button gets a red caption, and the colour it had comes back when the focus
// moves on. One highlighter serves the whole application; it is installed when
// the main window is created and removed when it is destroyed.
#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class FocusHighlighter : public QObject {
    Q_OBJECT
public:
    explicit FocusHighlighter(QObject* parent = nullptr);

    // Edits, check boxes, combo boxes (the data-aware ones included) and bitmap
    // buttons whose readOnly property, if they have one, is not set. A widget
    // with the dynamic property "focusHighlight" set to false never qualifies.
    static bool qualifies(const QWidget* w);

    // Runs on every change of the focused control of any window.
    void ControleAtivoMudou(QWidget* now);
    void DestacaControle(QWidget* c);
    void RestauraControle(QWidget* c);

    QWidget* controleAnterior() const { return ControleAnterior; }
    QColor corAnterior() const { return CorAnterior; }

private:
    QPointer<QWidget> ControleAnterior;   // the control that had the focus at the last change
    QColor CorAnterior;                    // the one colour saved by DestacaControle
    // The control CorAnterior belongs to: only a control that was painted gets
    // a colour back, never one that was passed over while read-only.
    QPointer<QWidget> Destacado;
};

// The application-wide highlighter (QApplication::focusChanged); installing
// twice keeps the one already there.
FocusHighlighter* installFocusHighlighting();
void removeFocusHighlighting();
FocusHighlighter* focusHighlighting();   // nullptr when not installed
// Looks at the focused control again after a change of state that kept the
// focus where it was (Qt reports no focus change then), so a control that has
// just become editable is highlighted.
void refreshFocusHighlight();

}  // namespace ui
