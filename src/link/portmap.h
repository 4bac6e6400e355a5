#pragma once
// How the port number an operator types names a device.
//
// Windows: n is COMn. Linux and other systems: n is the n-th entry, counting from
// 1, of the system's serial ports in this order of kinds:
//   1. ttyS*   the PC's own serial ports (built in, never plugged in or out),
//   2. ttyUSB* USB serial adapters,
//   3. ttyACM* USB modem-class devices (boards that speak serial over USB),
//   4. everything else (ttyAMA*, rfcomm*, ...), by name.
// The built-in ports come first because they never come and go: their numbers
// stay the same whatever is plugged in, and an adapter's number changes only
// when another adapter of the same kind comes or goes. Within a kind, names are
// compared naturally: the numbers inside them as numbers, so ttyUSB2 comes
// before ttyUSB10.
//
// A program that sets up its own line (the virtual controller's launcher, tests)
// binds a number to a device path; a binding takes precedence over the system's
// list. The map is one object, made by the program (its main, the launcher, a
// test) and handed down to what numbers its ports.

#include "failure.h"
#include "portstate.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class PortMap {
public:
    // What the system knows of one serial port.
    struct PortInfo {
        QString device; // "/dev/ttyUSB0", "COM3"
        QString description;
        QString manufacturer;
        QString serialNumber;
    };

    // True when device a comes before device b in the order above.
    static bool ComesBefore(const QString& a, const QString& b);
    // Names compared with the numbers inside them as numbers: "ttyUSB2" < "ttyUSB10".
    static bool NaturalLess(QStringView a, QStringView b);

    // The system's ports as they are numbered: Windows by their COM number, other
    // systems in the order above from 1. Duplicated devices count once.
    static QList<QPair<int, PortInfo>> Number(QList<PortInfo> ports);

    // Where the system's list of serial ports comes from. Listing them scans the
    // system's devices (some 20 ms); a test or fuzz target that must not depend on
    // what this machine has plugged in sets a fixed list instead.
    using PortLister = std::function<QList<PortInfo>()>;

    // The system's ports, listed by `lister` (an empty one: the system's own list).
    explicit PortMap(PortLister lister = {});
    PortMap(const PortMap&) = delete;
    PortMap& operator=(const PortMap&) = delete;

    // Lists the ports with `lister` from now on; an empty function goes back to
    // the system's list.
    void setLister(PortLister lister);

    // The system's serial ports as they are now (or as the lister gives them).
    QList<PortInfo> listedPorts() const;

    // The device for port n, or an empty string when n names no port.
    QString deviceFor(int n) const;

    // The numbers and devices the operator can choose from now, in number order.
    QList<QPair<int, QString>> choices() const;

    // The numbers and ports the operator can choose from now, in number order, as
    // a failure names them (with a USB adapter's latency timer).
    QList<SeenPort> seen() const;
    static SeenPort Seen(int n, const PortInfo& port);

    // Port n as the screens share it: the device it names now and, for a USB
    // adapter, its serial number, line closed. Throws noSuchPort(n, typed) when
    // n names none.
    PortState resolve(int n, const QString& typed = {}) const;

    // The failure for a number that names no port, with the ports there are.
    // `typed` is the field's text as the operator typed it, if any.
    Failure noSuchPort(int n, const QString& typed = {}) const;

    // A bound port's description may say what is on the other end.
    void bind(int n, const QString& device, const QString& description = {});
    void unbind(int n);

    // One look at the system's ports for one operation (a press of the port
    // button): while an object of this class lives, the system's ports are listed
    // at most once, when first needed, and every look-up, list and failure
    // reads that one list. An operation that needs no list makes no look.
    class OneLook {
    public:
        explicit OneLook(const PortMap& map);
        ~OneLook();
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;

    private:
        const PortMap& m_map;
    };

private:
    QList<PortInfo> listSystemPorts() const;
    QList<PortInfo> systemPorts() const;
    QMap<int, PortInfo> allPorts() const;

    QMap<int, PortInfo> m_bindings;
    PortLister m_lister;
    // The one look of the operation under way (OneLook), once it was made.
    mutable int m_operations = 0;
    mutable std::optional<QList<PortInfo>> m_looked;
};
