/*
 * Tells the time and lets an alarm wait for a moment of it. An alarm stores its due time in its
 * clock's own milliseconds. On a clock that passes by itself it arms a timer, on the other kind it
 * listens for moved(), and both paths end in check(), which decides from the clock whether the
 * time has come.
 */
#include "clock.h"

#include <algorithm>
#include <chrono>

qint64 SteadyClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::advance(qint64 ms) {
    for (qint64 i = 0; i < ms; ++i) {
        ++m_now;
        emit moved();
    }
}

Alarm::Alarm(Clock& clock, QObject* parent) : QObject(parent), m_clock(&clock) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Alarm::check);
}

void Alarm::setClock(Clock& clock) {
    const std::optional<qint64> left =
        m_due ? std::optional<qint64>(*m_due - m_clock->nowMs()) : std::nullopt;
    stop();
    m_clock = &clock;
    if (left)
        start(*left);
}

void Alarm::startAt(qint64 dueMs) {
    m_due = dueMs;
    wait();
}

void Alarm::stop() {
    m_due.reset();
    m_timer.stop();
    disconnect(m_moved);
}

void Alarm::wait() {
    const qint64 left = std::max<qint64>(0, *m_due - m_clock->nowMs());
    if (m_clock->passesByItself()) {
        // The cap keeps the wait within the timer's int: an alarm due in 30 hours wakes after 24,
        // and check() waits again for the other 6.
        m_timer.start(int(std::min<qint64>(left, 24 * 3600 * 1000)));
    } else if (!m_moved) {
        m_moved = connect(m_clock, &Clock::moved, this, &Alarm::check);
    }
}

// A system timer may fire a little early: the alarm then waits for the rest.
void Alarm::check() {
    if (!m_due)
        return;
    if (m_clock->nowMs() < *m_due) {
        if (m_clock->passesByItself())
            wait();
        return;
    }
    // Stopping comes before the signal, so a slot that starts the alarm again is not undone here.
    stop();
    emit timeout();
}
