#pragma once
// The byte line under a SerialLink: the real serial port, or a test double.

#include "failure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The line's settings; as made, the controller's: 9600 baud, no parity, 8 data
// bits, 1 stop bit.
struct LineSettings {
    qint32 baud = 9600;
    char parity = 'N'; // N, E, O, M or S
    int dataBits = 8;
    int stopBits = 1; // 1, 2, or 3 for one and a half
};

class SerialLine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialLine() override = default;

    // Opens the device; throws Failure saying whether the device is missing, in
    // use or not permitted.
    virtual void open(const QString& device, const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes all bytes in order; throws Failure when the line refuses them.
    virtual void write(const QByteArray& bytes) = 0;
    // Returns and removes everything the line has received.
    virtual QByteArray readAll() = 0;

signals:
    void readyRead();
    // The line went away under an open port (unplugged, other end closed). Raised
    // once per opening; the line is closed when it is raised.
    void lost(const QString& reason);
};

using LineFactory = std::function<std::unique_ptr<SerialLine>()>;

// The real line over QSerialPort.
std::unique_ptr<SerialLine> MakeSerialPortLine();

// The failure for a device the system refuses this user: why, as its owner,
// group and access bits show it, with what the system said (`system`).
Failure AccessRefusal(const QString& device, const QString& system = {});
