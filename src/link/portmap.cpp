/*
 * Gives serial ports the numbers an operator types and turns a number back into a device path. The
 * ports come from Qt or from a replacement lister, Number orders and numbers them, and entries
 * made with Bind are laid over the result. DeviceFor resolves one number, while Choices and
 * DescribeChoices present the merged map. The bindings, the lister and the cached list are
 * process-wide statics; while a OneLook object lives, these calls share one listing.
 */
#include "portmap.h"

#include "failure.h"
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

// Bound numbers win over the system's numbering, both in AllPorts and in DeviceFor. As a
// function-local static the map is built on first use, whatever the order of static
// initialisation.
QMap<int, PortInfo>& Bindings() {
    static QMap<int, PortInfo> bindings;
    return bindings;
}

// Sort group taken from the file name alone: /dev/ttyS4 gives 0, /dev/ttyUSB0 gives 1,
// /dev/ttyACM0 gives 2 and other names give 3.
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
    // Counts the live OneLook objects, so an inner one that ends does not drop the list an outer
    // one still uses.
    int operations = 0;
    // No value means not listed yet; a list without ports is a result too and is not asked for
    // again.
    std::optional<QList<PortInfo>> ports;
};
Look& CurrentLook() {
    static Look look;
    return look;
}

QList<PortInfo> ListSystemPorts() {
    // An empty std::function tests false, so setting an empty lister brings back the system's own
    // list.
    if (Lister())
        return Lister()();
    QList<PortInfo> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
#ifdef Q_OS_WIN
        // portName gives the bare COM3 form that the pattern in Number expects; systemLocation
        // would put a device prefix before it.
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
    // insert replaces an existing key, so the bindings must go in second: one for 2 hides the
    // system's port 2.
    for (auto it = Bindings().constBegin(); it != Bindings().constEnd(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

bool IsPlainNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Compares runs of digits by their numeric value and other characters one by one, so ttyUSB2 comes
// before ttyUSB10. The runs are never converted to integers, so a long one cannot overflow.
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
            // Stops at the last digit, so a run of zeros such as 000 still keeps one 0 to compare.
            while (si + 1 < ei && a[si] == QLatin1Char('0'))
                ++si;
            while (sj + 1 < ej && b[sj] == QLatin1Char('0'))
                ++sj;
            const qsizetype li = ei - si;
            const qsizetype lj = ej - sj;
            // Without leading zeros the longer run is the larger number, as 10 against 9; at equal
            // length the text order below is the numeric order.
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
    // One text has run out, so the one with less left comes first: ttyS before ttyS1. Equal texts
    // give false, as sorting requires.
    return a.size() - i < b.size() - j;
}

// Orders by kind, then by file name, then by full path, so equal names in different folders still
// have a fixed order.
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

// On Windows the number is the one in the COM name and other names are left out. Elsewhere it is
// the place in sorted order from 1: ttyS0, ttyUSB0 and ttyUSB1 become 1, 2 and 3, so a new device
// can shift those sorted after it.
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
        // Digits too large for an int leave ok false and the port is skipped; of two ports with
        // the same number the first is kept.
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
        // Sorting has put equal paths side by side, so a look at the last entry finds a duplicate,
        // which uses up no number.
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
    // Built from the number without listing the ports, so a non-empty result does not show that
    // the port exists.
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

QString DescribePort(int n, const PortInfo& port) {
    // What the system and the adapter say of themselves is shown, never obeyed.
    QStringList parts{Failure::escaped(port.device)};
    for (const QString& part : {port.description, port.manufacturer})
        if (!part.trimmed().isEmpty())
            parts << Failure::escaped(part.trimmed());
    if (!port.serialNumber.trimmed().isEmpty())
        parts << QStringLiteral("序列号 %1").arg(Failure::escaped(port.serialNumber.trimmed()));
    if (const auto latency = UsbLatencyTimerMs(port.device))
        parts << QStringLiteral("USB 延迟定时器 %1 ms").arg(*latency);
    // The number is filled in first, so a %1 within the device's own text is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2").arg(n).arg(parts.join(QStringLiteral(", ")));
}

QString DescribeChoices() {
    const QMap<int, PortInfo> all = AllPorts();
    if (all.isEmpty())
        return QStringLiteral("（未找到串口）");
    QStringList lines;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        lines << DescribePort(it.key(), it.value());
    return lines.join(QLatin1Char('\n'));
}

// Text that is not a plain number is quoted beside n, the number it was read as.
QString NoSuchPortText(int n, const QString& typed) {
    const QString head =
        typed.isEmpty() || IsPlainNumber(typed)
            ? QStringLiteral("端口号 %1 不对应任何串口。").arg(n)
            : QStringLiteral("“%1”不是串口号（读作 %2，不对应任何串口）。请只输入编号的数字。")
                  .arg(Failure::quoted(typed.trimmed()))
                  .arg(n);
    return head + QStringLiteral("可选的串口：\n") + DescribeChoices();
}

QString NoPortOpenedYetText() {
    return QStringLiteral("尚未打开任何串口，本画面的端口保持关闭。请按“返 回”回到控制台，"
                          "在“本站串口号为:”处输入串口号并按“确 定”打开串口，再进入本画面。");
}

void Bind(int n, const QString& device, const QString& description) {
    // Manufacturer and serial number stay empty, so DescribePort leaves them out for a bound port.
    // Binding the same number again replaces the entry.
    if (n > 0 && !device.isEmpty())
        Bindings().insert(n, {device, description, {}, {}});
}

void Unbind(int n) {
    Bindings().remove(n);
}

// A list already cached under a live OneLook stays in use until the last such object ends.
void SetPortListerForTests(PortLister lister) {
    Lister() = std::move(lister);
}

OneLook::OneLook() {
    ++CurrentLook().operations;
}

OneLook::~OneLook() {
    Look& look = CurrentLook();
    // The last object to end drops the list, so the next operation sees ports plugged in since.
    if (--look.operations == 0)
        look.ports.reset();
}

} // namespace PortMap
