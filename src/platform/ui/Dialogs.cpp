#include "platform/ui/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/ui/FormOpener.h"

bool Dialogs::print(QWidget* parent, const QString& title, QPrinter& printer) {
    QPrintDialog d(&printer, parent);
    d.setWindowTitle(title);
    return d.exec() == QDialog::Accepted;
}

Dialogs::Button Dialogs::escapeButton(Buttons buttons) {
    for (Button b : {Cancel, No, Abort, Ignore, Ok, Retry, Yes})
        if (buttons & b) return b;
    return Ok;
}

namespace {

struct ButtonText {
    Dialogs::Button button;
    QMessageBox::StandardButton standard;
    const char* caption;
};

// In the order the boxes lay them out, with the captions the users know.
const ButtonText kButtons[] = {
    {Dialogs::Yes, QMessageBox::Yes, "&Sim"},          {Dialogs::No, QMessageBox::No, "&Não"},
    {Dialogs::Ok, QMessageBox::Ok, "OK"},              {Dialogs::Cancel, QMessageBox::Cancel, "Cancelar"},
    {Dialogs::Abort, QMessageBox::Abort, "&Anular"},   {Dialogs::Retry, QMessageBox::Retry, "&Repetir"},
    {Dialogs::Ignore, QMessageBox::Ignore, "&Ignorar"},
};

// A box takes its size as it is shown; only then can it be placed as every
// window of the program is: centred on its window, or on the screen when it
// has none (an error at start-up, before the main window exists).
class MessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        ui::fitToScreen(this);
    }
};

class WidgetDialogs final : public Dialogs {
public:
    Button message(QWidget* parent, const QString& caption, const QString& text, Icon icon, Buttons buttons,
                   Button defaultButton) override {
        if (buttons == NoButton) buttons = Ok;
        MessageBox box(parent);
        box.setWindowTitle(caption);
        // The messages part their lines with a carriage return, which the box
        // shows as a new line but which a copy of it (Ctrl+C, to paste into a
        // note or an e-mail) would keep alone, running the lines together.
        QString linhas = text;
        linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(linhas);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons standard;
        for (const ButtonText& b : kButtons)
            if (buttons & b.button) standard |= b.standard;
        box.setStandardButtons(standard);
        for (const ButtonText& b : kButtons)
            if (QAbstractButton* pb = box.button(b.standard)) pb->setText(QString::fromUtf8(b.caption));
        Button def = defaultButton != NoButton && (buttons & defaultButton) ? defaultButton : NoButton;
        for (const ButtonText& b : kButtons)
            if (def == NoButton && (buttons & b.button)) def = b.button;
        for (const ButtonText& b : kButtons)
            if (b.button == def) box.setDefaultButton(b.standard);
        const Button esc = escapeButton(buttons);
        for (const ButtonText& b : kButtons)
            if (b.button == esc) box.setEscapeButton(b.standard);
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        for (const ButtonText& b : kButtons)
            if (clicked && clicked == box.button(b.standard)) return b.button;
        return esc;
    }
    bool input(QWidget* parent, const QString& title, const QString& label, QString& value,
               bool password) override {
        bool ok = false;
        const QString v = QInputDialog::getText(parent, title, label,
                                                password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
        if (ok) value = v;
        return ok;
    }
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, title, dir, filter);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& path, const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, title, path, filter);
    }
};

std::unique_ptr<Dialogs>& current() {
    static std::unique_ptr<Dialogs> d = std::make_unique<WidgetDialogs>();
    return d;
}

}  // namespace

Dialogs& dialogs() { return *current(); }

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d) {
    if (!d) d = std::make_unique<WidgetDialogs>();
    std::swap(current(), d);
    return d;
}
