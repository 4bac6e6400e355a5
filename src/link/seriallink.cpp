/*
 * Collects the bytes a serial line delivers and passes them on in pieces that keep ten-byte frames
 * together where it can. Arriving bytes go from lineReadyRead into m_waiting; scheduleReceive then
 * either delivers them or starts a timer, and both timers end in deliverReceive, which emits
 * received(). Number, device and settings must be set before setPortOpen(true), which uses them to
 * open the line. Whether the port is open is asked of the line itself, while m_port.line also
 * remembers that an open line was lost, which decides what output() throws.
 */
#include "seriallink.h"

#include "failure.h"
#include "latencytimer.h"
#include "portmap.h"
#include "protocol.h"

#include <QMetaObject>
#include <QStringList>
#include <utility>

namespace {

Failure PortFailure(Failure::Fault fault, int port = 0) {
    Failure::Facts facts;
    facts.port = port;
    return Failure(fault, std::move(facts));
}

// "9600,N,8,1": baud, parity (N, E, O, M, S), data bits (5 to 8), stop bits
// (1, 1.5 or 2). Blanks around the parts are allowed; case does not matter.
LineSettings ParseSettings(const QString& text) {
    Failure::Facts facts;
    facts.text = text;
    // Built up front so that every refusal below carries the whole text as given, not just the
    // part that failed.
    const Failure bad(Failure::Fault::BadSettings, std::move(facts));
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        throw bad;
    LineSettings settings;
    bool ok = false;
    const uint baud = parts[0].trimmed().toUInt(&ok);
    // The range check comes before the cast to qint32, so the value always fits.
    if (!ok || baud == 0 || baud > 4000000)
        throw bad;
    settings.baud = qint32(baud);
    const QString parity = parts[1].trimmed().toUpper();
    // The length test is needed because contains() looks for a substring: an empty part or "NE"
    // would pass without it.
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity))
        throw bad;
    settings.parity = parity.at(0).toLatin1();
    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8)
        throw bad;
    settings.dataBits = dataBits;
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        settings.stopBits = 1;
    else if (stop == QLatin1String("1.5"))
        settings.stopBits = 3;
    else if (stop == QLatin1String("2"))
        settings.stopBits = 2;
    else
        throw bad;
    return settings;
}

// Where the waiting bytes stand: whole (whole frames, or bytes after them that
// cannot start a frame), one frame's head with its tail still coming, whole
// frames and the head of one more, or other bytes.
enum class Waiting { Whole, FrameHead, FramesAndHead, Other };

// Steps over whole frames from the front, then judges the rest by its first one or two bytes.
// Thirteen bytes made of a frame and FF AA 01 leave at = 10 with three bytes over, so they are
// FramesAndHead; a frame followed by 01 02 is Whole. Empty input is Whole too.
Waiting Classify(const QByteArray& bytes) {
    constexpr char Lead = char(Protocol::Lead0);
    constexpr char Second = char(Protocol::Lead1);
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (size - at >= SerialLink::FrameLength && bytes[at] == Lead && bytes[at + 1] == Second)
        at += SerialLink::FrameLength;
    if (at == size)
        return Waiting::Whole;
    // A single byte left over is tested alone, since reading at + 1 would then run past the end.
    const bool head = bytes[at] == Lead && (size - at == 1 || bytes[at + 1] == Second);
    if (head)
        return at == 0 ? Waiting::FrameHead : Waiting::FramesAndHead;
    return at > 0 ? Waiting::Whole : Waiting::Other;
}

} // namespace

SerialLink::SerialLink(const PortMap& ports, std::unique_ptr<SerialLine> line, QObject* parent)
    : QObject(parent), m_ports(ports), m_line(line ? std::move(line) : MakeSerialPortLine()) {
    connect(&m_quiet, &Alarm::timeout, this, &SerialLink::deliverReceive);
    connect(&m_hold, &Alarm::timeout, this, &SerialLink::deliverReceive);
    connect(m_line.get(), &SerialLine::readyRead, this, &SerialLink::lineReadyRead);
    connect(m_line.get(), &SerialLine::lost, this, &SerialLink::lineLost);
}

void SerialLink::setClock(Clock& clock) {
    m_quiet.setClock(clock);
    m_hold.setClock(clock);
}

SerialLink::~SerialLink() {
    // Disconnected before closing, so that no signal raised by the close reaches a link that is
    // being destroyed.
    m_line->disconnect(this);
    if (m_line->isOpen())
        m_line->close();
}

void SerialLink::checkPortClosed() const {
    if (portOpen())
        throw PortFailure(Failure::Fault::PortNumberFixed);
}

void SerialLink::setCommPort(std::int16_t n) {
    checkPortClosed();
    if (n <= 0)
        throw m_ports.noSuchPort(n);
    m_port.number = n;
    m_port.device.clear();
    m_port.serialNumber.clear();
}

void SerialLink::setCommPort(std::int16_t n, const QString& device) {
    // Must come first: it clears the device, and it throws before anything changes if the port is
    // open or the number is not positive.
    setCommPort(n);
    m_port.device = device;
}

QString SerialLink::deviceToOpen() const {
    const QString device =
        m_port.device.isEmpty() ? m_ports.deviceFor(m_port.number) : m_port.device;
    if (device.isEmpty())
        throw m_ports.noSuchPort(m_port.number);
    return device;
}

void SerialLink::setSettings(const QString& settings) {
    // Parsed before either member is assigned, so a refused text leaves the old settings and their
    // text in place.
    m_settings = ParseSettings(settings);
    m_settingsText = settings;
}

