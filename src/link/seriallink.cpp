/*
 * Opens a serial line by port number, sends bytes over it and gathers what arrives until it makes
 * a sensible unit to hand over. Arriving bytes go from lineReadyRead into m_waiting;
 * scheduleReceive sorts them with Classify and either calls deliverReceive at once or leaves that
 * to one of two timers. The port number can change only while the port is closed, and new settings
 * count from the next opening. A loss closes the port, drops the waiting bytes and leaves the
 * device name behind for later error texts.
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

Failure PortFailure(const QString& message) {
    return Failure(Failure::Kind::Port, message);
}

QString NoSuchPortText(int n) {
    return PortMap::NoSuchPortText(n);
}

// The line went away under an open port (an adapter unplugged, a cable pulled:
// the system reports an input/output error). `what` adds what could not be done.
QString LostText(int n, const QString& device, const QString& what) {
    return QStringLiteral("串口 %1（%2）的连接已断开（设备可能已拔出或连线已松脱），端口已关闭%3。"
                          "请检查连线，然后在控制台“本站串口号为:”旁按“确 定”重新打开；"
                          "在其他界面按“返 回”回到控制台时也会重新打开。")
        .arg(n)
        .arg(Failure::escaped(device), what);
}

// What a loss means for the machine: the panel can no longer stop anything.
QString MayStillRunText() {
    return QStringLiteral("\n断线前正在运行的电机可能仍在运行，面板现在无法让它们停下。"
                          "重新打开串口后，请先在控制台按“全部停止”。");
}

// "9600,N,8,1": baud, parity (N, E, O, M, S), data bits (5 to 8), stop bits
// (1, 1.5 or 2). Blanks around the parts are allowed; case does not matter.
LineSettings ParseSettings(const QString& text) {
    // Built before any check, so whichever part is wrong, the operator sees the whole text and the
    // full format.
    const Failure bad = PortFailure(
        QStringLiteral("串口参数“%1”无法识别。应写成“波特率,校验,数据位,停止位”，例如“9600,N,8,1”"
                       "（校验 N、E、O、M 或 S，数据位 5～8，停止位 1、1.5 或 2）。")
            .arg(Failure::quoted(text)));
    const QStringList parts = text.split(QLatin1Char(','));
    // split keeps empty parts, so "9600,N,8" gives three and "9600,N,8,1," gives five; both are
    // refused.
    if (parts.size() != 4)
        throw bad;
    LineSettings settings;
    bool ok = false;
    const uint baud = parts[0].trimmed().toUInt(&ok);
    // The upper limit also keeps the cast to qint32 below lossless.
    if (!ok || baud == 0 || baud > 4000000)
        throw bad;
    settings.baud = qint32(baud);
    const QString parity = parts[1].trimmed().toUpper();
    // The length test has to stand beside contains, which looks for a substring and would accept
    // "NE" or an empty part.
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity))
        throw bad;
    settings.parity = parity.at(0).toLatin1();
    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8)
        throw bad;
    settings.dataBits = dataBits;
    const QString stop = parts[3].trimmed();
    // stopBits holds a code rather than a count: 3 means one and a half.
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

// Steps over whole frames, then judges only what follows them. With 13 bytes, a frame and then FF
// AA 01, `at` stops at 10 and the result is FramesAndHead; had byte 10 been 00, it would be Whole.
Waiting Classify(const QByteArray& bytes) {
    constexpr char Lead = char(Protocol::Lead0);
    constexpr char Second = char(Protocol::Lead1);
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (size - at >= SerialLink::FrameLength && bytes[at] == Lead && bytes[at + 1] == Second)
        at += SerialLink::FrameLength;
    if (at == size)
        return Waiting::Whole;
    // At least one byte is left here. A lone FF counts as a head, and testing for that first keeps
    // bytes[at + 1] inside the array.
    const bool head = bytes[at] == Lead && (size - at == 1 || bytes[at + 1] == Second);
    if (head)
        return at == 0 ? Waiting::FrameHead : Waiting::FramesAndHead;
    return at > 0 ? Waiting::Whole : Waiting::Other;
}

} // namespace

// A null line is replaced by a real serial port. Both timers end in deliverReceive, so it makes no
// difference to the receiver which one expires.
SerialLink::SerialLink(std::unique_ptr<SerialLine> line, QObject* parent)
    : QObject(parent), m_line(line ? std::move(line) : MakeSerialPortLine()) {
    m_quiet.setSingleShot(true);
    m_quiet.setTimerType(Qt::PreciseTimer);
    m_quiet.setInterval(PieceGapMs);
    m_hold.setSingleShot(true);
    m_hold.setTimerType(Qt::PreciseTimer);
    m_hold.setInterval(MaxHoldMs);
    connect(&m_quiet, &QTimer::timeout, this, &SerialLink::deliverReceive);
    connect(&m_hold, &QTimer::timeout, this, &SerialLink::deliverReceive);
    connect(m_line.get(), &SerialLine::readyRead, this, &SerialLink::lineReadyRead);
    connect(m_line.get(), &SerialLine::lost, this, &SerialLink::lineLost);
}

SerialLink::~SerialLink() {
    // Disconnected before closing, so that nothing the line signals while it closes reaches an
    // object being destroyed.
    m_line->disconnect(this);
    if (m_line->isOpen())
        m_line->close();
}

void SerialLink::checkPortClosed() const {
    if (portOpen())
        throw PortFailure(QStringLiteral("串口已打开，不能更改端口号。"));
}

void SerialLink::setCommPort(std::int16_t n) {
    checkPortClosed();
    if (n <= 0)
        throw PortFailure(NoSuchPortText(n));
    m_commPort = n;
    // The kept device belonged to the previous number and must not be opened under the new one.
    m_chosenDevice.clear();
}

void SerialLink::setCommPort(std::int16_t n, const QString& device) {
    // Must come before the assignment, since this call clears m_chosenDevice; it also makes the
    // checks on the port and the number.
    setCommPort(n);
    m_chosenDevice = device;
}

QString SerialLink::resolveDevice() {
    m_chosenDevice = deviceToOpen();
    return m_chosenDevice;
}

QString SerialLink::deviceToOpen() const {
    // A device already kept wins over a new lookup, until setCommPort clears it.
    const QString device =
        m_chosenDevice.isEmpty() ? PortMap::DeviceFor(m_commPort) : m_chosenDevice;
    if (device.isEmpty())
        throw PortFailure(NoSuchPortText(m_commPort));
    return device;
}

void SerialLink::setSettings(const QString& settings) {
    // Parsed first: if this throws, the old settings and their text both stay in force.
    m_settings = ParseSettings(settings);
    m_settingsText = settings;
}

void SerialLink::setPortOpen(bool open) {
    if (!open) {
        stopReceiveTimers();
        m_waiting.clear();
        // Emptied before the line is closed, so that a loss signalled during the closing is
        // ignored by lineLost. m_lostDevice is left alone: closing after a loss does not change
        // what output reports.
        m_device.clear();
        m_latencyMs.reset();
        if (m_line->isOpen())
            m_line->close();
        return;
    }
    if (portOpen())
        throw PortFailure(QStringLiteral("串口 %1 已经打开。").arg(m_commPort));
    const QString device = deviceToOpen();
    try {
        // The members below change only after this succeeds. A failed opening keeps its kind,
        // gains the port number and device in its text, and leaves m_lostDevice set.
        m_line->open(device, m_settings);
    } catch (const Failure& failure) {
        throw Failure(failure.kind(), QStringLiteral("串口 %1（%2）：%3")
                                          .arg(m_commPort)
                                          .arg(Failure::escaped(device), failure.message()));
    }
    stopReceiveTimers();
    m_waiting.clear();
    m_device = device;
    m_latencyMs = UsbLatencyTimerMs(device);
    m_lostDevice.clear();
}

bool SerialLink::portOpen() const {
    return m_line->isOpen();
}

void SerialLink::output(const QByteArray& bytes) {
    if (!portOpen())
        throw PortFailure(
            m_lostDevice.isEmpty()
                ? QStringLiteral("串口未打开，无法发送。请在控制台“本站串口号为:”处输入串口号"
                                 "并按“确 定”打开串口。")
                : LostText(m_commPort, m_lostDevice, QStringLiteral("，无法发送")));
    m_line->write(bytes);
}

void SerialLink::deliverReceive() {
    if (!thresholdMet())
        return;
    stopReceiveTimers();
    // The buffer is emptied before the signal goes out, so a receiver that closes the port or asks
    // for inBufferCount finds no bytes that it has already been given.
    emit received(std::exchange(m_waiting, QByteArray()));
}

bool SerialLink::thresholdMet() const {
    // A threshold of 0, the initial value, means that nothing is handed over.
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
    switch (Classify(m_waiting)) {
    case Waiting::Whole:
        deliverReceive();
        return;
    case Waiting::FrameHead:
        // Its tail is on the way: the frame's length bounds the wait.
        break;
    case Waiting::FramesAndHead: // a stream of frames that never ends on a boundary
    case Waiting::Other:
        // Started once and not restarted by later bytes, unlike m_quiet. With noise arriving every
        // 40 ms the 50 ms pause never comes, yet m_hold still expires 100 ms after it was started.
        if (!m_hold.isActive())
            m_hold.start();
        break;
    }
    if (!m_quiet.isActive())
        m_quiet.start();
}

void SerialLink::lineLost(const QString& reason) {
    if (m_device.isEmpty())
        return; // closed already; the loss is no news
    // Cleared before the line is closed, so a second loss signal stops at the test above and the
    // operator is told once. The signal comes last, when the port is closed and the buffer empty,
    // so a receiver may act on the link straight away.
    const QString device = std::exchange(m_device, QString());
    m_lostDevice = device;
    stopReceiveTimers();
    m_waiting.clear();
    if (m_line->isOpen())
        m_line->close();
    emit failed(LostText(m_commPort, device, QString()) + MayStillRunText() +
                (reason.isEmpty()
                     ? QString()
                     : QStringLiteral("（系统信息：%1）").arg(Failure::escaped(reason))));
}
