#pragma once
// Acts on the next modal window of type T once it is up: arm it BEFORE the
// call that runs exec(). A window that never comes, or one of another type,
// is closed after the timeout so the suite never hangs; *result tells
// whether the action ran. The type is checked with a C++ cast: forms that
// are rows of one table (ui::Named) share their meta-object.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// How many whenModal are armed and have neither acted nor given up yet.
inline int& modalWatchersArmed() {
    static int armed = 0;
    return armed;
}

template <class T>
std::shared_ptr<bool> whenModal(std::function<void(T*)> act, int timeoutMs = 3000) {
    auto done = std::make_shared<bool>(false);
    auto* t = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    ++modalWatchersArmed();
    QObject::connect(t, &QTimer::timeout, [=] {
        if (T* w = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            --modalWatchersArmed();
            *done = true;
            act(w);
        } else if (clock->elapsed() > timeoutMs) {
            t->stop();
            t->deleteLater();
            --modalWatchersArmed();
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        }
    });
    t->start(10);
    return done;
}

// Runs the event loop until every armed whenModal has acted or given up (for
// a check that a window did NOT come); false if one is still waiting after timeoutMs.
inline bool modalWatchersDone(int timeoutMs = 10000) {
    return QTest::qWaitFor([] { return modalWatchersArmed() == 0; }, timeoutMs);
}
