// The real line: a QSerialPort, set to the control's settings with no flow
// control. The modem lines (DTR, RTS, pinout signals) are neither set nor read:
// the controller needs none of them, and pseudo-terminals and some USB adapters
// refuse the calls.

#include "serialline.h"

#include "failure.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <QFile>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QSerialPort::Parity ParityOf(char parity) {
    switch (parity) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits StopBitsOf(int stopBits) {
    switch (stopBits) {
    case 2:
        return QSerialPort::TwoStop;
    case 3:
        return QSerialPort::OneAndHalfStop;
    default:
        return QSerialPort::OneStop;
    }
}

// What the system says of the device when Qt reports PermissionError. Qt uses that
// error for a device in use (a lock file or an exclusive opening held by another
// program), for a device without access rights, and for a lock it could not take
// on a device that is not there. The three are told apart by asking the system.
enum class Access { Missing, Denied, Allowed };

Access AccessTo(const QString& device) {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    if (::access(path.constData(), F_OK) != 0)
        return Access::Missing;
    return ::access(path.constData(), R_OK | W_OK) == 0 ? Access::Allowed : Access::Denied;
#else
    Q_UNUSED(device);
    return Access::Allowed; // on Windows a refused COM port is one held by another program
#endif
}

Failure DeviceFailure(Failure::Fault fault, const QString& device, const QString& system) {
    Failure::Facts facts;
    facts.device = device;
    facts.system = system;
    return Failure(fault, std::move(facts));
}

Failure OpenFailure(const QSerialPort& port, const QString& device) {
    using F = Failure::Fault;
    const QString system = port.errorString();
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return DeviceFailure(F::DeviceMissing, device, system);
    case QSerialPort::OpenError:
        return DeviceFailure(F::DeviceOpenedElsewhere, device, system);
    case QSerialPort::PermissionError:
        switch (AccessTo(device)) {
        case Access::Missing:
            return DeviceFailure(F::DeviceMissing, device, system);
        case Access::Allowed:
            return DeviceFailure(F::DeviceHeld, device, system);
        case Access::Denied:
            break;
        }
        return AccessRefusal(device, system);
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        return DeviceFailure(F::DeviceInputOutput, device, system);
    case QSerialPort::UnsupportedOperationError:
        return DeviceFailure(F::NotSerial, device, system);
    default:
        return DeviceFailure(F::CannotOpen, device, system);
    }
}

// Errors after which the line cannot go on; the others (an unsupported modem-line
// call, a time-out) leave it usable.
bool IsLoss(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
           error == QSerialPort::WriteError;
}

class QSerialPortLine final : public SerialLine {
public:
    static constexpr qint64 ReadBufferBytes = 64 * 1024;

    QSerialPortLine() {
        // Bounded, so a line far faster than the panel can log (a pseudo-terminal
        // flooded by its other end) is held back in the system, not in memory:
        // about 68 s of line at 9600 baud.
        m_port.setReadBufferSize(ReadBufferBytes);
        connect(&m_port, &QSerialPort::readyRead, this, &SerialLine::readyRead);
        connect(&m_port, &QSerialPort::errorOccurred, this, &QSerialPortLine::portError);
    }

    ~QSerialPortLine() override {
        m_port.disconnect(this);
        if (m_port.isOpen())
            m_port.close();
    }

    void open(const QString& device, const LineSettings& settings) override {
        if (m_port.isOpen())
            throw DeviceFailure(Failure::Fault::DeviceAlreadyOpen, m_port.portName(), {});
        // The lock and the opening go by the device itself, so that another name
        // of it (a symbolic link such as /dev/serial/by-id/...) finds it held;
        // the messages keep the name given.
        const QString itself = QFileInfo(device).canonicalFilePath();
        m_port.setPortName(itself.isEmpty() ? device : itself);
        m_opening = true;
        const bool opened = m_port.open(QIODevice::ReadWrite);
        m_opening = false;
        if (!opened)
            throw OpenFailure(m_port, device);
        const bool set = m_port.setBaudRate(settings.baud) &&
                         m_port.setParity(ParityOf(settings.parity)) &&
                         m_port.setDataBits(QSerialPort::DataBits(settings.dataBits)) &&
                         m_port.setStopBits(StopBitsOf(settings.stopBits)) &&
                         m_port.setFlowControl(QSerialPort::NoFlowControl);
        if (!set) {
            const QString reason = m_port.errorString();
            m_port.close();
            throw DeviceFailure(Failure::Fault::SettingsRefused, device, reason);
        }
        ++m_openings;
        m_lostRaised = false;
    }

    void close() override {
        ++m_openings; // a loss of the old opening is no longer news
        if (m_port.isOpen())
            m_port.close();
    }

    bool isOpen() const override { return m_port.isOpen(); }

    void write(const QByteArray& bytes) override {
        if (!m_port.isOpen())
            throw Failure(Failure::Fault::LineNotOpen, {});
        if (m_port.write(bytes) != bytes.size())
            throw DeviceFailure(Failure::Fault::NotSent, m_port.portName(), m_port.errorString());
        m_port.flush(); // hand the bytes to the system now, not at the next event
    }

    QByteArray readAll() override { return m_port.isOpen() ? m_port.readAll() : QByteArray(); }

private:
    // A loss closes the port at once: Qt keeps reporting the same error many
    // thousand times a second while the port stays open. The news goes out from
    // the event loop, outside QSerialPort's own handling, so a receiver may close,
    // reopen or delete the line.
    void portError(QSerialPort::SerialPortError error) {
        if (m_opening || !IsLoss(error) || !m_port.isOpen() || m_lostRaised)
            return;
        m_lostRaised = true;
        const QString reason = m_port.errorString();
        m_port.close();
        const unsigned opening = m_openings;
        QMetaObject::invokeMethod(
            this,
            [this, opening, reason] {
                if (opening == m_openings)
                    emit lost(reason);
            },
            Qt::QueuedConnection);
    }

    QSerialPort m_port;
    unsigned m_openings = 0;
    bool m_opening = false;
    bool m_lostRaised = false;
};

} // namespace

Failure AccessRefusal(const QString& device, const QString& system) {
    Failure::Facts facts;
    facts.device = device;
    facts.system = system;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(device).constData(), &info) == 0) {
        const auto readWrite = [&](mode_t read, mode_t write) {
            return (info.st_mode & read) != 0 && (info.st_mode & write) != 0;
        };
        facts.mode = QString::number(info.st_mode & 0777, 8).rightJustified(3, QLatin1Char('0'));
        if (readWrite(S_IRGRP, S_IWGRP)) {
            const group* owningGroup = ::getgrgid(info.st_gid);
            facts.access = Failure::Access::Group;
            facts.who = owningGroup ? QString::fromLocal8Bit(owningGroup->gr_name)
                                    : QString::number(info.st_gid);
        } else if (readWrite(S_IRUSR, S_IWUSR)) {
            const passwd* owner = ::getpwuid(info.st_uid);
            facts.access = Failure::Access::Owner;
            facts.who =
                owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(info.st_uid);
        } else {
            facts.access = Failure::Access::Nobody;
        }
    }
#endif
    return Failure(Failure::Fault::AccessRefused, std::move(facts));
}

std::unique_ptr<SerialLine> MakeSerialPortLine() {
    return std::make_unique<QSerialPortLine>();
}
