#include "portmap.h"

#include <QMap>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace PortMap {
namespace {

QMap<int, QString>& Bindings() {
    static QMap<int, QString> bindings;
    return bindings;
}

// The system's own numbering, before bindings.
QMap<int, QString> SystemPorts() {
    QMap<int, QString> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
#ifdef Q_OS_WIN
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QSerialPortInfo& info : infos) {
        const QRegularExpressionMatch match = comName.match(info.portName());
        if (match.hasMatch())
            ports.insert(match.captured(1).toInt(), info.portName().toUpper());
    }
#else
    QStringList paths;
    for (const QSerialPortInfo& info : infos)
        paths << info.systemLocation();
    std::sort(paths.begin(), paths.end());
    paths.removeDuplicates();
    int n = 0;
    for (const QString& path : std::as_const(paths))
        ports.insert(++n, path);
#endif
    return ports;
}

} // namespace

QString DeviceFor(int n) {
    if (n <= 0)
        return {};
    const auto bound = Bindings().constFind(n);
    if (bound != Bindings().constEnd())
        return *bound;
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    return SystemPorts().value(n);
#endif
}

QList<QPair<int, QString>> Choices() {
    QMap<int, QString> all = SystemPorts();
    for (auto it = Bindings().constBegin(); it != Bindings().constEnd(); ++it)
        all.insert(it.key(), it.value());
    QList<QPair<int, QString>> choices;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        choices.append({it.key(), it.value()});
    return choices;
}

QString DescribeChoices() {
    const QList<QPair<int, QString>> choices = Choices();
    if (choices.isEmpty())
        return QStringLiteral("（未找到串口）");
    QStringList lines;
    for (const auto& [n, device] : choices)
        lines << QStringLiteral("%1 = %2").arg(n).arg(device);
    return lines.join(QLatin1Char('\n'));
}

void Bind(int n, const QString& device) {
    if (n > 0 && !device.isEmpty())
        Bindings().insert(n, device);
}

void Unbind(int n) {
    Bindings().remove(n);
}

} // namespace PortMap
