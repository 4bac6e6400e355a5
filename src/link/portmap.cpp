#include "portmap.h"

#include "latencytimer.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace PortMap {
namespace {

QMap<int, PortInfo>& Bindings() {
    static QMap<int, PortInfo> bindings;
    return bindings;
}

int KindRank(const QString& device) {
    const QString name = QFileInfo(device).fileName();
    static const QRegularExpression builtIn(QStringLiteral("^ttyS[0-9]+$"));
    static const QRegularExpression usb(QStringLiteral("^ttyUSB[0-9]+$"));
    static const QRegularExpression acm(QStringLiteral("^ttyACM[0-9]+$"));
    if (builtIn.match(name).hasMatch())
        return 0;
    if (usb.match(name).hasMatch())
        return 1;
    if (acm.match(name).hasMatch())
        return 2;
    return 3;
}

PortLister& Lister() {
    static PortLister lister;
    return lister;
}

// The one look of the operation under way (OneLook), once it was made.
struct Look {
    int operations = 0;
    std::optional<QList<PortInfo>> ports;
};
Look& CurrentLook() {
    static Look look;
    return look;
}

QList<PortInfo> ListSystemPorts() {
    if (Lister())
        return Lister()();
    QList<PortInfo> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
#ifdef Q_OS_WIN
        const QString device = info.portName();
#else
        const QString device = info.systemLocation();
#endif
        ports.append({device, info.description(), info.manufacturer(), info.serialNumber()});
    }
    return ports;
}

QList<PortInfo> SystemPorts() {
    Look& look = CurrentLook();
    if (look.operations == 0)
        return ListSystemPorts();
    if (!look.ports)
        look.ports = ListSystemPorts();
    return *look.ports;
}

// The system's numbering with the bindings over it.
QMap<int, PortInfo> AllPorts() {
    QMap<int, PortInfo> all;
    for (const auto& [n, port] : Number(SystemPorts()))
        all.insert(n, port);
    for (auto it = Bindings().constBegin(); it != Bindings().constEnd(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

} // namespace

bool NaturalLess(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros do not make a number larger.
            qsizetype si = i;
            qsizetype sj = j;
            while (si + 1 < ei && a[si] == QLatin1Char('0'))
                ++si;
            while (sj + 1 < ej && b[sj] == QLatin1Char('0'))
                ++sj;
            const qsizetype li = ei - si;
            const qsizetype lj = ej - sj;
            if (li != lj)
                return li < lj;
            const int order = a.mid(si, li).compare(b.mid(sj, lj));
            if (order != 0)
                return order < 0;
            if (ei - i != ej - j) // "07" after "7", so the order is total
                return ei - i < ej - j;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

bool ComesBefore(const QString& a, const QString& b) {
    const int ka = KindRank(a);
    const int kb = KindRank(b);
    if (ka != kb)
        return ka < kb;
    const QString na = QFileInfo(a).fileName();
    const QString nb = QFileInfo(b).fileName();
    if (na != nb)
        return NaturalLess(na, nb);
    return NaturalLess(a, b);
}

QList<QPair<int, PortInfo>> Number(QList<PortInfo> ports) {
    QList<QPair<int, PortInfo>> numbered;
#ifdef Q_OS_WIN
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (PortInfo& port : ports) {
        const QRegularExpressionMatch match = comName.match(port.device);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const int n = match.captured(1).toInt(&ok);
        if (ok && std::none_of(numbered.begin(), numbered.end(),
                               [n](const auto& entry) { return entry.first == n; })) {
            port.device = port.device.toUpper();
            numbered.append({n, port});
        }
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
#else
    std::stable_sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
        return ComesBefore(a.device, b.device);
    });
    int n = 0;
    for (const PortInfo& port : std::as_const(ports)) {
        if (!numbered.isEmpty() && numbered.last().second.device == port.device)
            continue;
        numbered.append({++n, port});
    }
#endif
    return numbered;
}

QList<PortInfo> ListedPorts() {
    return SystemPorts();
}

QString DeviceFor(int n) {
    if (n <= 0)
        return {};
    const auto bound = Bindings().constFind(n);
    if (bound != Bindings().constEnd())
        return bound->device;
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    for (const auto& [number, port] : Number(SystemPorts()))
        if (number == n)
            return port.device;
    return {};
#endif
}

QList<QPair<int, QString>> Choices() {
    QList<QPair<int, QString>> choices;
    const QMap<int, PortInfo> all = AllPorts();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        choices.append({it.key(), it->device});
    return choices;
}

SeenPort Seen(int n, const PortInfo& port) {
    return {n,
            port.device,
            port.description,
            port.manufacturer,
            port.serialNumber,
            UsbLatencyTimerMs(port.device)};
}

QList<SeenPort> Seen() {
    QList<SeenPort> seen;
    const QMap<int, PortInfo> all = AllPorts();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        seen.append(Seen(it.key(), it.value()));
    return seen;
}

Failure NoSuchPort(int n, const QString& typed) {
    Failure::Facts facts;
    facts.port = n;
    facts.text = typed;
    facts.ports = Seen();
    return Failure(Failure::Fault::NoSuchPort, std::move(facts));
}

void Bind(int n, const QString& device, const QString& description) {
    if (n > 0 && !device.isEmpty())
        Bindings().insert(n, {device, description, {}, {}});
}

void Unbind(int n) {
    Bindings().remove(n);
}

void SetPortListerForTests(PortLister lister) {
    Lister() = std::move(lister);
}

OneLook::OneLook() {
    ++CurrentLook().operations;
}

OneLook::~OneLook() {
    Look& look = CurrentLook();
    if (--look.operations == 0)
        look.ports.reset();
}

} // namespace PortMap
