#pragma once
// Enter moves the focus to the next control of a form, in tab order, before the
// focused control sees the key; the key still reaches that control (an edit's
// own Enter handler runs, a grid still chooses its row), and goes no further, so
// no default button of the window is pressed by it. A focused push button takes
// Enter as a press instead, and the focus stays.
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    explicit EnterMovesFocus(QWidget* form);
    // The control after w in the form's tab order that can take the focus now.
    static QWidget* nextControl(QWidget* form, QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> form_;
    QObject* delivering_ = nullptr;   // the control the key is being handed to
};

// Turns the behaviour on for a form; it ends with the form.
EnterMovesFocus* installEnterMovesFocus(QWidget* form);

}  // namespace ui
