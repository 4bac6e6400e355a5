/*
 * Uses the last component of the device path as a folder name under sysfsDevices and parses the
 * latency_timer file there.
 */
#include "latencytimer.h"

#include <QFile>
#include <QFileInfo>

std::optional<int> UsbLatencyTimerMs(const QString& device, const QString& sysfsDevices) {
#ifdef Q_OS_LINUX
    const QString name = QFileInfo(device).fileName();
    if (name.isEmpty())
        return std::nullopt;
    QFile file(sysfsDevices + QLatin1Char('/') + name + QStringLiteral("/latency_timer"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    // An empty or non-numeric text leaves ok false and so gives no value.
    const int ms = QString::fromLatin1(file.read(16)).trimmed().toInt(&ok);
    if (!ok || ms < 0)
        return std::nullopt;
    return ms;
#else
    Q_UNUSED(device);
    Q_UNUSED(sysfsDevices);
    return std::nullopt;
#endif
}