void SerialLink::setSettings(const LineSettings& settings) {
    m_settings = settings;
    const QString stop =
        settings.stopBits == 3 ? QStringLiteral("1.5") : QString::number(settings.stopBits);
    m_settingsText = QStringLiteral("%1,%2,%3,%4")
                         .arg(settings.baud)
                         .arg(QLatin1Char(settings.parity))
                         .arg(settings.dataBits)
                         .arg(stop);
}

void SerialLink::open(const PortState& state, const LineSettings& settings) {
    if (portOpen())
        throw PortFailure(Failure::Fault::PortAlreadyOpen, m_port.number);
    setCommPort(state.number, state.device);
    // Set after setCommPort, which clears the serial number.
    m_port.serialNumber = state.serialNumber;
    setSettings(settings);
    setPortOpen(true);
}

void SerialLink::setPortOpen(bool open) {
    if (!open) {
        stopReceiveTimers();
        m_waiting.clear();
        // Only Open becomes Closed; Lost stays, so a later send still reports the loss. It is
        // changed before the line closes, so lineLost ignores a loss raised by that close.
        if (m_port.line == PortState::Line::Open)
            m_port.line = PortState::Line::Closed;
        m_latencyMs.reset();
        if (m_line->isOpen())
            m_line->close();
        return;
    }
    if (portOpen())
        throw PortFailure(Failure::Fault::PortAlreadyOpen, m_port.number);
    const QString device = deviceToOpen();
    try {
        m_line->open(device, m_settings);
    } catch (const Failure& failure) {
        // A device that is gone is named among the ports there are.
        if (failure.fault() == Failure::Fault::DeviceMissing)
            throw failure.opening(m_port.number, device).withPorts(m_ports.seen());
        throw failure.opening(m_port.number, device);
    }
    // Reached only when the line opened; after a failed opening m_port.line keeps its earlier
    // value. Everything is set before opened() is emitted, so its receivers find the link ready to
    // use.
    stopReceiveTimers();
    m_waiting.clear();
    m_lineDevice = device;
    m_port.line = PortState::Line::Open;
    m_latencyMs = UsbLatencyTimerMs(device);
    emit opened(state());
}

PortState SerialLink::state() const {
    PortState state = m_port;
    if (m_port.line != PortState::Line::Closed)
        state.device = m_lineDevice;
    return state;
}

bool SerialLink::portOpen() const {
    // A lost line is closed, so it counts as not open here and the port can be opened again.
    return m_line->isOpen();
}

void SerialLink::output(const QByteArray& bytes) {
    if (!portOpen()) {
        if (m_port.line != PortState::Line::Lost)
            throw PortFailure(Failure::Fault::PortNotOpen);
        Failure::Facts facts;
        facts.port = m_port.number;
        facts.device = m_lineDevice;
        facts.sending = true;
        throw Failure(Failure::Fault::LineLost, std::move(facts));
    }
    m_line->write(bytes);
}

void SerialLink::deliverReceive() {
    if (!thresholdMet())
        return;
    // Both timers stop, or a hold left running would cut short the wait of the next bytes.
    stopReceiveTimers();
    // m_waiting is emptied before the receivers run, so they see a count of zero and cannot be
    // handed the same bytes twice.
    emit received(std::exchange(m_waiting, QByteArray()));
}

bool SerialLink::thresholdMet() const {
    // A threshold of zero or less is never met, so received() is then not emitted.
    return m_rThreshold > 0 && m_waiting.size() >= m_rThreshold;
}

void SerialLink::stopReceiveTimers() {
    m_quiet.stop();
    m_hold.stop();
}

void SerialLink::lineReadyRead() {
    const QByteArray bytes = m_line->readAll();
    if (bytes.isEmpty())
        return;
    m_waiting += bytes;
    // Stopping it lets scheduleReceive start a full gap again. m_hold is left alone, as its limit
    // must not move with each piece.
    m_quiet.stop(); // the line is not quiet: the gap counts from now
    scheduleReceive();
}

void SerialLink::scheduleReceive() {
    if (!thresholdMet())
        return;
    if (m_waiting.size() > MaxWaitingBytes) {
        deliverReceive();
        return;
    }
    // If a frame comes as eight bytes and then two, the first piece is FrameHead and starts the 50
    // ms gap; the second makes it Whole and it is delivered at once.
    switch (Classify(m_waiting)) {
    case Waiting::Whole:
        deliverReceive();
        return;
    case Waiting::FrameHead:
        // Its tail is on the way: the frame's length bounds the wait.
        break;
    case Waiting::FramesAndHead: // a stream of frames that never ends on a boundary
    case Waiting::Other:
        // Started only when idle: noise arriving every 20 ms keeps restarting the gap, but the
        // hold still expires after 100 ms.
        if (!m_hold.isActive())
            m_hold.start(MaxHoldMs);
        break;
    }
    if (!m_quiet.isActive())
        m_quiet.start(PieceGapMs);
}

void SerialLink::lineLost(const QString& reason) {
    if (m_port.line != PortState::Line::Open)
        return; // closed already; the loss is no news
    // Set before the line is closed and the signals go out, so a repeated loss returns above and
    // state() already reads Lost with the device that was opened.
    m_port.line = PortState::Line::Lost;
    stopReceiveTimers();
    m_waiting.clear();
    if (m_line->isOpen())
        m_line->close();
    emit lost(state());
    Failure::Facts facts;
    facts.port = m_port.number;
    facts.device = m_lineDevice;
    facts.system = reason;
    emit failed(Failure(Failure::Fault::LineLost, std::move(facts)));
}
