// The watch for a lost serial adapter: found again by its USB serial number or
// by its device path, numbered as the port list numbers it, told once; it looks
// at the system's ports no more than once a second, and only while it watches.

#include "adapterwatch.h"

#include <QSignalSpy>
#include <QTest>

using PortInfo = PortMap::PortInfo;
using Snapshots = QList<QList<PortInfo>>;
Q_DECLARE_METATYPE(Snapshots)

class TestAdapterWatch : public QObject {
    Q_OBJECT
private slots:
    void comesBack_data();
    void comesBack();
    void looksNoFasterThanOnceASecond();
    void stopEndsTheLooks();
};

namespace {

// What a udev-like listing says of the ports on this machine.
const PortInfo BuiltIn{QStringLiteral("/dev/ttyS0"), QString(), QString(), QString()};
PortInfo Ftdi(const QString& device) {
    return {device, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
            QStringLiteral("A10K3J")};
}
PortInfo OtherFtdi(const QString& device) {
    return {device, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
            QStringLiteral("B7Q2ZX")};
}
PortInfo Ch340(const QString& device) {
    return {device, QStringLiteral("USB Serial"), QStringLiteral("1a86"), QString()};
}
const QString Usb0 = QStringLiteral("/dev/ttyUSB0");
const QString Usb1 = QStringLiteral("/dev/ttyUSB1");
const QString Usb2 = QStringLiteral("/dev/ttyUSB2");

// Returns the snapshots one per look, the last one from then on.
struct FakeLister {
    Snapshots snapshots;
    int looks = 0;
    QList<PortInfo> operator()() {
        const int at = std::min(looks, int(snapshots.size()) - 1);
        ++looks;
        return snapshots.value(at);
    }
};

} // namespace

void TestAdapterWatch::comesBack_data() {
    QTest::addColumn<PortInfo>("lost");
    QTest::addColumn<Snapshots>("snapshots"); // the system's ports, look by look
    QTest::addColumn<int>("look");            // the look that finds it back, 0: none
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("device");

    QTest::newRow("serial number: back under another number")
        << Ftdi(Usb0)
        << Snapshots{{BuiltIn, OtherFtdi(Usb1)}, {BuiltIn, OtherFtdi(Usb1), Ftdi(Usb2)}} << 2 << 3
        << Usb2;
    QTest::newRow("serial number: same path, another adapter there")
        << Ftdi(Usb0) << Snapshots{{BuiltIn}, {BuiltIn, OtherFtdi(Usb0)}} << 0 << 0 << QString();
    QTest::newRow("serial number: still listed just after the loss")
        << Ftdi(Usb0) << Snapshots{{BuiltIn, Ftdi(Usb0)}, {BuiltIn}, {BuiltIn, Ftdi(Usb0)}} << 3
        << 2 << Usb0;
    QTest::newRow("no serial number: back at the same path")
        << Ch340(Usb0) << Snapshots{{BuiltIn}, {BuiltIn}, {BuiltIn, Ch340(Usb0)}} << 3 << 2 << Usb0;
    QTest::newRow("no serial number: at another path is not it")
        << Ch340(Usb0) << Snapshots{{BuiltIn}, {BuiltIn, Ch340(Usb1)}} << 0 << 0 << QString();
    QTest::newRow("never gone is not a return")
        << Ftdi(Usb0) << Snapshots{{BuiltIn, Ftdi(Usb0)}} << 0 << 0 << QString();
}

void TestAdapterWatch::comesBack() {
    QFETCH(PortInfo, lost);
    QFETCH(Snapshots, snapshots);
    QFETCH(int, look);
    QFETCH(int, number);
    QFETCH(QString, device);

    auto lister = std::make_shared<FakeLister>(FakeLister{snapshots});
    AdapterWatch watch([lister] { return (*lister)(); }, PortMap::Number);
    QSignalSpy returned(&watch, &AdapterWatch::returned);
    watch.start(lost);
    const int looks = int(snapshots.size()) + 3; // beyond the last change
    for (int i = 1; i <= looks; ++i) {
        watch.poll();
        QCOMPARE(returned.size(), look > 0 && i >= look ? 1 : 0);
    }
    if (look == 0) {
        QVERIFY(watch.watching());
        return;
    }
    QCOMPARE(returned.at(0).at(0).toInt(), number);
    QCOMPARE(returned.at(0).at(1).toString(), device);
    QVERIFY(!watch.watching());
    QCOMPARE(lister->looks, look); // no look after it was found
}

void TestAdapterWatch::looksNoFasterThanOnceASecond() {
    int looks = 0;
    AdapterWatch watch(
        [&looks] {
            ++looks;
            return QList<PortInfo>{BuiltIn};
        },
        PortMap::Number);
    auto* timer = watch.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(!timer->isActive()); // no watching before a loss
    QCOMPARE(looks, 0);

    watch.start(Ch340(Usb0));
    QVERIFY(timer->isActive());
    QVERIFY(timer->interval() >= 1000);
    QCOMPARE(watch.pollInterval(), timer->interval());
    QCOMPARE(looks, 0); // the first look is one interval later

    // A tick of the timer is a look.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(looks, 1);
}

void TestAdapterWatch::stopEndsTheLooks() {
    int looks = 0;
    AdapterWatch watch(
        [&looks] {
            ++looks;
            return QList<PortInfo>{BuiltIn, Ch340(Usb0)};
        },
        PortMap::Number);
    QSignalSpy returned(&watch, &AdapterWatch::returned);
    auto* timer = watch.findChild<QTimer*>();
    watch.start(Ch340(Usb0));
    watch.stop();
    QVERIFY(!watch.watching());
    QVERIFY(!timer->isActive());
    watch.poll(); // a tick already queued when it stopped
    QCOMPARE(looks, 0);
    QCOMPARE(returned.size(), 0);

    // Started again, it watches afresh.
    watch.start(Ch340(Usb0));
    watch.poll();
    QCOMPARE(looks, 1);
}

QTEST_GUILESS_MAIN(TestAdapterWatch)
#include "tst_adapterwatch.moc"
