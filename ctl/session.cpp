/*
 * Turns an event-driven serial link into calls that block until something happens. Bytes come from
 * the link through bytesArrived(), go out by the received signal, and then reach m_watch, the
 * callback a running wait installs for one turn of its local event loop. A lost line is kept in
 * m_lost and wakes that loop with an empty array; the failure is thrown later, from send() or from
 * the wait itself.
 */
#include "session.h"

#include "failure.h"
#include "interrupt.h"
#include "latencytimer.h"
#include "portmap.h"
#include "portwords.h"
#include "receive.h"
#include "serialline.h"
#include "seriallink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSerialPortInfo>
#include <QTimer>
#include <utility>

#include <algorithm>
#include <chrono>

QList<PortEntry> ListPorts(const PortMap& map) {
    QList<PortEntry> ports;
    for (const auto& [number, device] : map.choices()) {
        PortEntry entry;
        entry.number = number;
        entry.device = device;
        const QSerialPortInfo info(device);
        entry.description = info.description();
        entry.manufacturer = info.manufacturer();
        entry.serialNumber = info.serialNumber();
        entry.latencyTimerMs = UsbLatencyTimerMs(device);
        ports.append(entry);
    }
    return ports;
}

QString DescribePorts(const PortMap& map) {
    return PortWords::DescribeChoices(map.seen());
}

Session::Session(const PortMap& ports, QObject* parent)
    : QObject(parent), m_link(std::make_unique<SerialLink>(ports, MakeSerialPortLine())) {
    ConfigurePort(*m_link);
    connect(m_link.get(), &SerialLink::received, this, &Session::bytesArrived);
    connect(m_link.get(), &SerialLink::failed, this, &Session::lineLost);
}

Session::~Session() = default;

void Session::openPort(int number) {
    // Only 1 to 32767 goes on to resolve(); 0 and 32768 are refused here.
    if (number <= 0 || number > 32767)
        throw m_link->ports().noSuchPort(number);
    const PortMap::OneLook look(m_link->ports());
    m_link->open(m_link->ports().resolve(number), LineSettings{});
    // Reached only when open() has not thrown, so a failed opening leaves the earlier name.
    m_device = m_link->device();
}

void Session::openDevice(const QString& device) {
    try {
        m_link->open({1, device, false, {}}, LineSettings{});
    } catch (const Failure& failure) {
        // The link names the port by a number; a device given by its path has
        // none, and the failure names the device already.
        throw failure.opening(0, device);
    }
    m_device = device;
}

QString Session::device() const {
    return m_device;
}

void Session::receiveEveryByte() {
    m_link->setRThreshold(1);
}

void Session::handOnWaiting() {
    // Must come before deliverReceive(): bytes read in by these events would otherwise stay behind
    // in the link.
    QCoreApplication::processEvents(); // bytes the system holds for the link
    m_link->deliverReceive();
}

void Session::send(const QByteArray& frame) {
    throwIfLost();
    m_link->output(frame);
    emit sent(frame);
}

void Session::bytesArrived(const QByteArray& bytes) {
    // An empty array tells m_watch that the line is lost, so an empty delivery must not get that
    // far.
    if (bytes.isEmpty())
        return;
    emit received(bytes);
    if (m_watch)
        m_watch(bytes);
}

void Session::lineLost(const Failure& failure) {
    // The link's failure names the port the panel's way; here the device the
    // command opened is named, with what the system said.
    Failure::Facts facts = failure.facts();
    facts.device = m_device;
    // Stored and not thrown, since an exception must not pass through Qt's signal delivery. It is
    // set before m_watch runs, because the watch tests m_lost first.
    m_lost = Failure(failure.fault(), std::move(facts));
    if (m_watch)
        m_watch({});
}

void Session::throwIfLost() const {
    if (m_lost)
        throw *m_lost;
}

std::optional<QByteArray> Session::awaitReply(const std::function<bool(const QByteArray&)>& accepts,
                                              int timeoutMs) {
    // The time-out becomes one fixed deadline, so pieces that are not accepted do not prolong the
    // wait.
    return waitUntil(accepts, QDeadlineTimer(timeoutMs, Qt::PreciseTimer));
}

std::optional<QByteArray> Session::waitUntil(const std::function<bool(const QByteArray&)>& accepts,
                                             const QDeadlineTimer& deadline) {
    throwIfLost();
    std::optional<QByteArray> reply;
    // A timer may fire before its time; the wait goes on until the deadline
    // has passed by the monotonic clock.
    while (!reply && !m_lost && !Interrupt::Requested() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        Interrupt::QuitOnRequest(loop);
        m_watch = [&](const QByteArray& bytes) {
            // On a loss `accepts` is not asked, so it never sees the empty array.
            if (m_lost || accepts(bytes)) {
                if (!m_lost)
                    reply = bytes;
                loop.quit();
            }
        };
        const qint64 leftNs = deadline.remainingTimeNSecs();
        // Rounded up to whole milliseconds: 1200000 ns left gives 2 ms, where rounding down would
        // wake too early and loop again.
        timer.start(std::chrono::milliseconds(std::max<qint64>(1, (leftNs + 999999) / 1000000)));
        loop.exec();
        // The callback refers to this turn's locals and must not outlive them.
        m_watch = nullptr;
    }
    // A loss wins even over a reply already stored.
    throwIfLost();
    return reply;
}

void Session::pauseUntil(const QDeadlineTimer& deadline) {
    waitUntil([](const QByteArray&) { return false; }, deadline);
}

void Session::runUntil(const std::function<bool()>& stopped) {
    while (!stopped() && !Interrupt::Requested()) {
        throwIfLost();
        QEventLoop loop;
        m_watch = [&](const QByteArray&) { loop.quit(); };
        Interrupt::QuitOnRequest(loop);
        // With the loop as its context, a shot still pending when an arrival ends the turn is
        // dropped along with the loop.
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        m_watch = nullptr;
    }
    throwIfLost();
}
