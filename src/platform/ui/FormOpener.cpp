#include "platform/ui/FormOpener.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "platform/dataset/Field.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {

// Ends the local loop when the window is hidden or destroyed.
class LoopEnder : public QObject {
public:
    LoopEnder(QWidget* w, QEventLoop& loop) : loop_(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_.quit();
        return false;
    }
private:
    QEventLoop& loop_;
};

}  // namespace

void runGuarded(QWidget* parent, const std::function<void()>& handler) {
    QString text;
    try {
        handler();
        return;
    } catch (const db::DbError& e) {
        text = e.message();
    } catch (const dataset::DataSetError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromStdString(e.what());
    }
    dialogs().info(parent, QApplication::applicationDisplayName(), text, Dialogs::Icon::Error);
}

int showModal(QWidget* form) {
    if (auto* d = qobject_cast<QDialog*>(form)) return d->exec();
    QPointer<QWidget> w = form;
    QEventLoop loop;
    LoopEnder ender(form, loop);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality before = form->windowModality();
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (form->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (w) {
        w->removeEventFilter(&ender);
        w->setWindowModality(before);
    }
    return 0;
}

}  // namespace ui
