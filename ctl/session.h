#pragma once
// The tool's hold on one serial port, over the panel's serial link: the same
// settings, the same exclusive opening (a port the panel holds is refused here,
// and the other way round), the same numbering of ports. It sends frames, hands
// on what the controller sends as the link assembles it, waits for a reply with
// a time-out, and notices a hang-up. The subcommands build their frames with the
// link layer's builders; this is the only part of the tool that knows the link
// itself.

#include "failure.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PortMap;
class QDeadlineTimer;
class SerialLink;

// One serial port as the panel numbers it.
struct PortEntry {
    int number = 0;
    QString device;
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<int> latencyTimerMs;
};

// The ports as the panel numbers them now, in number order.
QList<PortEntry> ListPorts(const PortMap& map);
// The same as the panel describes them, one line each: "1: /dev/ttyUSB0, FT232R
// USB UART, FTDI, 序列号 A10K3J, USB 延迟定时器 16 ms"; "（未找到串口）" for none.
QString DescribePorts(const PortMap& map);

class Session : public QObject {
    Q_OBJECT
public:
    // `ports` numbers the ports; it outlives the session.
    explicit Session(const PortMap& ports, QObject* parent = nullptr);
    ~Session() override;

    // Opens port n as the panel numbers it, or a device by its path. Throws
    // Failure (Kind::Port) with its facts: no such port, in use, not permitted.
    void openPort(int number);
    void openDevice(const QString& device);
    QString device() const;

    // Hands on every byte as the link's rules allow, however few: a frame at
    // once, a piece that is no whole frame once the line has been quiet for
    // the link's piece gap (for a monitor, which must show the last bytes too).
    void receiveEveryByte();
    // Hands on now what the link still holds.
    void handOnWaiting();

    // Writes the frame; throws Failure (Kind::Port) when the port is closed or lost.
    void send(const QByteArray& frame);

    // Waits until what the controller sends passes `accepts`, or `timeoutMs`
    // passes; returns the bytes, or nothing on the time-out. Everything received
    // meanwhile is handed on by received() as well. Throws Failure (Kind::Port)
    // when the line is lost. A stop requested by a signal (see interrupt.h) ends
    // every wait at once, with nothing returned.
    std::optional<QByteArray> awaitReply(const std::function<bool(const QByteArray&)>& accepts,
                                         int timeoutMs);
    std::optional<QByteArray> waitUntil(const std::function<bool(const QByteArray&)>& accepts,
                                        const QDeadlineTimer& deadline);
    // Lets the time up to `deadline` pass, never less, handing on what arrives;
    // throws like awaitReply on a loss.
    void pauseUntil(const QDeadlineTimer& deadline);
    // Hands on what arrives until `stopped` says so (asked ten times a second and
    // after every arrival); throws like awaitReply on a loss.
    void runUntil(const std::function<bool()>& stopped);

signals:
    void sent(const QByteArray& frame);
    void received(const QByteArray& bytes);

private:
    void bytesArrived(const QByteArray& bytes);
    void lineLost(const Failure& failure);
    void throwIfLost() const;

    std::unique_ptr<SerialLink> m_link;
    QString m_device;
    std::optional<Failure> m_lost; // the loss of the line, once it happened
    std::function<void(const QByteArray&)> m_watch;
};
