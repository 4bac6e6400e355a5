// A USB adapter's latency timer, read from its sysfs file.

#include "failure.h"
#include "fakeline.h"
#include "latencytimer.h"
#include "linkrig.h"
#include "portmap.h"
#include "pty.h"
#include "seriallink.h"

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

// Writes a directory laid out like the sysfs one, with one adapter in it, and checks what
// UsbLatencyTimerMs reads from there. No real adapter is needed.
class TestLatencyTimer : public QObject {
    Q_OBJECT
private slots:
    void latencyTimer_data();
    void latencyTimer();
};

void TestLatencyTimer::latencyTimer_data() {
    // Empty content means that the file is not created at all, so an empty file is not among the
    // cases.
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<int>("ms");             // -1: none
    QTest::newRow("default of the common chips") << QByteArray("16\n") << 16;
    QTest::newRow("lowered by a udev rule") << QByteArray("1\n") << 1;
    QTest::newRow("no file: not a USB adapter") << QByteArray() << -1;
    QTest::newRow("unreadable text") << QByteArray("fast\n") << -1;
}

void TestLatencyTimer::latencyTimer() {
    QFETCH(QByteArray, content);
    QFETCH(int, ms);
    QTemporaryDir sysfs;
    QVERIFY(sysfs.isValid());
    // The adapter's directory exists in every row; only latency_timer in it may be missing.
    QVERIFY(QDir(sysfs.path()).mkpath("ttyUSB3"));
    if (!content.isEmpty()) {
        QFile file(sysfs.path() + "/ttyUSB3/latency_timer");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const std::optional<int> read = UsbLatencyTimerMs("/dev/ttyUSB3", sysfs.path());
#ifdef Q_OS_LINUX
    // -1 takes the place of "no value", so one comparison covers both a number and its absence.
    QCOMPARE(read.value_or(-1), ms);
#else
    // Off Linux no value is expected, even though the file was written.
    QVERIFY(!read);
#endif
    // An adapter with no directory has no value, whatever the row wrote for ttyUSB3.
    QVERIFY(!UsbLatencyTimerMs("/dev/ttyUSB4", sysfs.path()));
}

QTEST_GUILESS_MAIN(TestLatencyTimer)
#include "tst_latencytimer.moc"
