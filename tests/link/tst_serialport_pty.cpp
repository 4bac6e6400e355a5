// The real serial line (QSerialPort) over a pseudo-terminal: a frame and its
// reply, a hang-up, and the refusals of devices that cannot be opened.

#include "failure.h"
#include "fakeline.h"
#include "latencytimer.h"
#include "linkrig.h"
#include "paneltext.h"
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

class TestSerialPortPty : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void ptyFrameAndReply();
    void ptyHangUpClosesOnceWithoutSpinning();
    void ptyMissingDevice();
    void ptyInUse();
    void ptyHeldUnderAnotherName_data();
    void ptyHeldUnderAnotherName();
    void ptyPermissionDenied();
    void notASerialPort();
    void accessRefusal_data();
    void accessRefusal();
};

void TestSerialPortPty::cleanup() {
    for (int n = 1; n <= 9; ++n)
        ProgramPorts().unbind(n);
}

#ifdef PANEL_HAVE_PTY

void TestSerialPortPty::ptyFrameAndReply() {
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    ProgramPorts().bind(1, pty.slavePath());
    SerialLink comm(ProgramPorts(), MakeSerialPortLine());
    comm.setSettings("9600,N,8,1");
    comm.setRThreshold(7);
    QByteArray handed;
    int events = 0;
    connect(&comm, &SerialLink::received, &comm, [&](const QByteArray& bytes) {
        ++events;
        handed += bytes;
    });

    comm.setPortOpen(true);
    QCOMPARE(comm.device(), pty.slavePath());
    comm.output(DirectionFrame);
    QVERIFY(pty.waitForBytes(DirectionFrame.size()));
    QCOMPARE(pty.takeReceived(), DirectionFrame);

    QVERIFY(pty.write(Reply.left(7)));
    QThread::msleep(3);
    QVERIFY(pty.write(Reply.mid(7)));
    QTRY_COMPARE_WITH_TIMEOUT(events, 1, 5000);
    QCOMPARE(handed, Reply);
    QTest::qWait(3 * SerialLink::MaxHoldMs);
    QCOMPARE(events, 1);

    comm.setPortOpen(false);
    QVERIFY(!comm.portOpen());
}

void TestSerialPortPty::ptyHangUpClosesOnceWithoutSpinning() {
    auto pty = std::make_unique<Pty>();
    QVERIFY2(pty->isOpen(), qPrintable(pty->errorText()));
    ProgramPorts().bind(1, pty->slavePath());
    SerialLink comm(ProgramPorts(), MakeSerialPortLine());
    comm.setRThreshold(7);
    QSignalSpy failures(&comm, &SerialLink::failed);
    QList<QByteArray> seen;
    connect(&comm, &SerialLink::received, &comm, [&](const QByteArray& b) { seen << b; });
    comm.setPortOpen(true);

    pty->closeMaster();
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, 5000);
    QVERIFY(!comm.portOpen());
    QVERIFY(seen.isEmpty());
    QVERIFY(SignalledText(failures.at(0).at(0)).contains(pty->slavePath()));

    // A port left open on a hung-up line reads errors as fast as the loop turns.
    const qint64 cpuBefore = CpuMs();
    QTest::qWait(300);
    const qint64 cpuSpent = CpuMs() - cpuBefore;
    QVERIFY2(cpuSpent < 150, qPrintable(QString("%1 ms of CPU in 300 ms").arg(cpuSpent)));
    QCOMPARE(failures.count(), 1);
    QVERIFY(seen.isEmpty());

    // Back on a new line, the port works again.
    pty = std::make_unique<Pty>();
    QVERIFY2(pty->isOpen(), qPrintable(pty->errorText()));
    ProgramPorts().bind(1, pty->slavePath());
    comm.setPortOpen(true);
    comm.output(DirectionFrame);
    QVERIFY(pty->waitForBytes(DirectionFrame.size()));
    QCOMPARE(pty->takeReceived(), DirectionFrame);
}

void TestSerialPortPty::ptyMissingDevice() {
    ProgramPorts().bind(1, "/dev/does-not-exist");
    SerialLink comm(ProgramPorts(), MakeSerialPortLine());
    const QString text = FailureText([&] { comm.setPortOpen(true); });
    QVERIFY2(text.startsWith("串口 1（/dev/does-not-exist）：") && text.contains("不存在") &&
                 text.contains("1: /dev/does-not-exist"),
             qPrintable(text));
    QVERIFY(!comm.portOpen());
}

void TestSerialPortPty::ptyInUse() {
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    ProgramPorts().bind(1, pty.slavePath());
    SerialLink first(ProgramPorts(), MakeSerialPortLine());
    SerialLink second(ProgramPorts(), MakeSerialPortLine());
    first.setPortOpen(true);

    QString text;
    try {
        second.setPortOpen(true);
    } catch (const Failure& failure) {
        text = PanelText(failure);
    }
    if (text.isEmpty())
        QSKIP("the system lets a second program open this pseudo-terminal");
    QVERIFY2(text.contains("正被另一个程序使用"), qPrintable(text));
    QVERIFY(first.portOpen());
    QVERIFY(!second.portOpen());
}

void TestSerialPortPty::ptyHeldUnderAnotherName_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("device, then a link") << "device"
                                         << "link";
    QTest::newRow("a link, then the device") << "link"
                                             << "device";
    QTest::newRow("a link, then a link to the link") << "link"
                                                     << "link to link";
}

