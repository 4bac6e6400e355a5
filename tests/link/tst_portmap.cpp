// The port-number rule: bindings, the fixed list, the order of the ports, and
// how a port and a missing one are described.

#include "failure.h"
#include "fakeline.h"
#include "latencytimer.h"
#include "linkrig.h"
#include "paneltext.h"
#include "portmap.h"
#include "portwords.h"
#include "pty.h"
#include "seriallink.h"
#include "testports.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <utility>

#ifdef PANEL_HAVE_PTY
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace LinkRig;

namespace {

// The system's list replaced by `ports` while the object lives; each listing
// is counted.
struct FixedPorts {
    // The lister reads this member at each call, so a test can change it to play a port being
    // plugged in or removed.
    QList<PortMap::PortInfo> ports;
    int listed = 0;
    // The lister captures this, so the object must stay at its address until the destructor has
    // removed the lister.
    explicit FixedPorts(QList<PortMap::PortInfo> list) : ports(std::move(list)) {
        ProgramPorts().setLister([this] {
            ++listed;
            return ports;
        });
    }
    ~FixedPorts() { ProgramPorts().setLister({}); }
    // A copy's destructor would remove the lister while the first object still relied on it, and
    // the lister would go on reading the first object's list.
    FixedPorts(const FixedPorts&) = delete;
    FixedPorts& operator=(const FixedPorts&) = delete;
};

} // namespace

class TestPortMap : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void bindingTakesPrecedence();
    void numbersBelowOneNameNoPort();
    void describeChoices();
    void fixedPortList();
    void oneLookPerOperation();
    void portOrder_data();
    void portOrder();
#ifndef Q_OS_WIN
    void portNumbersStayWhenOthersComeAndGo();
#endif
    void describePort_data();
    void describePort();
    void noSuchPortQuotesText_data();
    void noSuchPortQuotesText();
};

// Qt Test runs this after each test function and each data row, even when a failed check returned
// early before its own unbind. Without it a leftover binding would change the numbering seen by
// the next test.
void TestPortMap::cleanup() {
    for (int n = 1; n <= 9; ++n)
        ProgramPorts().unbind(n);
}

void TestPortMap::bindingTakesPrecedence() {
    // What number 2 names depends on the machine, possibly nothing, so the result is kept for
    // comparison instead of being assumed.
    const QString before = ProgramPorts().deviceFor(2);
    ProgramPorts().bind(2, "/dev/bound-2");
    QCOMPARE(ProgramPorts().deviceFor(2), QString("/dev/bound-2"));
    const auto choices = ProgramPorts().choices();
    // The binding must replace the system's port of that number; merely adding it would list 2
    // twice.
    QCOMPARE(
        std::count_if(choices.begin(), choices.end(), [](const auto& c) { return c.first == 2; }),
        1);
    QVERIFY(choices.contains(qMakePair(2, QString("/dev/bound-2"))));
    QVERIFY(std::is_sorted(choices.begin(), choices.end(),
                           [](const auto& a, const auto& b) { return a.first < b.first; }));

    // Unbinding must uncover the system's own answer again, not leave the number empty.
    ProgramPorts().unbind(2);
    QCOMPARE(ProgramPorts().deviceFor(2), before);
}

// Even an explicit binding must not make zero or a negative number name a device, and such numbers
// must not appear among the choices either.
void TestPortMap::numbersBelowOneNameNoPort() {
    ProgramPorts().bind(0, "/dev/zero-port");
    ProgramPorts().bind(-1, "/dev/minus-port");
    for (int n : {0, -1, -32768})
        QCOMPARE(ProgramPorts().deviceFor(n), QString());
    for (const auto& choice : ProgramPorts().choices())
        QVERIFY(choice.first >= 1);
#ifdef Q_OS_WIN
    // On Windows the number alone gives the name, with nothing bound to 3 here.
    QCOMPARE(ProgramPorts().deviceFor(3), QString("COM3"));
#endif
}

void TestPortMap::describeChoices() {
    ProgramPorts().bind(1, "/dev/a");
    ProgramPorts().bind(2, "/dev/b");
    const QString text = PortWords::DescribeChoices(ProgramPorts().seen());
    // Binding 1 and 2 makes the first two lines the same on every machine. Only the start is
    // compared because the machine's own ports may follow.
    QVERIFY2(text.startsWith("1: /dev/a\n2: /dev/b"), qPrintable(text));
    ProgramPorts().unbind(1);
    ProgramPorts().unbind(2);
    // The text for an empty list can be checked here only where the system lists no port;
    // fixedPortList covers it elsewhere by replacing the list.
    if (!ProgramPorts().choices().isEmpty())
        QSKIP("this machine has serial ports, so the list cannot be empty");
    QCOMPARE(PortWords::DescribeChoices(ProgramPorts().seen()), QString("（未找到串口）"));
}

