#pragma once

#include "deferredtimers.h"

#include <QObject>
#include <QTimer>

#include <array>

namespace shell {

// Runs the deferred-action timers on the event loop: one QTimer per timer, started and stopped as
// the timers are armed and fired. Takes over `timers.changed`; both references outlive it.
class TimerDriver : public QObject {
public:
    TimerDriver(DeferredTimers &timers, TimerActions &actions, QObject *parent = nullptr);

private:
    void sync(Timer timer);

    DeferredTimers &m_timers;
    TimerActions &m_actions;
    std::array<QTimer, 4> m_qtimers;
};

} // namespace shell
