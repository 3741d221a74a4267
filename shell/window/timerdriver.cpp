/*
 * Bridges the DeferredTimers model to real QTimers. Each of the four timers gets a QTimer whose
 * timeout calls Fire with the shared actions. Every change reported through `changed` is mirrored
 * by sync, which stops, starts or re-times the matching QTimer.
 */
#include "timerdriver.h"

namespace shell {

namespace {

// Each value is also an index into m_qtimers, so every entry must stay below that array's size of
// four.
constexpr std::array<Timer, 4> kTimers{Timer::Navigate, Timer::PopUp, Timer::BackNext, Timer::Wait};

} // namespace

TimerDriver::TimerDriver(DeferredTimers &timers, TimerActions &actions, QObject *parent)
    : QObject(parent), m_timers(timers), m_actions(actions)
{
    for (Timer timer : kTimers) {
        QTimer &qtimer = m_qtimers[static_cast<std::size_t>(timer)];
        connect(&qtimer, &QTimer::timeout, this,
                [this, timer] { m_timers.Fire(timer, m_actions); });
        sync(timer);
    }
    m_timers.changed = [this](Timer timer) { sync(timer); };
}

void TimerDriver::sync(Timer timer)
{
    const DeferredTimers::State &state = m_timers.state(timer);
    QTimer &qtimer = m_qtimers[static_cast<std::size_t>(timer)];
    if (!state.enabled) {
        qtimer.stop();
        return;
    }
    // Enabling a running timer keeps its countdown, as the window's timers always have.
    if (qtimer.isActive())
        qtimer.setInterval(state.interval);
    else
        qtimer.start(state.interval);
}

} // namespace shell
