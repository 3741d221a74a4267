/*
 * Wraps a single-shot QTimer and re-emits its timeout as Timer. The tag is stored separately and
 * is not cleared when the timer fires.
 */
#include "oneshottimer.h"

namespace ui {

OneShotTimer::OneShotTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OneShotTimer::Timer);
}

void OneShotTimer::setInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
}

void OneShotTimer::setEnabled(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void OneShotTimer::start(int milliseconds, const QString &tag)
{
    m_tag = tag;
    // QTimer::start(msec) also sets the interval, so a later setEnabled(true) reuses it.
    m_timer.start(milliseconds);
}

} // namespace ui
