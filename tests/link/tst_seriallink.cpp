// The serial link over a test line: writing, opening and its refusals, the
// settings, and the loss of the line.

#include "failure.h"
#include "fakeline.h"
#include "latencytimer.h"
#include "linkrig.h"
#include "portmap.h"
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

#ifdef PANEL_HAVE_PTY
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace LinkRig;

// These tests drive a SerialLink through a Rig, which pairs the link (comm) with a test line
// (line) that records opens, settings and written bytes. A test acts on the link and then checks
// both sides: the state the link reports and what reached the line. Refusals are thrown as
// failures, and FailureText runs the call and returns the message to compare; a lost line is
// reported through the failures spy instead. Port bindings live in PortMap, outside the Rig, so
// cleanup has to remove them between tests.
class TestSerialLink : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void outputWritesBytesUnchanged();
    void outputOnClosedPortThrows_data();
    void outputOnClosedPortThrows();
    void commPortRefusals_data();
    void commPortRefusals();
    void openingOpenPortThrows();
    void openFailureNamesPortAndDevice();
    void portWithoutDeviceListsChoices();
    void settings_data();
    void settings();
    void badSettingsAreRefused_data();
    void badSettingsAreRefused();
    void lineLostClosesPortOnce();
};

void TestSerialLink::cleanup() {
    for (int n = 1; n <= 9; ++n)
        ProgramPorts().unbind(n);
}

void TestSerialLink::outputWritesBytesUnchanged() {
    Rig rig;
    rig.comm.output(DirectionFrame);
    rig.comm.output(QByteArray::fromHex("ffaa00bc000000000065"));
    // The list has one entry per output call, so this also shows that two sends are not joined
    // into one write.
    QCOMPARE(rig.line->writes(),
             QList<QByteArray>({DirectionFrame, QByteArray::fromHex("ffaa00bc000000000065")}));
}

void TestSerialLink::outputOnClosedPortThrows_data() {
    QTest::addColumn<bool>("openedBefore");
    QTest::newRow("never opened") << false;
    QTest::newRow("opened and closed") << true;
}

void TestSerialLink::outputOnClosedPortThrows() {
    QFETCH(bool, openedBefore);
    Rig rig(openedBefore);
    // In the "never opened" row this closes a port that is already closed, which must pass without
    // a failure.
    rig.comm.setPortOpen(false);
    QVERIFY(!rig.comm.portOpen());

    QVERIFY(FailureText([&] { rig.comm.output(DirectionFrame); }).contains("未打开"));
    // The refusal has to come before the line is touched: not even a part of the frame may be
    // written.
    QVERIFY(rig.line->writes().isEmpty());
}

void TestSerialLink::commPortRefusals_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("says");
    QTest::newRow("open port") << true << 2 << "串口已打开，不能更改端口号";
    // The open port is already number 1, and setting 1 again is still refused: the link tests
    // whether the port is open, not whether the number changes.
    QTest::newRow("open port, same number") << true << 1 << "串口已打开，不能更改端口号";
    QTest::newRow("0") << false << 0 << "端口号 0 不对应任何串口";
    QTest::newRow("-3") << false << -3 << "端口号 -3 不对应任何串口";
}

void TestSerialLink::commPortRefusals() {
    QFETCH(bool, open);
    QFETCH(int, n);
    QFETCH(QString, says);
    Rig rig(open);

    const QString text = FailureText([&] { rig.comm.setCommPort(std::int16_t(n)); });
    QVERIFY2(text.contains(says), qPrintable(text));
    // A refused number leaves the old one in force, here port 1 of the Rig, and does not open or
    // close the port.
    QCOMPARE(rig.comm.commPort(), std::int16_t(1));
    QCOMPARE(rig.comm.portOpen(), open);
    if (!open) // the operator learns what he can choose
        QVERIFY2(text.contains("1: " + FakeDevice), qPrintable(text));
}

void TestSerialLink::openingOpenPortThrows() {
    Rig rig;
    const QString text = FailureText([&] { rig.comm.setPortOpen(true); });
    QVERIFY2(text.contains("串口 1 已经打开"), qPrintable(text));
    QVERIFY(rig.comm.portOpen());
    // Still 1: the second open is refused by the link itself and never gets as far as the line.
    QCOMPARE(rig.line->openCount(), 1);
    rig.comm.output(DirectionFrame); // still usable
    QCOMPARE(rig.line->written(), DirectionFrame);
}

void TestSerialLink::openFailureNamesPortAndDevice() {
    Rig rig(false);
    ProgramPorts().bind(3, "/dev/ttyUSB0");
    rig.comm.setCommPort(3);
    rig.line->failOpenWith(Failure(Failure::Kind::Port, "设备 /dev/ttyUSB0 不存在。"));

    const QString text = FailureText([&] { rig.comm.setPortOpen(true); });
    QCOMPARE(text, QString("串口 3（/dev/ttyUSB0）：设备 /dev/ttyUSB0 不存在。"));
    QVERIFY(!rig.comm.portOpen());
    QCOMPARE(rig.comm.device(), QString());

    rig.line->succeedOpen(); // the operator tries again
    rig.comm.setPortOpen(true);
    QCOMPARE(rig.comm.device(), QString("/dev/ttyUSB0"));
    QCOMPARE(rig.line->lastDevice(), QString("/dev/ttyUSB0"));
}

