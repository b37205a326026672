#pragma once
// Acts on the next modal window of type T once it is up: arm it BEFORE the
// call that runs exec(). A window that never comes, or one of another type,
// is closed after the timeout so the suite never hangs; *result tells
// whether the action ran. The type is checked with a C++ cast: forms that
// are rows of one table (ui::Named) share their meta-object.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <class T>
std::shared_ptr<bool> whenModal(std::function<void(T*)> act, int timeoutMs = 3000) {
    auto done = std::make_shared<bool>(false);
    auto* t = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(t, &QTimer::timeout, [=] {
        if (T* w = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            *done = true;
            act(w);
        } else if (clock->elapsed() > timeoutMs) {
            t->stop();
            t->deleteLater();
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        }
    });
    t->start(10);
    return done;
}
