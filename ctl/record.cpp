#include "record.h"

#include "decode.h"

#include <QJsonArray>

namespace Ctl {

QString EndingName(Ending ending) {
    switch (ending) {
    case Ending::Usage:
        return QStringLiteral("usage");
    case Ending::File:
        return QStringLiteral("file");
    case Ending::PortAbsent:
        return QStringLiteral("port-absent");
    case Ending::PortDenied:
        return QStringLiteral("port-denied");
    case Ending::PortBusy:
        return QStringLiteral("port-busy");
    case Ending::LineLost:
        return QStringLiteral("line-lost");
    case Ending::NoReply:
        return QStringLiteral("no-reply");
    case Ending::BadReply:
        return QStringLiteral("bad-reply");
    case Ending::Interrupted:
        return QStringLiteral("interrupted");
    case Ending::Output:
        return QStringLiteral("output");
    }
    return {};
}

int ExitStatus(Ending ending, int signal) {
    switch (ending) {
    case Ending::Usage:
    case Ending::File:
        return BadUsage;
    case Ending::PortAbsent:
    case Ending::PortDenied:
        return PortUnusable;
    case Ending::PortBusy:
        return PortBusy;
    case Ending::LineLost:
        return LineLost;
    case Ending::NoReply:
    case Ending::BadReply:
        return ControllerFault;
    case Ending::Interrupted:
        return 128 + signal;
    case Ending::Output:
        return OutputFailed;
    }
    return ControllerFault;
}

Ending EndingOf(const Failure& failure, Phase phase) {
    using F = Failure::Fault;
    switch (failure.fault()) {
    case F::NoSuchPort:
    case F::DeviceMissing:
        return Ending::PortAbsent;
    case F::AccessRefused:
    case F::NotSerial:
    case F::SettingsRefused:
    case F::CannotOpen:
        return Ending::PortDenied;
    case F::DeviceHeld:
    case F::DeviceOpenedElsewhere:
    case F::DeviceAlreadyOpen:
    case F::PortAlreadyOpen:
        return Ending::PortBusy;
    case F::LineLost:
    case F::NotSent:
    case F::LineNotOpen:
    case F::PortNotOpen:
        return Ending::LineLost;
    case F::DeviceInputOutput:
        // At the opening the device is there but does not work; later the line
        // that worked went away.
        return phase == Phase::Line ? Ending::LineLost : Ending::PortDenied;
    default:
        break;
    }
    // A value refused (the command line's, the file's, a frame's), or words of
    // the tool's own: by where the command was.
    switch (phase) {
    case Phase::Arguments:
        return Ending::Usage;
    case Phase::File:
        return Ending::File;
    case Phase::Opening:
        return failure.kind() == Failure::Kind::Port ? Ending::PortDenied : Ending::Usage;
    case Phase::Line:
        return failure.kind() == Failure::Kind::Port ? Ending::LineLost : Ending::Usage;
    }
    return Ending::Usage;
}

QJsonObject ErrorJson(Ending ending, int exitStatus, const QString& message, const QString& reason,
                      const Record& record) {
    QJsonValue step;
    if (record.step) {
        const Step& s = *record.step;
        step =
            QJsonObject{{QStringLiteral("command"), s.command},
                        {QStringLiteral("what"), s.what},
                        {QStringLiteral("motor"), s.motor > 0 ? QJsonValue(s.motor) : QJsonValue()},
                        {QStringLiteral("hex"), HexOf(s.bytes)},
                        {QStringLiteral("sent"), s.sent}};
    }
    QJsonValue motorsDone;
    if (record.download) {
        QJsonArray motors;
        for (const int motor : record.motorsDone)
            motors.append(motor);
        motorsDone = motors;
    }
    QJsonObject error{
        {QStringLiteral("kind"), EndingName(ending)},
        {QStringLiteral("exit_status"), exitStatus},
        {QStringLiteral("message"), message},
        {QStringLiteral("reason"), reason.isEmpty() ? QJsonValue() : QJsonValue(reason)},
        {QStringLiteral("step"), step},
        {QStringLiteral("frames_sent"), record.sent},
        {QStringLiteral("frames_planned"),
         record.planned > 0 ? QJsonValue(record.planned) : QJsonValue()},
        {QStringLiteral("motors_done"), motorsDone},
    };
    if (record.logged)
        error.insert(QStringLiteral("frames_logged"), *record.logged);
    return {{QStringLiteral("error"), error}};
}

} // namespace Ctl