void TestSerialLink::portWithoutDeviceListsChoices() {
    Rig rig(false);
    const int n = 999; // beyond any machine's list of ports
    // A positive number without a device is accepted here, unlike 0 or -3; the refusal comes when
    // the port is opened.
    rig.comm.setCommPort(std::int16_t(n));
    const QString text = FailureText([&] { rig.comm.setPortOpen(true); });
    QVERIFY2(text.contains("999") && text.contains("1: " + FakeDevice), qPrintable(text));
    QVERIFY(!rig.comm.portOpen());
    // With no device to pass on, the link gives up before it calls the line.
    QCOMPARE(rig.line->openCount(), 0);
}

void TestSerialLink::settings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baud");
    QTest::addColumn<char>("parity");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("stopBits");
    QTest::newRow("the panel's") << "9600,N,8,1" << 9600 << 'N' << 8 << 1;
    QTest::newRow("blanks, lower case") << " 19200 , e , 7 , 2 " << 19200 << 'E' << 7 << 2;
    // 1.5 does not fit an int, so it is carried as 3, the value QSerialPort gives to one and a
    // half stop bits.
    QTest::newRow("one and a half") << "1200,O,5,1.5" << 1200 << 'O' << 5 << 3;
}

void TestSerialLink::settings() {
    QFETCH(QString, text);
    Rig rig(false);
    rig.comm.setSettings(text);
    // The text is kept as it was typed, blanks and lower case included. Only the values given to
    // the line at opening are tidied: " e " arrives as 'E'.
    QCOMPARE(rig.comm.settings(), text);
    rig.comm.setPortOpen(true);
    const LineSettings& used = rig.line->lastSettings();
    QTEST(int(used.baud), "baud");
    QTEST(used.parity, "parity");
    QTEST(used.dataBits, "dataBits");
    QTEST(used.stopBits, "stopBits");
}

void TestSerialLink::badSettingsAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // Missing parts are not filled in with defaults; all four must be there.
    QTest::newRow("baud only") << "9600";
    QTest::newRow("five parts") << "9600,N,8,1,1";
    QTest::newRow("baud not a number") << "fast,N,8,1";
    QTest::newRow("baud 0") << "0,N,8,1";
    QTest::newRow("negative baud") << "-9600,N,8,1";
    QTest::newRow("parity X") << "9600,X,8,1";
    QTest::newRow("parity two letters") << "9600,NE,8,1";
    QTest::newRow("9 data bits") << "9600,N,9,1";
    QTest::newRow("4 data bits") << "9600,N,4,1";
    // 3 is refused as text although it is the value that stands for 1.5 in LineSettings.
    QTest::newRow("stop bits 3") << "9600,N,8,3";
}

void TestSerialLink::badSettingsAreRefused() {
    QFETCH(QString, text);
    Rig rig(false);
    const QString said = FailureText([&] { rig.comm.setSettings(text); });
    QVERIFY2(said.contains("9600,N,8,1"), qPrintable(said)); // shows how to write it
    // A refused text changes nothing: the earlier settings remain, and the open below must use
    // them.
    QCOMPARE(rig.comm.settings(), QString("9600,N,8,1"));
    rig.comm.setPortOpen(true);
    QCOMPARE(int(rig.line->lastSettings().baud), 9600);
}

void TestSerialLink::lineLostClosesPortOnce() {
    Rig rig;
    QList<QByteArray> seen;
    connect(&rig.comm, &SerialLink::received, &rig.comm, [&](const QByteArray& b) { seen << b; });
    rig.line->arrive(Reply.left(7)); // waiting when the line goes

    rig.line->hangUp();
    rig.line->hangUp();
    QCOMPARE(rig.failures.count(), 1);
    const QString lost = SignalledText(rig.failures.at(0).at(0));
    QVERIFY2(lost.startsWith(QString("串口 1（%1）的连接已断开").arg(FakeDevice)) &&
                 lost.contains("端口已关闭"),
             qPrintable(lost));
    QVERIFY(!rig.comm.portOpen());
    QCOMPARE(rig.comm.device(), QString());
    QVERIFY(seen.isEmpty());
    QTest::qWait(3 * SerialLink::MaxHoldMs); // the bytes of the lost line raise nothing
    QVERIFY(seen.isEmpty());
    QCOMPARE(rig.comm.inBufferCount(), 0);
    // A send after the loss says that the line was lost, not that no port was
    // ever opened.
    const QString send = FailureText([&] { rig.comm.output(DirectionFrame); });
    QVERIFY2(send.contains(QString("串口 1（%1）的连接已断开").arg(FakeDevice)) &&
                 send.contains("无法发送") && !send.contains("未打开"),
             qPrintable(send));

    // The operator opens it again; a second loss is a second report.
    rig.comm.setPortOpen(true);
    rig.comm.output(DirectionFrame);
    QCOMPARE(rig.line->written(), DirectionFrame);
    rig.line->hangUp();
    QCOMPARE(rig.failures.count(), 2);
}

// The guiless main gives the tests a core application, whose event loop the link's timers need,
// without a display.
QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
