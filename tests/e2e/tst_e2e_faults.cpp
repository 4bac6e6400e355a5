// The console's download chains when the line or the controller misbehaves: a
// chain that gets no fitting reply waits, the panel stays responsive and a new
// click completes the chain; a reply in pieces is handed over whole; a hang-up
// is reported once, closes the port without a busy loop, and the operator opens
// the port again.

#include "controls.h"
#include "panelrig.h"
#include "testports.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <sys/resource.h>

Q_DECLARE_METATYPE(ControllerFaults)

namespace {

// CPU time this process has used so far, in milliseconds.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool AllDistancesAre(const ControllerModel& model, quint32 distance) {
    for (int motor = 1; motor <= ControllerModel::MotorCount; ++motor) {
        if (model.motor(motor).params.distance != distance)
            return false;
    }
    return true;
}

} // namespace

class TestE2eFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chainWaitsForAFittingReply_data();
    void chainWaitsForAFittingReply();
    void replyInPiecesCompletesTheChain();
    void stallIsNamedAndGoesWithALateReply();
    void hangUpIsReportedOnceAndThePortReopens();

private:
    std::unique_ptr<PanelRig> m_rig;
};

void TestE2eFaults::init() {
    m_rig = std::make_unique<PanelRig>();
    m_rig->start();
    if (!QTest::currentTestFailed())
        m_rig->openPort();
}

void TestE2eFaults::cleanup() {
    m_rig.reset();
    SettleDeletions();
}

void TestE2eFaults::chainWaitsForAFittingReply_data() {
    QTest::addColumn<ControllerFaults>("faults");
    // The start of the console's log once the reply has come, empty for none.
    QTest::addColumn<QString>("logged");

    ControllerFaults silent;
    silent.noReply = true;
    QTest::newRow("no reply") << silent << QString();

    ControllerFaults wrong;
    wrong.wrongMotor = true;
    QTest::newRow("reply names motor 2") << wrong << QStringLiteral("FF AA 0 2 4 0 32 0 0 E1 ");

    // The console has no resync: byte 3 of the read is the reply's byte 2.
    ControllerFaults junk;
    junk.junkLead = true;
    junk.junkByte = 0x05;
    QTest::newRow("junk byte ahead of the reply")
        << junk << QStringLiteral("5 FF AA 0 1 4 0 32 0 0 E0 ");
}

