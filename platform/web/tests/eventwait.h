#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace webtest {

// How long a test waits for the browser engine before it gives up: only a guard against a hang,
// long because a loaded machine may take many seconds to start the engine and draw a page.
constexpr int kWaitMs = 120000;

// Runs a real event loop until `done` holds or `ms` pass. WebEngine's own work is scheduled
// through a running QEventLoop; QTest::qWaitFor's processEvents passes starve it.
inline bool waitUntil(const std::function<bool()> &done, int ms = kWaitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Lets the engine work for `ms`.
inline void pump(int ms)
{
    waitUntil([] { return false; }, ms);
}

} // namespace webtest
