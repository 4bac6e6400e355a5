/*
 * Gives serial ports numbers and turns a chosen number back into a device. The raw list comes from
 * an injected lister or from the system, Number orders and numbers it, and bindings laid over the
 * result win over the system's numbering. Queries list the ports anew each time unless a OneLook
 * is alive; then the first listing is kept and shared, so a caller that needs several answers to
 * agree holds one around them.
 */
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

namespace {

using PortInfo = PortMap::PortInfo;

// Ranks by file name alone, so the folder does not matter: ttyS0 gives 0, ttyUSB0 gives 1, ttyACM0
// gives 2 and other names come last.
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

} // namespace

PortMap::PortMap(PortLister lister) : m_lister(std::move(lister)) {}

// A list already kept by a OneLook stays in use until the outermost one ends; an empty lister
// brings back the system's own listing.
void PortMap::setLister(PortLister lister) {
    m_lister = std::move(lister);
}

QList<PortInfo> PortMap::listSystemPorts() const {
    if (m_lister)
        return m_lister();
    QList<PortInfo> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
#ifdef Q_OS_WIN
        // The bare name, such as COM3, is what the pattern in Number matches; the system location
        // would carry a prefix.
        const QString device = info.portName();
#else
        const QString device = info.systemLocation();
#endif
        ports.append({device, info.description(), info.manufacturer(), info.serialNumber()});
    }
    return ports;
}

QList<PortInfo> PortMap::systemPorts() const {
    if (m_operations == 0)
        return listSystemPorts();
    // An empty list counts as a look too, so a system without ports is not listed again.
    if (!m_looked)
        m_looked = listSystemPorts();
    return *m_looked;
}

// The system's numbering with the bindings over it.
QMap<int, PortInfo> PortMap::allPorts() const {
    QMap<int, PortInfo> all;
    for (const auto& [n, port] : Number(systemPorts()))
        all.insert(n, port);
    // Inserted second, so a binding replaces the system's port of that number. Other numbers do
    // not shift, and a bound device can also still appear under its system number.
    for (auto it = m_bindings.constBegin(); it != m_bindings.constEnd(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// Compares digit runs as numbers without converting them, so long runs cannot overflow: for
// ttyUSB9 and ttyUSB10 the runs have lengths 1 and 2, and the shorter comes first.
bool PortMap::NaturalLess(QStringView a, QStringView b) {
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
            // Stops before the last digit, so a run of zeros keeps one.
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
    // Equal texts give 0 < 0, false, as sorting requires.
    return a.size() - i < b.size() - j;
}

bool PortMap::ComesBefore(const QString& a, const QString& b) {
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

// On Windows the number is the one in the COM name. Elsewhere it is the place in the sorted list,
// from 1: ttyUSB0, ttyS0 and ttyACM0 become 2, 1 and 3, so a newly plugged adapter can shift the
// numbers after it.
QList<QPair<int, PortInfo>> PortMap::Number(QList<PortInfo> ports) {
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
        // Digits too large for an int are skipped, and of two ports with the same number the first
        // listed stays.
        if (ok && std::none_of(numbered.begin(), numbered.end(),
                               [n](const auto& entry) { return entry.first == n; })) {
            // Matches the spelling deviceFor builds, since resolve compares devices exactly.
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
        // Sorting has put equal devices side by side, so looking at the last one is enough to drop
        // repeats.
        if (!numbered.isEmpty() && numbered.last().second.device == port.device)
            continue;
        numbered.append({++n, port});
    }
#endif
    return numbered;
}

QList<PortInfo> PortMap::listedPorts() const {
    return systemPorts();
}

QString PortMap::deviceFor(int n) const {
    if (n <= 0)
        return {};
    const auto bound = m_bindings.constFind(n);
    if (bound != m_bindings.constEnd())
        return bound->device;
#ifdef Q_OS_WIN
    // Built without consulting the list, so here any number above 0 yields a name, present or not.
    return QStringLiteral("COM%1").arg(n);
#else
    for (const auto& [number, port] : Number(systemPorts()))
        if (number == n)
            return port.device;
    return {};
#endif
}

QList<QPair<int, QString>> PortMap::choices() const {
    QList<QPair<int, QString>> choices;
    const QMap<int, PortInfo> all = allPorts();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        choices.append({it.key(), it->device});
    return choices;
}

SeenPort PortMap::Seen(int n, const PortInfo& port) {
    return {n,
            port.device,
            port.description,
            port.manufacturer,
            port.serialNumber,
            UsbLatencyTimerMs(port.device)};
}

QList<SeenPort> PortMap::seen() const {
    QList<SeenPort> seen;
    const QMap<int, PortInfo> all = allPorts();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        seen.append(Seen(it.key(), it.value()));
    return seen;
}

PortState PortMap::resolve(int n, const QString& typed) const {
    PortState state;
    state.device = deviceFor(n);
    if (state.device.isEmpty())
        throw noSuchPort(n, typed);
    state.number = std::int16_t(n);
    // Bindings store no serial number, so it is looked up by device in the system's list and stays
    // empty when the device is not there.
    for (const PortInfo& port : listedPorts())
        if (port.device == state.device)
            state.serialNumber = port.serialNumber;
    return state;
}

Failure PortMap::noSuchPort(int n, const QString& typed) const {
    Failure::Facts facts;
    facts.port = n;
    facts.text = typed;
    facts.ports = seen();
    return Failure(Failure::Fault::NoSuchPort, std::move(facts));
}

// Refusing an empty device lets deviceFor's empty result mean only that the number names nothing.
void PortMap::bind(int n, const QString& device, const QString& description) {
    if (n > 0 && !device.isEmpty())
        m_bindings.insert(n, {device, description, {}, {}});
}

void PortMap::unbind(int n) {
    m_bindings.remove(n);
}

// Only counts; the listing waits for the first query. Looks may nest, and the map must outlive
// them.
PortMap::OneLook::OneLook(const PortMap& map) : m_map(map) {
    ++m_map.m_operations;
}

PortMap::OneLook::~OneLook() {
    if (--m_map.m_operations == 0)
        m_map.m_looked.reset();
}