void TestE2eFaults::chainWaitsForAFittingReply() {
    QFETCH(ControllerFaults, faults);
    QFETCH(QString, logged);
    PanelRig& rig = *m_rig;
    ConsoleScreen* console = rig.console();
    rig.engine.setFaults(faults);

    Click(Control<ColourButton>(console, "Command8"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.frames.size(), 1, Patience);
    QCOMPARE(console->ConsoleStep, std::int16_t(12));
    if (!logged.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(console->receiveLog.text(), logged, Patience);

    // The panel goes on handling events while the chain waits, through several
    // ticks of its timer, and sends nothing more.
    bool ran = false;
    QTimer::singleShot(300, console, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QCOMPARE(console->ConsoleStep, std::int16_t(12));
    QCOMPARE(Control<ColourButton>(console, "Command8")->backColour(), BusyColour());
    QCOMPARE(rig.received.frames.size(), 1);

    // The fault cleared, a new click starts over at motor 1 and completes.
    rig.engine.setFaults({});
    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command8")));
    QCOMPARE(rig.received.frames.size(), 13);
    QCOMPARE(rig.received.frames.at(1), rig.received.frames.at(0));
    QVERIFY(AllDistancesAre(rig.model(), 1600));
}

// The reply leaves in two pieces with a pause between them, each at the line's
// rate: the console still gets one receive event per reply.
void TestE2eFaults::replyInPiecesCompletesTheChain() {
    PanelRig& rig = *m_rig;
    ConsoleScreen* console = rig.console();
    ControllerFaults faults;
    faults.splitAt = 4;
    faults.splitGapMs = 3;
    rig.engine.setFaults(faults);
    QSignalSpy receiveEvents(&console->link, &SerialLink::received);

    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command8")));
    QCOMPARE(rig.received.frames.size(), 12);
    QCOMPARE(receiveEvents.count(), 12);
    QCOMPARE(console->receiveLog.text().count(QStringLiteral("FF AA 0 ")), 12);
    QVERIFY(AllDistancesAre(rig.model(), 1600));
}

// The controller keeps its replies back: after about a second the console names
// the stall; the replies then come late, the chain goes on, the report goes.
void TestE2eFaults::stallIsNamedAndGoesWithALateReply() {
    PanelRig& rig = *m_rig;
    ConsoleScreen* console = rig.console();
    ControllerFaults held;
    held.holdReplies = true;
    rig.engine.setFaults(held);
    const int reportsBefore = console->reporter.reportCount();

    auto* button = Control<ColourButton>(console, "Command8");
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(console->reporter.isShown(), Patience);
    const QString report = console->reporter.shownText();
    QVERIFY2(report.startsWith(QStringLiteral(
                 "“方向和运行距离”的下载在电机 1 处等待应答：方向帧已发出 1 秒，控制器仍未应答")),
             qPrintable(report));
    QCOMPARE(console->reporter.reportCount(), reportsBefore + 1);
    QCOMPARE(rig.received.frames.size(), 1);
    QCOMPARE(console->ConsoleStep, std::int16_t(12));

    rig.engine.setFaults({});
    rig.engine.releaseReplies();
    QTRY_VERIFY_WITH_TIMEOUT(!console->reporter.isShown(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(ChainDone(console, button), Patience);
    QCOMPARE(rig.received.frames.size(), 12);
    QVERIFY(AllDistancesAre(rig.model(), 1600));
    QCOMPARE(console->reporter.reportCount(), reportsBefore + 1);
}

void TestE2eFaults::hangUpIsReportedOnceAndThePortReopens() {
    PanelRig& rig = *m_rig;
    ConsoleScreen* console = rig.console();
    // Hold the chain at its first waiting step, so that no send meets the closed
    // port afterwards: the only report is the one for the line.
    ControllerFaults silent;
    silent.noReply = true;
    rig.engine.setFaults(silent);
    Click(Control<ColourButton>(console, "Command8"));
    QTRY_COMPARE_WITH_TIMEOUT(console->ConsoleStep, std::int16_t(12), Patience);
    const int reportsBefore = console->reporter.reportCount();

    rig.engine.hangUp();
    QTRY_COMPARE_WITH_TIMEOUT(console->reporter.reportCount(), reportsBefore + 1, Patience);
    QVERIFY(console->reporter.isShown());
    QVERIFY(!console->link.portOpen());
    const QString lost = console->reporter.shownText();
    QVERIFY2(lost.contains(QStringLiteral("的连接已断开")) &&
                 lost.contains(QStringLiteral("断线前正在运行的电机可能仍在运行")) &&
                 lost.contains(QStringLiteral("重新打开串口后，请先在控制台按“全部停止”")),
             qPrintable(lost));
    // The chain is over; its button keeps the busy colour.
    QCOMPARE(console->ConsoleStep, std::int16_t(0));
    QCOMPARE(Control<ColourButton>(console, "Command8")->backColour(), BusyColour());

    // No busy loop on the lost line, and no further reports.
    const double cpuBefore = CpuMs();
    QTest::qWait(500);
    const double cpuUsed = CpuMs() - cpuBefore;
    QVERIFY2(cpuUsed < 250, qPrintable(QStringLiteral("%1 ms of CPU in 500 ms").arg(cpuUsed)));
    QCOMPARE(console->reporter.reportCount(), reportsBefore + 1);

    // The controller comes back on a fresh device; the operator opens port 1
    // again and restarts the chain.
    const QString path = rig.engine.reopen();
    QVERIFY2(!path.isEmpty(), qPrintable(rig.engine.errorString()));
    ProgramPorts().bind(1, path);
    rig.engine.setFaults({});
    Click(Control<ColourButton>(console, "Command1"));
    QVERIFY2(console->link.portOpen(), qPrintable(console->reporter.shownText()));
    QCOMPARE(console->link.device(), path);
    // Nothing resumes: through several ticks of the console's timer nothing
    // reaches the controller until the operator acts, and the first thing
    // sent is the operator's stop.
    const qsizetype framesBefore = rig.received.frames.size();
    bool ran = false;
    QTimer::singleShot(300, console, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QCOMPARE(rig.received.frames.size(), framesBefore);
    QCOMPARE(console->ConsoleStep, std::int16_t(0));
    console->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(console));
    Control<QLineEdit>(console, "Text7")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(rig.received.frames.size(), framesBefore + 1, Patience);
    QCOMPARE(rig.received.frames.last(), Hex("ffaa00090600000000b8"));
    E2E_STEP(RunChain(console, Control<ColourButton>(console, "Command8")));
    QVERIFY(AllDistancesAre(rig.model(), 1600));
    QCOMPARE(console->reporter.reportCount(), reportsBefore + 1);
}

QTEST_MAIN(TestE2eFaults)
#include "tst_e2e_faults.moc"
