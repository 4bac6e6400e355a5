/*
 * Plays a serial device in memory: write() collects what is sent, arrive() queues bytes and emits
 * readyRead, and readAll() hands them over once. open() and write() throw when a test has set a
 * failure or the line is in the wrong state. FakeLineFactory makes such lines and watches them
 * through QPointers, while receive() sees to it that the link raises its event.
 */
#include "fakeline.h"

#include "frames.h"

#include <QElapsedTimer>
#include <QTest>
#include <utility>

void FakeLine::open(const QString& device, const LineSettings& settings) {
    // The attempt is recorded before either throw, so a failed open still counts and shows its
    // device.
    ++m_openCount;
    m_device = device;
    m_settings = settings;
    if (m_openFailure)
        throw *m_openFailure;
    if (m_open)
        throw Failure(Failure::Kind::Port, QStringLiteral("设备 %1 已被打开。").arg(device));
    m_open = true;
}

void FakeLine::close() {
    m_open = false;
    m_pending.clear();
}

namespace {

// Milliseconds since the first write any test line logged.
qint64 SinceStart() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

void FakeLine::write(const QByteArray& bytes) {
    if (!m_open) {
        ++m_closedWrites;
        throw Failure(Failure::Kind::Port, QStringLiteral("线路未打开，无法发送。"));
    }
    if (m_writeFailure)
        throw *m_writeFailure;
    m_writes.append(bytes);
    if (m_log) {
        m_log->frames.append(bytes);
        m_log->atMs.append(std::uint32_t(SinceStart()));
    }
}

QByteArray FakeLine::readAll() {
    return std::exchange(m_pending, QByteArray());
}

void FakeLine::arrive(const QByteArray& bytes) {
    m_pending += bytes;
    emit readyRead();
}

void FakeLine::hangUp(const QString& reason) {
    if (!m_open)
        return;
    // Closing first means a handler of lost finds the line closed, and a second hangUp() does
    // nothing.
    close();
    emit lost(reason);
}

QByteArray FakeLine::written() const {
    QByteArray all;
    for (const QByteArray& bytes : m_writes)
        all += bytes;
    return all;
}

LineFactory FakeLineFactory::factory() {
    return [this]() -> std::unique_ptr<SerialLine> {
        auto line = std::make_unique<FakeLine>();
        if (openFailure)
            line->failOpenWith(*openFailure);
        // Keeps just a QPointer; ownership leaves with the returned pointer.
        made.emplace_back(line.get());
        return line;
    };
}

FakeLine* FakeLineFactory::last() const {
    FakeLine* line = made.empty() ? nullptr : made.back().data();
    if (!line)
        QTest::qFail("no test line is alive", __FILE__, __LINE__);
    return line;
}

void receive(SerialLink& comm, FakeLine& line, const QByteArray& bytes) {
    // A whole frame is raised on arrival; anything else is raised here, in place
    // of the timer's wait.
    int raised = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&comm, &SerialLink::received, &comm, [&raised] { ++raised; });
    line.arrive(bytes);
    // The lambda refers to the local counter, so it must be disconnected before this function
    // returns.
    QObject::disconnect(counting);
    if (raised == 0)
        comm.deliverReceive();
}
