#pragma once
// Every message box, confirmation and input box of the program goes through
// this interface: the application shows real boxes, tests install a scripted
// double that records what was shown and answers.
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum Button : unsigned {
        NoButton = 0,
        Ok = 1,
        Cancel = 2,
        Yes = 4,
        No = 8,
        Abort = 16,
        Retry = 32,
        Ignore = 64,
    };
    using Buttons = unsigned;   // Button values or-ed together

    virtual ~Dialogs() = default;

    // A message box: text, caption, icon, the buttons offered and the default one
    // (NoButton: the first offered). Returns the button chosen; closing the box
    // counts as its escape button (Cancel, No, or Ok).
    virtual Button message(QWidget* parent, const QString& caption, const QString& text, Icon icon = Icon::Information,
                           Buttons buttons = Ok, Button defaultButton = NoButton) = 0;

    // An OK box.
    void info(QWidget* parent, const QString& title, const QString& text, Icon icon = Icon::Information) {
        message(parent, title, text, icon, Ok, Ok);
    }
    // Yes/No with a question icon; defaultYes picks the default button.
    bool confirm(QWidget* parent, const QString& title, const QString& text, bool defaultYes = false) {
        return message(parent, title, text, Icon::Question, Yes | No, defaultYes ? Yes : No) == Yes;
    }

    // A line of text; returns false when cancelled. password hides what is typed.
    virtual bool input(QWidget* parent, const QString& title, const QString& label,
                       QString& value, bool password = false) = 0;
    // File names; empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& dir,
                             const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& path,
                             const QString& filter) = 0;

    // The printer dialog over `printer`; false when cancelled.
    virtual bool print(QWidget* parent, const QString& title, QPrinter& printer);

    // The button that closing the box stands for.
    static Button escapeButton(Buttons buttons);
};

// The program-wide instance (real message boxes unless a test installed another).
Dialogs& dialogs();
// Installs d and returns the previous one; nullptr restores the real boxes.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d);
