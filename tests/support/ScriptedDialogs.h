#pragma once
// The test double of Dialogs: records every box shown (text, caption, icon,
// buttons, default button) and answers from a script. A box that needs an
// answer the script does not hold fails the running test and gets its escape
// answer (Cancel / No / an empty name), so a test never hangs on a modal box
// and no exception has to cross an event loop.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/ui/Dialogs.h"

class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Print };
    struct Shown {
        Kind kind = Kind::Message;
        QString caption;
        QString text;                   // the message, the input's label, or the file dialog's title
        Icon icon = Icon::None;
        Buttons buttons = NoButton;
        Button defaultButton = NoButton;
        QString path;                   // a file dialog's preset path (or folder)
        QString filter;                 // and its filter
    };

    std::vector<Shown> log;            // every box, in order
    QStringList shown;                 // every text, in order
    QStringList titles;                // every caption, in order
    std::deque<bool> answers;          // Yes/No boxes: true answers Yes
    std::deque<Button> replies;        // other boxes with more than one button (and Yes/No ones once answers run out)
    std::deque<QString> inputs;        // input()
    std::deque<QString> files;         // openFile()/saveFile()
    QStringList proposedFiles;         // the path each saveFile() proposed
    std::deque<QString> printFiles;    // print(): a PDF file to print into; "" cancels

    const Shown& last() const { return log.back(); }

    Button message(QWidget*, const QString& caption, const QString& text, Icon icon, Buttons buttons,
                   Button defaultButton) override {
        if (buttons == NoButton) buttons = Ok;
        record({Kind::Message, caption, text, icon, buttons, defaultButton});
        if ((buttons & (buttons - 1)) == 0) return Button(buttons);   // one button: nothing to choose
        if (buttons == (Yes | No) && !answers.empty()) {
            const bool a = answers.front();
            answers.pop_front();
            return a ? Yes : No;
        }
        if (!replies.empty()) {
            const Button b = replies.front();
            replies.pop_front();
            if (!(buttons & b)) ADD_FAILURE() << "scripted reply not offered by the box: " << text.toStdString();
            return b;
        }
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return escapeButton(buttons);
    }
    bool input(QWidget*, const QString& title, const QString& label, QString& value, bool) override {
        record({Kind::Input, title, label, Icon::None, Ok | Cancel, Ok});
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box: " << label.toStdString();
            return false;
        }
        value = inputs.front();
        inputs.pop_front();
        return true;
    }
    QString openFile(QWidget*, const QString& title, const QString& dir, const QString& filter) override {
        return nextFile(Kind::OpenFile, title, dir, filter);
    }
    QString saveFile(QWidget*, const QString& title, const QString& path, const QString& filter) override {
        proposedFiles << path;
        return nextFile(Kind::SaveFile, title, path, filter);
    }

    bool print(QWidget*, const QString& title, QPrinter& printer) override {
        record({Kind::Print, title, title, Icon::None, Ok | Cancel, Ok});
        if (printFiles.empty()) {
            ADD_FAILURE() << "unexpected printer dialog: " << title.toStdString();
            return false;
        }
        const QString f = printFiles.front();
        printFiles.pop_front();
        if (f.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(f);
        return true;
    }

private:
    void record(const Shown& s) {
        log.push_back(s);
        titles << s.caption;
        shown << s.text;
    }
    QString nextFile(Kind kind, const QString& title, const QString& path, const QString& filter) {
        record({kind, title, title, Icon::None, Ok | Cancel, Ok, path, filter});
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
            return {};
        }
        QString f = files.front();
        files.pop_front();
        return f;
    }
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScriptedDialogsGuard {
public:
    ScriptedDialogsGuard() {
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs_ = d.get();
        previous_ = setDialogs(std::move(d));
    }
    ~ScriptedDialogsGuard() { setDialogs(std::move(previous_)); }
    ScriptedDialogsGuard(const ScriptedDialogsGuard&) = delete;
    ScriptedDialogsGuard& operator=(const ScriptedDialogsGuard&) = delete;
    ScriptedDialogs* operator->() { return dialogs_; }
    ScriptedDialogs& operator*() { return *dialogs_; }
private:
    ScriptedDialogs* dialogs_;
    std::unique_ptr<Dialogs> previous_;
};
