#include "platform/PreciseTimer.h"

#include <QTimer>

#include <chrono>
#include <thread>

namespace pelmar {

TPreciseTimer::TPreciseTimer(QObject *parent) : QTimer(parent)
{
    QTimer::setSingleShot(true);
    QTimer::setTimerType(Qt::PreciseTimer);
    m_clock.start();
    connect(this, &QTimer::timeout, this, &TPreciseTimer::onTimeout);
}

void TPreciseTimer::setInterval(int ms)
{
    m_interval = qMax<qint64>(1, ms) * 1'000'000;
    if (m_running)
        scheduleNext();
}

void TPreciseTimer::start()
{
    if (m_running)
        return;
    m_running = true;
    m_origin = now() - m_kept;
    m_kept = 0;
    scheduleNext();
}

void TPreciseTimer::stop()
{
    if (!m_running)
        return;
    m_running = false;
    QTimer::stop();
    // A tick already due but not yet delivered is kept whole: it comes at once on the next
    // start, so no running time is lost.
    m_kept = qBound(qint64(0), now() - m_origin, m_interval);
}

void TPreciseTimer::reset()
{
    m_kept = 0;
    if (m_running) {
        m_origin = now();
        scheduleNext();
    }
}

void TPreciseTimer::setKeptMs(qint64 ms)
{
    if (!m_running)
        m_kept = qBound(qint64(0), ms * 1'000'000, m_interval);
}

void TPreciseTimer::scheduleNext()
{
    const qint64 remaining = m_origin + m_interval - now();
    // Whole milliseconds rounded down: the window timer rounds up again, so this wakes at the
    // due moment or less than a millisecond before it.
    QTimer::start(int(qMax<qint64>(0, remaining / 1'000'000)));
}

void TPreciseTimer::onTimeout()
{
    if (!m_running)
        return;
    const qint64 early = m_origin + m_interval - now();
    if (early >= 1'000'000) {
        scheduleNext();
        return;
    }
    // The window timer counts whole milliseconds and may wake us a fraction of one early: that
    // rest is slept here rather than waited out in the event loop, which would keep this
    // thread busy and let other programs push it back.
    if (early > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(early));
    // The next interval starts where this one was due, not where it was noticed.
    m_origin += m_interval;
    emit tick();
    if (m_running && !QTimer::isActive())
        scheduleNext();
}

void SetTimerRunning(QTimer *timer, bool running)
{
    if (running && !timer->isActive())
        timer->start();
    else if (!running && timer->isActive())
        timer->stop();
}

void SetTimerRunning(TPreciseTimer *timer, bool running)
{
    if (running && !timer->isActive())
        timer->start();
    else if (!running && timer->isActive())
        timer->stop();
}

} // namespace pelmar
