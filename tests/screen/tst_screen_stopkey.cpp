// Esc on the I/O test and status screens: one stop-all frame with feedback 0,
// from anywhere in the window; what the screen was waiting for ends first, so
// the stop's reply is taken for no input and no status. In the report box Esc
// closes the box. A lost line ends the scan and its report stays.
#include "clock.h"
#include "controls.h"
#include "fire.h"
#include "focus.h"
#include "iotestscreen.h"
#include "portmap.h"
#include "screenrig.h"
#include "statusscreen.h"
#include "testports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

const QByteArray StopAll0 = QByteArray::fromHex("ffaa00090600000000b8");

// A reply whose byte 6 carries `state` for input `input`.
QByteArray StateReply(int input, int state) {
    QByteArray reply = QByteArray::fromHex("ffaa00000b0000000000");
    reply[5] = char(input);
    reply[6] = char(state);
    return reply;
}

// A secondary screen loaded and shown with port 1 open (or none chosen), its
// ticks stepped by hand, on a clock the test moves.
template <class S> struct ShownScreen : ScreenRig<S> {
    ManualClock clock;
    explicit ShownScreen(bool portChosen = true)
        : ScreenRig<S>([](FakeLine&) { ProgramPorts().bind(1, QStringLiteral("fake")); }) {
        if (portChosen)
            this->host.keepPortState({1, {}, false, {}});
        this->screen->setClock(clock);
        this->screen->load();
        this->screen->stopTicks();
        this->screen->show();
    }
    // Esc from the first control that takes the focus.
    void esc() {
        QWidget* focusable = nullptr;
        for (QWidget* w : this->screen->template findChildren<QWidget*>())
            if (!focusable && w->focusPolicy() != Qt::NoFocus && w->isVisible())
                focusable = w;
        QVERIFY(focusable && Focus(focusable));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QList<QByteArray>& sent() { return this->log->frames; }
    QMessageBox* reportBox() const { return this->screen->template findChild<QMessageBox*>(); }
};

void Press(QAbstractButton* button) {
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

} // namespace

class TestScreenStopKey : public QObject {
    Q_OBJECT
private slots:
    void escOnIoTest_data();
    void escOnIoTest();
    void escOnStatus();
    void escInReportBox_data();
    void escInReportBox();
    void lossMidScanKeepsItsReport();
};

void TestScreenStopKey::escOnIoTest_data() {
    QTest::addColumn<QString>("during"); // "nothing", "scan" or "output"
    QTest::newRow("idle") << "nothing";
    QTest::newRow("in the middle of the scan") << "scan";
    QTest::newRow("awaiting an output's answer") << "output";
}

void TestScreenStopKey::escOnIoTest() {
    QFETCH(QString, during);
    ShownScreen<IoTestScreen> rig;
    IoTestScreen& io = *rig.screen;
    auto* scanButton = Control<QAbstractButton>(&io, "SDcmd");
    if (during == QLatin1String("scan")) {
        QTest::mousePress(scanButton, Qt::LeftButton); // held through the stop
        Tick(io);                                      // asks for input 1
        rig.reply(StateReply(1, 1));
        Tick(io); // asks for input 2
        QCOMPARE(io.ScanStep, std::int16_t(4));
    } else if (during == QLatin1String("output")) {
        Control<QLineEdit>(&io, "Sctxt")->setText(QStringLiteral("3"));
        Control<QLineEdit>(&io, "Ortxt")->setText(QStringLiteral("1"));
        Press(Control<QAbstractButton>(&io, "Sacmd"));
    }
    const qsizetype before = rig.sent().size();

    rig.esc();
    QCOMPARE(rig.sent().mid(before), QList<QByteArray>{StopAll0});
    QCOMPARE(io.ScanStep, std::int16_t(0));
    QCOMPARE(rig.reports(), 0);

    // The stop's echo, then a late answer: neither is taken for input 2, and
    // the scan asks for nothing more.
    rig.reply(StopAll0);
    rig.reply(StateReply(2, 1));
    for (int i = 0; i < 5; ++i)
        Tick(io);
    QCOMPARE(rig.sent().size(), before + 1);
    QCOMPARE(Control<QLineEdit>(&io, "YN2txt")->text(), QStringLiteral("OF"));
    if (during == QLatin1String("scan")) {
        QCOMPARE(Control<QLineEdit>(&io, "YN1txt")->text(), QStringLiteral("ON"));
        QTest::mouseRelease(scanButton, Qt::LeftButton);
    }
}

// The status screen awaits no answer of its own: a status reply is known by
// its byte 3, which the stop's echo never has; one that still comes is shown.
void TestScreenStopKey::escOnStatus() {
    ShownScreen<StatusScreen> rig;
    StatusScreen& status = *rig.screen;
    Press(Control<QAbstractButton>(&status, "Command2"));
    QCOMPARE(rig.sent().size(), 1);

    rig.esc();
    QCOMPARE(rig.sent().mid(1), QList<QByteArray>{StopAll0});
    rig.reply(StopAll0);
    QCOMPARE(status.StatusKind, StatusScreen::NoRow);
    rig.reply(QByteArray::fromHex("ffaa00a5000103000052"));
    QCOMPARE(status.StatusKind, StatusScreen::InputRow);
    QCOMPARE(rig.reports(), 0);
}

void TestScreenStopKey::escInReportBox_data() {
    QTest::addColumn<bool>("ioTest");
    QTest::addColumn<bool>("portOpen");
    QTest::newRow("I/O test, port open") << true << true;
    QTest::newRow("I/O test, no port chosen") << true << false;
    QTest::newRow("status, port open") << false << true;
    QTest::newRow("status, no port chosen") << false << false;
}

// Esc in the report box closes it; with a port open it also stops all motors,
// once; no new report comes.
template <class S> void EscInReportBox(bool portOpen) {
    ShownScreen<S> rig(portOpen);
    QCOMPARE(rig.screen->reporter.isShown(), !portOpen); // no port: the load said so
    if (!portOpen)
        Press(rig.reportBox()->button(QMessageBox::Ok));
    rig.screen->reporter.report(Failure(Failure::Kind::Range, QStringLiteral("某栏有误。")));
    QMessageBox* box = rig.reportBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(Focus(box->button(QMessageBox::Ok)));
    const int reports = rig.reports();
    const qsizetype before = rig.sent().size();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rig.sent().mid(before), portOpen ? QList<QByteArray>{StopAll0} : QList<QByteArray>{});
    QVERIFY(!rig.screen->reporter.isShown());
    QCOMPARE(rig.reports(), reports);
}

