#pragma once
// How the program opens its forms: each form lives in a variable of its own,
// is created on demand, shown modally and, once shown, freed with the variable
// cleared, so every opening starts from the form's defaults. The freeing also
// happens when an exception interrupts the preparation or the modal display.
#include <QWidget>
#include <functional>
#include <type_traits>

namespace ui {

// Runs a form's handler and shows what it throws in the program's error box:
// no exception may leave an event handler through the event loop.
void runGuarded(QWidget* parent, const std::function<void()>& handler);

// Shows the window modally until it closes: exec() for a dialog, a local
// event loop for any other window. Returns the dialog's result (0 otherwise).
// The window is fitted to the screen first (fitToScreen).
int showModal(QWidget* form);

// The rule every form and dialog is shown by, whatever the screen: the window
// is centred on the window it belongs to (the main window), or on the screen
// when it belongs to none, and kept inside the screen's available area; a
// window larger than that area is shrunk into it with its contents in a
// scroll area, so that its buttons stay within reach. A window that fits keeps
// its size. A window that changes its own size as it is shown applies the rule
// again afterwards.
void fitToScreen(QWidget* window);

// The room the window's client area may take on the screen it is shown on:
// the available area less the window's frame.
QRect screenRoom(QWidget* window);

// Closes and frees the form in var (if any) and clears var.
template <class Form>
void freeForm(Form*& var) {
    if (!var) return;
    Form* f = var;
    var = nullptr;
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->close();
    delete f;
}

// Create (when var is empty), prepare, show modally, free and clear var.
template <class Form, class Make>
    requires std::is_invocable_r_v<Form*, Make>
int createShowFree(Form*& var, Make make, const std::function<void(Form&)>& prepare = {}) {
    struct Free {
        Form*& v;
        ~Free() { freeForm(v); }
    } guard{var};
    if (!var) var = make();
    if (prepare) prepare(*var);
    return showModal(var);
}

template <class Form>
int createShowFree(Form*& var, QWidget* owner, const std::function<void(Form&)>& prepare = {}) {
    return createShowFree(var, [owner]() -> Form* { return new Form(owner); }, prepare);
}

// For the forms that free themselves when they close: create (when var is
// empty) and show modally; closing frees the form and clears var.
template <class Form, class Make>
    requires std::is_invocable_r_v<Form*, Make>
int createShow(Form*& var, Make make) {
    if (!var) {
        var = make();
        var->setAttribute(Qt::WA_DeleteOnClose, true);
        Form** slot = &var;
        QObject::connect(var, &QObject::destroyed, [slot] { *slot = nullptr; });
    }
    return showModal(var);
}

template <class Form>
int createShow(Form*& var, QWidget* owner) {
    return createShow(var, [owner]() -> Form* { return new Form(owner); });
}

}  // namespace ui
