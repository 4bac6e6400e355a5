#pragma once
// Time for the units that wait on it. A unit reads the time from a Clock and
// waits on an Alarm of that clock; the program's clock is the steady one, and a
// test hands in a clock it moves by hand, so that it can show that nothing
// happens before a wait is over without sleeping.

#include <QObject>
#include <QTimer>
#include <optional>

class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Milliseconds since some fixed point; never going back.
    virtual qint64 nowMs() const = 0;
    // True when time passes by itself (alarms wait on a timer); false for a
    // clock that moves only when told to (alarms go off as it moves).
    virtual bool passesByItself() const = 0;

signals:
    // The time has moved on (only a clock that is moved by hand says so).
    void moved();
};

// The system's monotonic clock.
class SteadyClock final : public Clock {
    Q_OBJECT
public:
    using Clock::Clock;
    qint64 nowMs() const override;
    bool passesByItself() const override { return true; }
};

// A clock that stands still until it is moved: for tests and benchmarks.
class ManualClock final : public Clock {
    Q_OBJECT
public:
    using Clock::Clock;
    qint64 nowMs() const override { return m_now; }
    bool passesByItself() const override { return false; }

    // Moves the time on by `ms`, one millisecond at a time, so that alarms go
    // off in the order of their times.
    void advance(qint64 ms);
    // Moves the time on to `ms` (never back).
    void advanceTo(qint64 ms) { advance(ms - m_now); }

private:
    qint64 m_now = 0;
};

// A single-shot alarm on a clock: it goes off once the clock has reached its
// time, never earlier, however early a system timer fires.
class Alarm : public QObject {
    Q_OBJECT
public:
    explicit Alarm(Clock& clock, QObject* parent = nullptr);

    // The clock the alarm runs on from now on; a running alarm keeps its time
    // in milliseconds from now.
    void setClock(Clock& clock);
    Clock& clock() const { return *m_clock; }

    // Goes off `ms` from now (a running alarm starts over).
    void start(qint64 ms) { startAt(m_clock->nowMs() + ms); }
    // Goes off when the clock reads `dueMs`.
    void startAt(qint64 dueMs);
    void stop();
    bool isActive() const { return m_due.has_value(); }

signals:
    void timeout();

private:
    void wait();
    void check();

    Clock* m_clock;
    QTimer m_timer;
    std::optional<qint64> m_due;
    QMetaObject::Connection m_moved;
};
