/*
 * Puts an event filter on an edit that shows the first character of each typing key press to a
 * rule, and swallows the press when the rule answers with a null character.
 */
#include "platform/ui/KeyFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace ui {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* edit, std::function<QChar(QChar)> rule) : QObject(edit), rule_(std::move(rule)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Keys such as Backspace and Enter can carry control characters as text (0x08, 0x0d),
            // so a non-empty text alone does not mean typing.
            const bool types = !t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7f &&
                               !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            // Only a null answer matters: any other character the rule returns is ignored and the
            // key goes on unchanged.
            if (types && rule_(t.at(0)).isNull()) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QChar(QChar)> rule_;
};

}  // namespace

void installKeyFilter(QWidget* edit, std::function<QChar(QChar)> rule) {
    edit->installEventFilter(new KeyFilter(edit, std::move(rule)));
}

}  // namespace ui
