#include "platform/ui/FormOpener.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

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

// The window a form belongs to (its owner's), when that is on screen.
QWidget* ownerWindow(const QWidget* w) {
    QWidget* p = w->parentWidget();
    p = p ? p->window() : nullptr;
    return p && p->isVisible() ? p : nullptr;
}

QScreen* screenOf(const QWidget* w) {
    if (const QWidget* owner = ownerWindow(w))
        if (QScreen* s = owner->screen()) return s;
    if (QScreen* s = w->screen()) return s;
    return QGuiApplication::primaryScreen();
}

// The frame around a window's client area (title bar and borders) as far as it
// is known: the window's own once the window manager has framed it, else its
// owner's or any other window's on screen, which the same window manager
// decorates alike.
QMargins frameOf(const QWidget* w) {
    const auto margins = [](const QWidget* x) {
        const QWindow* h = x ? x->windowHandle() : nullptr;
        return h ? h->frameMargins() : QMargins();
    };
    QMargins m = margins(w);
    if (m.isNull()) m = margins(ownerWindow(w));
    if (m.isNull())
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != w && other->isVisible() && !(m = margins(other)).isNull()) break;
    return m;
}

// Moves the window's contents into a scroll area that fills it.
void wrapInScrollArea(QWidget* w) {
    const QString name = QStringLiteral("RolagemFormulario");
    if (w->findChild<QScrollArea*>(name, Qt::FindDirectChildrenOnly)) return;
    const QSize whole = w->size();
    const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* area = new QScrollArea(w);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Made inside the window, so that the controls moved into it keep their tab order.
    auto* contents = new QWidget(area);
    contents->setObjectName(QStringLiteral("ConteudoFormulario"));
    if (QLayout* l = w->layout()) {
        contents->setLayout(l);   // takes the layout along with the controls it places
    } else {
        for (QWidget* c : children) {
            if (c->isWindow()) continue;
            const bool shown = !c->isHidden();
            c->setParent(contents);
            if (shown) c->show();
        }
        contents->setMinimumSize(whole);
    }
    area->setWidget(contents);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area);
}

}  // namespace

QRect screenRoom(QWidget* window) {
    const QScreen* s = screenOf(window);
    return s ? s->availableGeometry().marginsRemoved(frameOf(window)) : QRect();
}

void fitToScreen(QWidget* w) {
    if (!w || !w->isWindow()) return;
    w->ensurePolished();
    if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    const QRect room = screenRoom(w);
    if (room.isEmpty()) return;
    QSize size = w->size();
    if (size.width() > room.width() || size.height() > room.height()) {
        wrapInScrollArea(w);
        size = size.boundedTo(room.size());
        const bool fixed = w->minimumSize() == w->maximumSize();
        w->setMinimumSize(w->minimumSize().boundedTo(size));
        if (fixed)
            w->setFixedSize(size);
        else
            w->resize(size);
    }
    QRect client(QPoint(0, 0), size);
    const QWidget* owner = ownerWindow(w);
    client.moveCenter(owner ? owner->geometry().center() : room.center());
    client.moveLeft(std::clamp(client.left(), room.left(), room.right() + 1 - client.width()));
    client.moveTop(std::clamp(client.top(), room.top(), room.bottom() + 1 - client.height()));
    // A window's position is that of its frame.
    const QMargins f = frameOf(w);
    w->move(client.topLeft() - QPoint(f.left(), f.top()));
}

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
    fitToScreen(form);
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
