// The port's one state: what resolving a number gives, and the changes the link
// signals as the line opens, closes and is lost.

#include "failure.h"
#include "linkrig.h"
#include "portmap.h"
#include "portstate.h"
#include "testports.h"

#include <QSignalSpy>
#include <QTest>

using namespace LinkRig;
using Line = PortState::Line;

namespace {

PortState Signalled(const QSignalSpy& spy, int i) {
    return *static_cast<const PortState*>(spy.at(i).at(0).constData());
}

} // namespace

Q_DECLARE_METATYPE(PortState)

class TestPortState : public QObject {
    Q_OBJECT
private slots:
    void resolveGivesDeviceAndSerialNumber();
    void openSignalsTheOpenedState();
    void lossSignalsTheLostStateBeforeTheFailure();
    void closingALostLineKeepsItLost();
    void refusedOpeningChangesNothing();
};

// One look at the system gives the device and the adapter's serial number; a
// number that names no port is refused with the ports there are.
void TestPortState::resolveGivesDeviceAndSerialNumber() {
    int listings = 0;
    const PortMap map([&listings] {
        ++listings;
        return QList<PortMap::PortInfo>{{"/dev/ttyS0", {}, {}, {}},
                                        {"/dev/ttyUSB0", "FT232R", "FTDI", "A10K3J"}};
    });
    const PortMap::OneLook look(map);
    const PortState usb = map.resolve(2);
    QCOMPARE(usb.number, std::int16_t(2));
    QCOMPARE(usb.device, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(usb.serialNumber, QStringLiteral("A10K3J"));
    QCOMPARE(usb.line, Line::Closed);
    QVERIFY(map.resolve(1).serialNumber.isEmpty());
    try {
        map.resolve(3, QStringLiteral("3"));
        QFAIL("port 3 resolved");
    } catch (const Failure& failure) {
        QCOMPARE(failure.fault(), Failure::Fault::NoSuchPort);
        QCOMPARE(failure.facts().ports.size(), 2);
    }
    QCOMPARE(listings, 1);
}

void TestPortState::openSignalsTheOpenedState() {
    Rig rig(false);
    QSignalSpy opened(&rig.comm, &SerialLink::opened);
    rig.comm.open({1, FakeDevice, true, QStringLiteral("A10K3J")}, LineSettings{});
    QCOMPARE(opened.count(), 1);
    const PortState state = Signalled(opened, 0);
    QCOMPARE(state.number, std::int16_t(1));
    QCOMPARE(state.device, FakeDevice);
    QCOMPARE(state.serialNumber, QStringLiteral("A10K3J"));
    QCOMPARE(state.line, Line::Open);
    QCOMPARE(rig.comm.state().line, Line::Open);
    rig.comm.setPortOpen(false);
    QCOMPARE(rig.comm.state().line, Line::Closed);
    QCOMPARE(opened.count(), 1);
}

void TestPortState::lossSignalsTheLostStateBeforeTheFailure() {
    Rig rig;
    QSignalSpy lost(&rig.comm, &SerialLink::lost);
    QList<QString> order;
    connect(&rig.comm, &SerialLink::lost, this, [&] { order << QStringLiteral("lost"); });
    connect(&rig.comm, &SerialLink::failed, this, [&] { order << QStringLiteral("failed"); });
    rig.line->hangUp();
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(Signalled(lost, 0).line, Line::Lost);
    QCOMPARE(Signalled(lost, 0).device, FakeDevice);
    QCOMPARE(order, (QList<QString>{QStringLiteral("lost"), QStringLiteral("failed")}));
    QCOMPARE(rig.comm.device(), QString());
}

// A loss stays the port's news until it is opened again: a send after closing
// still says the line was lost, and the next opening clears it.
void TestPortState::closingALostLineKeepsItLost() {
    Rig rig;
    rig.line->hangUp();
    QTRY_COMPARE(rig.failures.count(), 1);
    rig.comm.setPortOpen(false);
    QCOMPARE(rig.comm.state().line, Line::Lost);
    try {
        rig.comm.output(DirectionFrame);
        QFAIL("sent on a lost line");
    } catch (const Failure& failure) {
        QCOMPARE(failure.fault(), Failure::Fault::LineLost);
        QVERIFY(failure.facts().sending);
    }
    rig.comm.setPortOpen(true);
    QCOMPARE(rig.comm.state().line, Line::Open);
}

void TestPortState::refusedOpeningChangesNothing() {
    Rig rig(false);
    QSignalSpy opened(&rig.comm, &SerialLink::opened);
    rig.line->failOpenWith(Failure(Failure::Kind::Port, QStringLiteral("busy")));
    QVERIFY_THROWS_EXCEPTION(Failure, rig.comm.open({1, FakeDevice, false, {}}, LineSettings{}));
    QCOMPARE(opened.count(), 0);
    QCOMPARE(rig.comm.state().line, Line::Closed);
    QCOMPARE(rig.comm.device(), QString());
}

QTEST_GUILESS_MAIN(TestPortState)
#include "tst_portstate.moc"