// A fixed list in place of the system's: numbered like the system's, bindings
// over it, and an empty one lists no port.
void TestPortMap::fixedPortList() {
#ifdef Q_OS_WIN
    QSKIP("Windows numbers its ports by their COM names");
#else
    // The USB port is given first on purpose: it must still come out as number 2, behind the
    // built-in ttyS0.
    FixedPorts fixed({{"/dev/ttyUSB0", "FT232R", {}, {}}, {"/dev/ttyS0", {}, {}, {}}});
    QCOMPARE(ProgramPorts().deviceFor(1), QString("/dev/ttyS0"));
    QCOMPARE(ProgramPorts().deviceFor(2), QString("/dev/ttyUSB0"));
    QCOMPARE(ProgramPorts().deviceFor(3), QString());
    // Shows that the answers came from the replaced list and not from the machine.
    QVERIFY(fixed.listed > 0);
    // With 2 bound, the choices keep ttyS0 as 1 and show the bound device instead of ttyUSB0, with
    // no third entry.
    ProgramPorts().bind(2, "/dev/bound-2");
    QCOMPARE(ProgramPorts().choices(),
             (QList<QPair<int, QString>>{{1, "/dev/ttyS0"}, {2, "/dev/bound-2"}}));
    ProgramPorts().unbind(2);
    const QString text = PanelText(ProgramPorts().noSuchPort(3));
    QVERIFY2(text.contains("1: /dev/ttyS0\n2: /dev/ttyUSB0, FT232R"), qPrintable(text));

    // The lister stays in place and returns the emptied list, and the binding is already gone, so
    // no port is left to describe.
    fixed.ports.clear();
    QCOMPARE(PortWords::DescribeChoices(ProgramPorts().seen()), QString("（未找到串口）"));
#endif
}

// Within one operation the system is listed once, when first needed, for the
// look-up, the list and the failure text alike; the next operation looks
// again and sees a port plugged in meanwhile.
void TestPortMap::oneLookPerOperation() {
#ifdef Q_OS_WIN
    QSKIP("Windows numbers its ports by their COM names");
#else
    FixedPorts fixed({{"/dev/ttyS0", {}, {}, {}}});
    {
        // The operation lasts as long as this object, so the inner braces decide when the
        // remembered listing is given up.
        const PortMap::OneLook look(ProgramPorts());
        // Creating the look lists nothing yet; the first look-up below does.
        QCOMPARE(fixed.listed, 0);
        QCOMPARE(ProgramPorts().deviceFor(1), QString("/dev/ttyS0"));
        fixed.ports.append({"/dev/ttyUSB0", {}, {}, {}}); // plugged in during the operation
        // The listing was taken before ttyUSB0 was appended, so number 2 still names nothing. The
        // failure text and the description must agree with that and not mention the new port.
        QCOMPARE(ProgramPorts().deviceFor(2), QString());
        QVERIFY(!PanelText(ProgramPorts().noSuchPort(2)).contains("ttyUSB0"));
        QVERIFY(!PortWords::DescribeChoices(ProgramPorts().seen()).contains("ttyUSB0"));
        QCOMPARE(fixed.listed, 1);
    }
    QCOMPARE(ProgramPorts().deviceFor(2), QString("/dev/ttyUSB0"));
    QCOMPARE(ProgramPorts().deviceFor(1), QString("/dev/ttyS0"));
    // One listing inside the block plus one for each of the two look-ups after it makes 3.
    QCOMPARE(fixed.listed, 3); // outside an operation every look-up looks
#endif
}

