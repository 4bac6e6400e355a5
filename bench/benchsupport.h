#pragma once
// Small helpers the benchmarks share: the process's memory figures and a screen
// host that never switches.

#include "screenhost.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace Bench {

// One field of /proc/self/status, in kB ("VmRSS", "VmHWM"); -1 when not found.
inline long StatusKb(const char* field) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

inline double Mb(long kb) {
    return double(kb) / 1024.0;
}

// The benchmark program's one port map, handed to its hosts and links.
inline PortMap& Ports() {
    static PortMap ports;
    return ports;
}

// The console is the only screen here; a switch is never clicked.
class NoSwitches : public ScreenHost {
public:
    NoSwitches() : ScreenHost(Ports()) {}
    void switchTo(ScreenId, QWidget*) override {}
};

} // namespace Bench
