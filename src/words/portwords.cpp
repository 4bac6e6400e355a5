/*
 * Builds the operator's text for serial ports: DescribeChoices joins the lines that DescribePort
 * makes one by one.
 */
#include "portwords.h"

#include "words.h"

#include <QStringList>

namespace PortWords {

namespace {
struct PortListWords {
    Q_DECLARE_TR_FUNCTIONS(PortListWords)
};
} // namespace

QString DescribePort(const SeenPort& port) {
    // What the system and the adapter say of themselves is shown, never obeyed.
    QStringList parts{Failure::escaped(port.device)};
    // Blank fields are skipped, so no empty item stands between two commas.
    for (const QString& part : {port.description, port.manufacturer})
        if (!part.trimmed().isEmpty())
            parts << Failure::escaped(part.trimmed());
    if (!port.serialNumber.trimmed().isEmpty())
        parts << PortListWords::tr("序列号 %1").arg(Failure::escaped(port.serialNumber.trimmed()));
    // Presence is tested, not the value: a timer of 0 ms is still shown.
    if (port.latencyMs)
        parts << PortListWords::tr("USB 延迟定时器 %1 ms").arg(*port.latencyMs);
    // The parts go in last, so a %1 inside a device's own text stays as it is.
    return QStringLiteral("%1: %2").arg(port.number).arg(parts.join(QStringLiteral(", ")));
}

QString DescribeChoices(const QList<SeenPort>& ports) {
    if (ports.isEmpty())
        return PortListWords::tr("（未找到串口）");
    QStringList lines;
    for (const SeenPort& port : ports)
        lines << DescribePort(port);
    return lines.join(QLatin1Char('\n'));
}

} // namespace PortWords