// What the system lists, in the order it lists it, and the devices as numbered.
void TestPortMap::portOrder_data() {
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("numbered");
#ifndef Q_OS_WIN
    QTest::newRow("built-in before USB and ACM")
        << QStringList{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyS0"}
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"};
    // Compared as text, ttyUSB10 would come before ttyUSB2.
    QTest::newRow("numbers compared as numbers")
        << QStringList{"/dev/ttyUSB10", "/dev/ttyUSB2", "/dev/ttyUSB1"}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB10"};
    QTest::newRow("ttyS10 after ttyS9") << QStringList{"/dev/ttyS10", "/dev/ttyS9", "/dev/ttyS1"}
                                        << QStringList{"/dev/ttyS1", "/dev/ttyS9", "/dev/ttyS10"};
    // rfcomm0 and ttyAMA0 belong to none of the ranked kinds, so they follow ttyACM1 and are
    // ordered by name between themselves.
    QTest::newRow("other kinds last, by name")
        << QStringList{"/dev/rfcomm0", "/dev/ttyAMA0", "/dev/ttyACM1", "/dev/ttyS4"}
        << QStringList{"/dev/ttyS4", "/dev/ttyACM1", "/dev/rfcomm0", "/dev/ttyAMA0"};
    QTest::newRow("duplicates count once")
        << QStringList{"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyUSB0"}
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
#else
    // The number comes from the name itself: com3 is accepted and written in capitals, while LPT1
    // is left out.
    QTest::newRow("COM numbers") << QStringList{"COM10", "com3", "COM1", "LPT1"}
                                 << QStringList{"COM1", "COM3", "COM10"};
#endif
}

void TestPortMap::portOrder() {
    QFETCH(QStringList, listed);
    QFETCH(QStringList, numbered);
    QList<PortMap::PortInfo> ports;
    for (const QString& device : listed)
        ports.append({device, {}, {}, {}});
    // Number works on the list it is given, so these rows need neither a lister nor the machine's
    // ports.
    const auto result = PortMap::Number(ports);
    QStringList devices;
    for (const auto& [n, port] : result)
        devices << port.device;
    QCOMPARE(devices, numbered);
#ifndef Q_OS_WIN
    // Here numbers run from 1 without gaps. On Windows they follow the names, for example 1, 3,
    // 10, so this check does not apply there.
    for (int i = 0; i < int(result.size()); ++i)
        QCOMPARE(result[i].first, i + 1);
#endif
}

#ifndef Q_OS_WIN
// Ports that come and go leave the numbers of the PC's own ports as they were, and
// an adapter keeps its number when one of another kind is plugged in.
void TestPortMap::portNumbersStayWhenOthersComeAndGo() {
    // Returns 0 for a device that is not in the list. Real numbers start at 1, so a port that
    // vanished shows up as a mismatch.
    const auto numberOf = [](const QStringList& devices, const QString& device) {
        QList<PortMap::PortInfo> ports;
        for (const QString& d : devices)
            ports.append({d, {}, {}, {}});
        for (const auto& [n, port] : PortMap::Number(ports))
            if (port.device == device)
                return n;
        return 0;
    };
    const QStringList before{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"};
    // The listing order is changed as well as the contents. ttyS0, ttyS1 and ttyUSB0 are still 1,
    // 2 and 3, and the new ttyACM0 takes 4 because its kind ranks after USB.
    const QStringList after{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS1"};
    for (const QString& device : before)
        QCOMPARE(numberOf(after, device), numberOf(before, device));
}
#endif

void TestPortMap::describePort_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("line");
    QTest::newRow("all known") << "FT232R USB UART"
                               << "FTDI"
                               << "A10K3J"
                               << "2: /dev/ttyX9, FT232R USB UART, FTDI, 序列号 A10K3J";
    // Missing parts must leave no stray comma behind the device.
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << ""
                                   << "2: /dev/ttyX9";
    // The manufacturer is a single blank, which must count as missing just like an empty text.
    QTest::newRow("serial only") << ""
                                 << " "
                                 << "42"
                                 << "2: /dev/ttyX9, 序列号 42";
}

void TestPortMap::describePort() {
    QFETCH(QString, description);
    QFETCH(QString, manufacturer);
    QFETCH(QString, serial);
    QFETCH(QString, line);
    // The braces fill PortInfo by position: device, description, manufacturer, serial number.
    QCOMPARE(PortWords::DescribePort(
                 PortMap::Seen(2, {"/dev/ttyX9", description, manufacturer, serial})),
             line);
}

void TestPortMap::noSuchPortQuotesText_data() {
    // typed is the user's text and n the number read from it, with 0 where none could be read, as
    // for "COM2".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("says");
    QTest::newRow("COM name") << "COM2" << 0 << "“COM2”不是串口号";
    QTest::newRow("number") << "77" << 77 << "端口号 77 不对应任何串口";
    QTest::newRow("number with blanks") << " 77 " << 77 << "端口号 77 不对应任何串口";
    // Of the 200 characters, 28 are quoted, then an ellipsis and the full count.
    QTest::newRow("long text is cut")
        << QString(200, 'x') << 0 << "“" + QString(28, 'x') + "…（共 200 个字符）”";
    QTest::newRow("direction override is shown, not obeyed")
        << "\u202e2 abc" << 2 << "“<U+202E>2 abc”不是串口号（读作 2";
}

void TestPortMap::noSuchPortQuotesText() {
    QFETCH(QString, typed);
    QFETCH(int, n);
    QFETCH(QString, says);
    // Gives the list in the message one entry that is known on any machine.
    ProgramPorts().bind(1, FakeDevice);
    const QString text = PanelText(ProgramPorts().noSuchPort(n, typed));
    ProgramPorts().unbind(1);
    QVERIFY2(text.startsWith(says) || text.contains(says), qPrintable(text));
    // The raw control character must not reach the message, where it would reverse the text that
    // follows it.
    QVERIFY(!text.contains(QChar(0x202E)));
    QVERIFY2(text.contains("1: " + FakeDevice), qPrintable(text));
    // The bound covers the whole message, list of ports included, so long input cannot swell it.
    QVERIFY(text.size() < 400);
}

// Provides a main with a QCoreApplication and no GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestPortMap)
#include "tst_portmap.moc"
