#pragma once

// Helpers for driving modal boxes in tests: the test arranges what to do with the box once it is
// open, then makes the call that shows it. The application object lives for the whole run (see
// boxtesting.cpp).

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace boxtesting {

// Runs `act` on the next modal window of type Box that opens (polling, so it also finds a box
// opened from inside another one). Gives up after two minutes, a guard long enough for a loaded
// machine, hiding whatever modal window is open instead; `found` tells whether it ran.
template <class Box>
void whenOpen(std::function<void(Box *)> act, bool *found = nullptr, QWidget *notThis = nullptr)
{
    auto *timer = new QTimer(qApp);
    const QDeadlineTimer guard(120000);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        if ((box && box != notThis && box->isVisible()) || guard.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (found)
                *found = box != nullptr;
            if (box)
                act(box);
            else if (QWidget *stray = QApplication::activeModalWidget())
                stray->hide(); // ends its modal loop, so a failing test does not hang
        }
    });
    timer->start(10);
}

} // namespace boxtesting