// A device under another name (a symbolic link, as /dev/serial/by-id names an
// adapter) is the same device: held by one opening, it is refused to the next
// by any name, and the refusal names the device as it was given.
void TestSerialPortPty::ptyHeldUnderAnotherName() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QMap<QString, QString> names{{"device", pty.slavePath()},
                                       {"link", dir.filePath("usb-adapter-if00")},
                                       {"link to link", dir.filePath("bench-3")}};
    QVERIFY(QFile::link(names["device"], names["link"]));
    QVERIFY(QFile::link(names["link"], names["link to link"]));
    SerialLink holder(ProgramPorts(), MakeSerialPortLine());
    holder.setCommPort(1, names[first]);
    holder.setPortOpen(true);

    SerialLink other(ProgramPorts(), MakeSerialPortLine());
    other.setCommPort(2, names[second]);
    const QString text = FailureText([&] { other.setPortOpen(true); });
    QVERIFY2(text.contains("正被另一个程序使用") && text.contains(names[second]), qPrintable(text));
    QVERIFY(holder.portOpen());
    QVERIFY(!other.portOpen());
}

void TestSerialPortPty::ptyPermissionDenied() {
    if (geteuid() == 0)
        QSKIP("root may open any device, so access cannot be denied");
    Pty pty;
    QVERIFY2(pty.isOpen(), qPrintable(pty.errorText()));
    QVERIFY(chmod(QFile::encodeName(pty.slavePath()).constData(), 0) == 0);
    ProgramPorts().bind(1, pty.slavePath());
    SerialLink comm(ProgramPorts(), MakeSerialPortLine());
    const QString text = FailureText([&] { comm.setPortOpen(true); });
    QVERIFY2(text.contains("权限") && text.contains("不允许任何用户"), qPrintable(text));
    QVERIFY(!comm.portOpen());
}

// A device that is no serial port: the reason in Chinese with advice, the
// system's own words only in brackets at the end.
void TestSerialPortPty::notASerialPort() {
    ProgramPorts().bind(1, "/dev/null");
    SerialLink comm(ProgramPorts(), MakeSerialPortLine());
    const QString text = FailureText([&] { comm.setPortOpen(true); });
    QVERIFY(!comm.portOpen());
    QString words = text;
    words.remove(QStringLiteral("/dev/null"));
    const qsizetype system = words.indexOf(QStringLiteral("（系统信息："));
    if (system >= 0) {
        QVERIFY2(words.endsWith(QStringLiteral("）")), qPrintable(text));
        words.truncate(system);
    }
    QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(text));
    QVERIFY2(words.contains("串口"), qPrintable(text));
}

void TestSerialPortPty::accessRefusal_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("says");
    // The lookups return null for an id without an entry, for instance in a bare container, so the
    // names fall back to empty text.
    const group* own = getgrgid(getegid());
    const QString groupName = own ? QString::fromLocal8Bit(own->gr_name) : QString();
    const passwd* me = getpwuid(geteuid());
    const QString userName = me ? QString::fromLocal8Bit(me->pw_name) : QString();
    // The modes are octal. 0660 lets owner and group in, so the group is named; with 0600 the
    // group has no access, and naming it would mislead, so the user is named.
    QTest::newRow("group may read and write") << 0660 << QString("只有 %1 组").arg(groupName);
    QTest::newRow("only the owner") << 0600 << QString("只允许用户 %1").arg(userName);
    QTest::newRow("nobody") << 0 << QString("不允许任何用户");
}

// A refused device names the group that owns it as the system shows it, or
// says that no one may open it: not always the same group.
void TestSerialPortPty::accessRefusal() {
    QFETCH(int, mode);
    QFETCH(QString, says);
    QTemporaryFile device;
    QVERIFY(device.open());
    QVERIFY(chmod(QFile::encodeName(device.fileName()).constData(), mode_t(mode)) == 0);
    const QString text = PanelText(AccessRefusal(device.fileName()));
    QVERIFY2(text.contains(device.fileName()) && text.contains(says), qPrintable(text));
}

#else

// The class declares its slots in both builds, so each needs a body here too; a skip shows in the
// results that nothing was tested.
void TestSerialPortPty::notASerialPort() {
    QSKIP("device files need a Unix system");
}
// With no columns and no rows Qt Test still calls accessRefusal once, and that call reports the
// skip.
void TestSerialPortPty::accessRefusal_data() {}
void TestSerialPortPty::accessRefusal() {
    QSKIP("device files need a Unix system");
}

void TestSerialPortPty::ptyFrameAndReply() {
    QSKIP("built without pseudo-terminals");
}
void TestSerialPortPty::ptyHangUpClosesOnceWithoutSpinning() {
    QSKIP("built without pseudo-terminals");
}
void TestSerialPortPty::ptyMissingDevice() {
    QSKIP("built without pseudo-terminals");
}
void TestSerialPortPty::ptyInUse() {
    QSKIP("built without pseudo-terminals");
}
void TestSerialPortPty::ptyHeldUnderAnotherName_data() {}
void TestSerialPortPty::ptyHeldUnderAnotherName() {
    QSKIP("built without pseudo-terminals");
}
void TestSerialPortPty::ptyPermissionDenied() {
    QSKIP("built without pseudo-terminals");
}

#endif

QTEST_GUILESS_MAIN(TestSerialPortPty)
#include "tst_serialport_pty.moc"