void TestScreenStopKey::escInReportBox() {
    QFETCH(bool, ioTest);
    QFETCH(bool, portOpen);
    if (ioTest)
        EscInReportBox<IoTestScreen>(portOpen);
    else
        EscInReportBox<StatusScreen>(portOpen);
}

// The line goes during the scan: the scan ends, nothing is tried on the closed
// line, and the loss report with its warning is still the one on view 2 s
// later (25 ticks of 80 ms).
void TestScreenStopKey::lossMidScanKeepsItsReport() {
    ShownScreen<IoTestScreen> rig;
    IoTestScreen& io = *rig.screen;
    auto* scanButton = Control<QAbstractButton>(&io, "SDcmd");
    QTest::mousePress(scanButton, Qt::LeftButton);
    Tick(io);
    QCOMPARE(rig.sent().size(), 1);

    rig.line->hangUp(QStringLiteral("Input/output error"));
    const QString loss = io.reporter.shownText();
    QVERIFY2(loss.contains(QStringLiteral("全部停止")), qPrintable(loss));
    for (int i = 0; i < 25; ++i) {
        rig.clock.advance(80);
        Tick(io);
    }
    QTest::mouseRelease(scanButton, Qt::LeftButton);
    QCOMPARE(rig.sent().size(), 1);
    QCOMPARE(rig.line->writesWhileClosed(), 0);
    QCOMPARE(io.reporter.shownText(), loss);
    QCOMPARE(rig.reports(), 1);
}

QTEST_MAIN(TestScreenStopKey)
#include "tst_screen_stopkey.moc"
