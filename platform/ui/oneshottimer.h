#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace ui {

// The forms' start-up and deferred-work timer: it fires once and then disables itself, and
// carries a text tag that tells the handler what it was armed for.
class OneShotTimer : public QObject {
    Q_OBJECT
public:
    explicit OneShotTimer(QObject *parent = nullptr);

    int Interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds);
    bool Enabled() const { return m_timer.isActive(); }
    // Enabling (re)starts the countdown; disabling cancels it.
    void setEnabled(bool enabled);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Sets the tag and interval and arms the timer in one call.
    void start(int milliseconds, const QString &tag = {});

signals:
    // Emitted once per arming, after the timer has disabled itself.
    void Timer();

private:
    QTimer m_timer;
    QString m_tag;
};

} // namespace ui
