// The I/O test screen: the input scan, the output test, the receive step on this
// screen and the controls the operator uses.

#include "controls.h"
#include "fieldwords.h"
#include "fire.h"
#include "focus.h"
#include "iotestscreen.h"
#include "look.h"
#include "portmap.h"
#include "screenrig.h"
#include "speaking.h"
#include "testports.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The request for input k, as the controller sees it.
const char* const ReadInputFrames[13] = {
    "ffaa0000 0b01000000 b5", "ffaa0000 0b02000000 b6", "ffaa0000 0b03000000 b7",
    "ffaa0000 0b04000000 b8", "ffaa0000 0b05000000 b9", "ffaa0000 0b06000000 ba",
    "ffaa0000 0b07000000 bb", "ffaa0000 0b08000000 bc", "ffaa0000 0b09000000 bd",
    "ffaa0000 0b0a000000 be", "ffaa0000 0b0b000000 bf", "ffaa0000 0b0c000000 c0",
    "ffaa0000 0b0d000000 c1",
};

QByteArray ReadInputFrame(int input) {
    return QByteArray::fromHex(QByteArray(ReadInputFrames[input - 1]).replace(' ', ""));
}

// A reply whose byte 6 carries `state`; the rest as the controller echoes it.
QByteArray StateReply(int input, int state) {
    QByteArray reply = Hex("ffaa00000b0000000000");
    reply[Protocol::Pos::D0] = char(input);
    reply[Protocol::Pos::D1] = char(state);
    return reply;
}

// A loaded I/O test screen on a test line, port 1. Its own timer is stopped so
// that a test steps the scan tick by tick; every step checks that ScanStep stays
// one of the values the scan knows (0 to 27).
struct IoRig : ScreenRig<IoTestScreen> {
    explicit IoRig(std::int16_t portNumber = 1) : ScreenRig() {
        host.keepPortState({portNumber, {}, false, {}});
        screen->load();
        screen->stopTicks();
    }

    void checkStep() const {
        QVERIFY2(screen->ScanStep >= 0 && screen->ScanStep <= 27,
                 qPrintable(QString::number(screen->ScanStep)));
    }
    void press() {
        Fire(*screen, &IoTestScreen::scanButtonPressed);
        checkStep();
    }
    void release() {
        Fire(*screen, &IoTestScreen::scanButtonReleased);
        checkStep();
    }
    void tick() {
        Tick(*screen);
        checkStep();
    }
    void reply(const QByteArray& bytes) {
        ScreenRig::reply(bytes);
        checkStep();
    }
    void outputTest(const QString& output, const QString& state) {
        Control<QLineEdit>(screen, "Sctxt")->setText(output);
        Control<QLineEdit>(screen, "Ortxt")->setText(state);
        Fire(*screen, &IoTestScreen::outputButtonClicked);
        checkStep();
    }
    // The frame written last, or nothing.
    QByteArray lastWrite() const {
        return line->writes().isEmpty() ? QByteArray() : line->writes().last();
    }
    QStringList boxes() const {
        QStringList texts;
        for (QLineEdit* box : Controls<QLineEdit>(screen, Names::InputBoxes))
            texts << box->text();
        return texts;
    }
};

QStringList AllOf() {
    return QStringList(13, QStringLiteral("OF"));
}

} // namespace

class TestIoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void loadOpensPortAndShowsInitialTexts();
    void loadWithoutPortStaysUsable();
    void fullScanAsksForEveryInputInTurn();
    void shortClickResetsBoxesThenFillsThem();
    void heldPressResetsAnsweredInputs();
    void replyByteSix_data();
    void replyByteSix();
    void secondPressRestartsAtInputOne();
    void outputTestDuringScanStopsIt();
    void pressWhileOutputUnansweredKeepsButtonBusy();
    void timerIntervalChangesAtFirstRelease();
    void mouseActsOnScanButton();
    void spaceHeldScansAsThePressDoes_data();
    void spaceHeldScansAsThePressDoes();
    void spaceTapShowsAllThirteen();
    void focusLossEndsTheSpaceHold();
    void otherKeysStartNoScan_data();
    void otherKeysStartNoScan();
    void scanButtonTellsWhatItDoes();
    void outputTest_data();
    void outputTest();
    void outputOutsideByteIsRefused_data();
    void outputOutsideByteIsRefused();
    void resyncDropsOneLeadingByteOncePerVisit();
    void longReadIsHandledWhole();
    void returnClosesPortBeforeSwitching();
    void logClickClearsLog();
    void lostLineIsReportedOnce();

    // The English panel.
    void englishScreenHasNoChinese();
    void shortCaptionsCarryTheirLongForm_data();
    void shortCaptionsCarryTheirLongForm();
    void englishFramesAreTheChineseFrames();
    void englishReportsHaveNoChinese_data();
    void englishReportsHaveNoChinese();
};

void TestIoTest::initTestCase() {
    ProgramPorts().bind(1, QStringLiteral("/dev/test-iotest"));
}

void TestIoTest::loadOpensPortAndShowsInitialTexts() {
    IoRig rig;
    IoTestScreen& s = *rig.screen;
    QVERIFY(s.isLoaded());
    QVERIFY(s.link.portOpen());
    QCOMPARE(rig.line->lastDevice(), QStringLiteral("/dev/test-iotest"));
    QCOMPARE(rig.line->lastSettings().baud, 9600);
    QCOMPARE(s.link.rThreshold(), 7);
    QVERIFY(rig.host.portState().reopen);
    QCOMPARE(s.ScanStep, std::int16_t(0));
    QCOMPARE(rig.boxes(), AllOf());
    QCOMPARE(Control<QLineEdit>(&s, "Ovtxt")->text(), QStringLiteral("OF"));
    QCOMPARE(Control<QLineEdit>(&s, "Sctxt")->text(), QStringLiteral("0"));
    QCOMPARE(Control<QLineEdit>(&s, "Ortxt")->text(), QStringLiteral("0"));
    QVERIFY(s.receiveLog.text().isEmpty());
    QVERIFY(!Control<QLineEdit>(&s, "YN1txt")->isReadOnly());
    for (int i = 1; i < 13; ++i)
        QVERIFY2(Controls<QLineEdit>(&s, Names::InputBoxes)[std::size_t(i)]->isReadOnly(),
                 qPrintable(QString::number(i + 1)));
    QVERIFY(Control<QLineEdit>(&s, "Ovtxt")->isReadOnly());
    QCOMPARE(Control<ColourButton>(&s, "SDcmd")->backColour(), IdleColour());
    QCOMPARE(Control<ColourButton>(&s, "Sacmd")->backColour(), IdleColour());
    QCOMPARE(s.reporter.reportCount(), 0);
}

void TestIoTest::loadWithoutPortStaysUsable() {
    // Port number 0: the console never chose a port.
    IoRig rig(0);
    IoTestScreen& s = *rig.screen;
    QVERIFY(!s.link.portOpen());
    QVERIFY(!rig.host.portState().reopen);
    QCOMPARE(s.reporter.reportCount(), 1);
    // No number was typed, so none is named: the operator learns how to open one.
    QVERIFY2(s.reporter.shownText().contains(QStringLiteral("尚未打开任何串口")),
             qPrintable(s.reporter.shownText()));
    QVERIFY(!s.reporter.shownText().contains(QStringLiteral("端口号 0")));
    QCOMPARE(rig.boxes(), AllOf());

    // The screen still works; a send fails with one more report and changes
    // nothing that a sent request would have changed.
    rig.press();
    rig.release();
    rig.tick();
    QCOMPARE(s.reporter.reportCount(), 2);
    QCOMPARE(s.ScanStep, std::int16_t(1));
    QVERIFY(rig.line->writes().isEmpty());

    // The request stays due and is tried on every tick, but the operator is
    // told once, not once a tick; a new press is a new request and is told again.
    for (int i = 0; i < 20; ++i)
        rig.tick();
    QCOMPARE(s.reporter.reportCount(), 2);
    QCOMPARE(s.ScanStep, std::int16_t(1));
    rig.press();
    rig.tick();
    rig.tick();
    QCOMPARE(s.reporter.reportCount(), 3);
    QVERIFY(rig.line->writes().isEmpty());
}

// The ticks are on but ticked by hand here (no event loop runs): a tick is on
// its way only while a request is due, never while an input's reply is awaited
// nor once the scan is over.
void TestIoTest::fullScanAsksForEveryInputInTurn() {
    IoRig rig;
    rig.screen->startTicks();
    QVERIFY(!rig.screen->tickPending());
    rig.press();
    QCOMPARE(Control<ColourButton>(rig.screen, "SDcmd")->backColour(), BusyColour());
    rig.release();
    QCOMPARE(Control<ColourButton>(rig.screen, "SDcmd")->backColour(), IdleColour());

    QStringList expected = AllOf();
    for (int k = 1; k <= 13; ++k) {
        QVERIFY(rig.screen->tickPending());
        rig.tick();
        QCOMPARE(rig.line->writes().size(), k);
        QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(k).toHex());
        QVERIFY(!rig.screen->tickPending());
        rig.tick(); // waiting for the reply: nothing more goes out
        QCOMPARE(rig.line->writes().size(), k);

        const int state = k % 3 == 0 ? 0 : 1;
        rig.reply(StateReply(k, state));
        expected[k - 1] = state == 1 ? QStringLiteral("ON") : QStringLiteral("OF");
        QCOMPARE(rig.boxes(), expected);
    }
    QCOMPARE(rig.screen->ScanStep, std::int16_t(0));
    QVERIFY(!rig.screen->tickPending());
    rig.tick();
    rig.reply(StateReply(1, 0));
    QCOMPARE(rig.line->writes().size(), 13);
    QCOMPARE(rig.boxes(), expected);
}

void TestIoTest::shortClickResetsBoxesThenFillsThem() {
    IoRig rig;
    Control<QLineEdit>(rig.screen, "YN2txt")
        ->setText(QStringLiteral("ON")); // left over from an earlier scan
    rig.press();
    rig.release(); // before the first tick
    QCOMPARE(rig.boxes(), AllOf());
    QVERIFY(rig.line->writes().isEmpty());

    rig.tick();
    rig.reply(StateReply(1, 1));
    rig.tick();
    rig.reply(StateReply(2, 1));
    QCOMPARE(rig.boxes().mid(0, 3),
             (QStringList{QStringLiteral("ON"), QStringLiteral("ON"), QStringLiteral("OF")}));
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(2).toHex());
}

void TestIoTest::heldPressResetsAnsweredInputs() {
    IoRig rig;
    rig.press();
    rig.tick();
    rig.reply(StateReply(1, 1));
    rig.tick();
    rig.reply(StateReply(2, 1));
    QCOMPARE(rig.boxes().mid(0, 2), (QStringList{QStringLiteral("ON"), QStringLiteral("ON")}));

    rig.release();
    QCOMPARE(rig.boxes(), AllOf());
    QCOMPARE(rig.screen->ScanStep, std::int16_t(5)); // the release leaves the scan where it is

    rig.tick();
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(3).toHex());
    rig.reply(StateReply(3, 1));
    QCOMPARE(rig.boxes().mid(0, 3),
             (QStringList{QStringLiteral("OF"), QStringLiteral("OF"), QStringLiteral("ON")}));
}

// What input 5's reply does to YN5txt; the scan moves on to input 6 in every case.
void TestIoTest::replyByteSix_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("box");

    QTest::newRow("1 is active") << Hex("ffaa00000b05010000c0") << "ON";
    QTest::newRow("0 is inactive") << Hex("ffaa00000b05000000bf") << "OF";
    QTest::newRow("2 leaves the box") << Hex("ffaa00000b05020000c1") << "??";
    QTest::newRow("FF leaves the box") << Hex("ffaa00000b05ff0000be") << "??";
    QTest::newRow("six bytes: no byte 6") << Hex("ffaa00000b05") << "??";
    QTest::newRow("two bytes") << Hex("ffaa") << "??";
    QTest::newRow("header not checked") << Hex("00000000000001") << "ON";
}

void TestIoTest::replyByteSix() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, box);
    IoRig rig;
    // Short reads reach the screen only below the usual threshold of 7.
    rig.screen->link.setRThreshold(1);
    rig.press();
    rig.release();
    for (int k = 1; k <= 4; ++k) {
        rig.tick();
        rig.reply(StateReply(k, 0));
    }
    rig.tick();
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(5).toHex());
    Control<QLineEdit>(rig.screen, "YN5txt")->setText(QStringLiteral("??"));

    rig.reply(reply);
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN5txt")->text(), box);
    rig.tick();
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(6).toHex());
}

void TestIoTest::secondPressRestartsAtInputOne() {
    IoRig rig;
    rig.press();
    rig.release();
    for (int k = 1; k <= 2; ++k) {
        rig.tick();
        rig.reply(StateReply(k, 0));
    }
    rig.tick(); // input 3 asked, its reply still outstanding
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(3).toHex());

    rig.press();
    QCOMPARE(rig.screen->ScanStep, std::int16_t(1));
    rig.release();
    rig.tick();
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(1).toHex());
    // The late answer for input 3 is taken as input 1's.
    rig.reply(StateReply(3, 1));
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN1txt")->text(), QStringLiteral("ON"));
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN3txt")->text(), QStringLiteral("OF"));
    rig.tick();
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(2).toHex());
}

void TestIoTest::outputTestDuringScanStopsIt() {
    IoRig rig;
    rig.press();
    rig.release();
    rig.tick();
    rig.reply(StateReply(1, 0));
    rig.tick(); // input 2 asked
    rig.outputTest(QStringLiteral("3"), QStringLiteral("1"));
    QCOMPARE(rig.screen->ScanStep, std::int16_t(27));
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), BusyColour());

    rig.reply(StateReply(2, 1)); // the reply the scan awaited
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), IdleColour());
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN2txt")->text(), QStringLiteral("OF"));
    QCOMPARE(rig.screen->ScanStep, std::int16_t(27));

    const qsizetype sent = rig.line->writes().size();
    rig.tick();
    rig.reply(StateReply(2, 1));
    QCOMPARE(rig.line->writes().size(), sent);
    QCOMPARE(rig.screen->ScanStep, std::int16_t(27));
}

void TestIoTest::pressWhileOutputUnansweredKeepsButtonBusy() {
    IoRig rig;
    rig.outputTest(QStringLiteral("3"), QStringLiteral("1"));
    rig.press();
    rig.release();
    for (int k = 1; k <= 13; ++k) {
        rig.tick();
        rig.reply(StateReply(k, 1));
    }
    QCOMPARE(rig.boxes(), QStringList(13, QStringLiteral("ON")));
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), BusyColour());

    rig.outputTest(QStringLiteral("3"), QStringLiteral("0"));
    rig.reply(StateReply(3, 0));
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), IdleColour());
}

void TestIoTest::timerIntervalChangesAtFirstRelease() {
    ScreenRig<IoTestScreen> rig;
    rig.host.keepPortState({1, {}, false, {}});
    IoTestScreen& screen = *rig.screen;
    QVERIFY(!screen.CaseTimer.isActive()); // off until load
    QCOMPARE(screen.CaseTimer.interval(), 50);
    screen.load();
    QVERIFY(screen.ticksOn());
    QVERIFY(!screen.tickPending()); // no scan, no tick
    QCOMPARE(screen.CaseTimer.interval(), 50);
    Fire(screen, &IoTestScreen::scanButtonPressed);
    QCOMPARE(screen.CaseTimer.interval(), 50);
    Fire(screen, &IoTestScreen::scanButtonReleased);
    QCOMPARE(screen.CaseTimer.interval(), 80);
    QVERIFY(screen.tickPending());
    Fire(screen, &IoTestScreen::scanButtonPressed);
    Fire(screen, &IoTestScreen::scanButtonReleased);
    QCOMPARE(screen.CaseTimer.interval(), 80);
}

void TestIoTest::mouseActsOnScanButton() {
    IoRig rig;
    IoTestScreen& s = *rig.screen;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.stopTicks();

    Control<QLineEdit>(&s, "YN4txt")->setText(QStringLiteral("ON"));
    QTest::mousePress(Control<ColourButton>(&s, "SDcmd"), Qt::LeftButton);
    QCOMPARE(s.ScanStep, std::int16_t(1));
    QCOMPARE(Control<ColourButton>(&s, "SDcmd")->backColour(), BusyColour());
    QTest::mouseRelease(Control<ColourButton>(&s, "SDcmd"), Qt::LeftButton);
    QCOMPARE(Control<ColourButton>(&s, "SDcmd")->backColour(), IdleColour());
    QCOMPARE(Control<QLineEdit>(&s, "YN4txt")->text(), QStringLiteral("OF"));

    // Any mouse button will do.
    s.ScanStep = 0;
    QTest::mousePress(Control<ColourButton>(&s, "SDcmd"), Qt::RightButton);
    QCOMPARE(s.ScanStep, std::int16_t(1));
    QTest::mouseRelease(Control<ColourButton>(&s, "SDcmd"), Qt::RightButton);
    QCOMPARE(Control<ColourButton>(&s, "SDcmd")->backColour(), IdleColour());
}

namespace {

// A shown screen whose scan button has the keyboard's focus.
struct KeyRig : IoRig {
    ColourButton* button = nullptr;
    bool ready() {
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return false;
        screen->stopTicks();
        button = Control<ColourButton>(screen, "SDcmd");
        return Focus(button);
    }
    void spacePress() {
        QTest::keyPress(button, Qt::Key_Space);
        checkStep();
    }
    void spaceRelease() {
        QTest::keyRelease(button, Qt::Key_Space);
        checkStep();
    }
    // A repeat of the held Space: as a press alone, unmarked (some systems send
    // it so), marked, or as X11 sends it, a marked release and a marked press.
    void spaceRepeat(int kind) {
        if (kind == 0)
            return spacePress();
        if (kind == 2) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
            QApplication::sendEvent(button, &up);
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(button, &down);
        checkStep();
    }
};

} // namespace

// Space held on the scan button scans as a held mouse button does: the same 13
// requests, in turn; its repeats restart nothing; its release ends the hold.
void TestIoTest::spaceHeldScansAsThePressDoes_data() {
    QTest::addColumn<int>("repeat");
    QTest::newRow("repeat unmarked") << 0;
    QTest::newRow("repeat marked") << 1;
    QTest::newRow("repeat as release and press") << 2;
}

void TestIoTest::spaceHeldScansAsThePressDoes() {
    QFETCH(int, repeat);
    KeyRig rig;
    QVERIFY(rig.ready());
    rig.spacePress();
    QCOMPARE(rig.screen->ScanStep, std::int16_t(1));
    QCOMPARE(rig.button->backColour(), BusyColour());
    QStringList expected = AllOf();
    for (int k = 1; k <= 13; ++k) {
        rig.spaceRepeat(repeat);
        rig.tick();
        QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(k).toHex());
        rig.spaceRepeat(repeat);
        rig.reply(StateReply(k, k % 2));
        expected[k - 1] = k % 2 == 1 ? QStringLiteral("ON") : QStringLiteral("OF");
        QCOMPARE(rig.boxes(), expected);
    }
    QCOMPARE(rig.line->writes().size(), 13);
    QCOMPARE(rig.button->backColour(), BusyColour());
    QCOMPARE(rig.screen->CaseTimer.interval(), 50);

    rig.spaceRelease();
    QCOMPARE(rig.button->backColour(), IdleColour());
    QCOMPARE(rig.boxes(), AllOf());
    QCOMPARE(rig.screen->CaseTimer.interval(), 80);
    QCOMPARE(rig.screen->ScanStep, std::int16_t(0));
}

// A tap of Space before the first tick: the boxes are reset, then all 13 fill.
void TestIoTest::spaceTapShowsAllThirteen() {
    KeyRig rig;
    QVERIFY(rig.ready());
    rig.spacePress();
    rig.spaceRelease();
    QCOMPARE(rig.button->backColour(), IdleColour());
    QVERIFY(rig.line->writes().isEmpty());
    for (int k = 1; k <= 13; ++k) {
        rig.tick();
        rig.reply(StateReply(k, 1));
    }
    QCOMPARE(rig.line->writes().size(), 13);
    QCOMPARE(rig.boxes(), QStringList(13, QStringLiteral("ON")));
}

// The focus leaving while Space is held ends the hold as its release would;
// the release that follows elsewhere does nothing to the scan.
void TestIoTest::focusLossEndsTheSpaceHold() {
    KeyRig rig;
    QVERIFY(rig.ready());
    rig.spacePress();
    rig.tick();
    rig.reply(StateReply(1, 1));
    QCOMPARE(rig.boxes().first(), QStringLiteral("ON"));

    QTest::keyClick(rig.button, Qt::Key_Tab); // Tab keeps its meaning
    QVERIFY(QApplication::focusWidget() != rig.button);
    QCOMPARE(rig.button->backColour(), IdleColour());
    QCOMPARE(rig.boxes(), AllOf());
    QCOMPARE(rig.screen->CaseTimer.interval(), 80);
    QCOMPARE(rig.screen->ScanStep, std::int16_t(3));

    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    rig.tick();
    rig.reply(StateReply(2, 1));
    QCOMPARE(rig.boxes().mid(0, 2), (QStringList{QStringLiteral("OF"), QStringLiteral("ON")}));
    QCOMPARE(rig.button->backColour(), IdleColour());
}

// Only Space (and the mouse) start a scan: Enter clicks the button, which has
// no click action; other keys do nothing to it.
void TestIoTest::otherKeysStartNoScan_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("arrow") << int(Qt::Key_Down);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

void TestIoTest::otherKeysStartNoScan() {
    QFETCH(int, key);
    KeyRig rig;
    QVERIFY(rig.ready());
    Control<QLineEdit>(rig.screen, "YN4txt")->setText(QStringLiteral("ON"));
    QTest::keyPress(rig.button, Qt::Key(key));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key));
    rig.tick();
    QCOMPARE(rig.screen->ScanStep, std::int16_t(0));
    QVERIFY(rig.line->writes().isEmpty());
    QCOMPARE(rig.button->backColour(), IdleColour());
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN4txt")->text(), QStringLiteral("ON"));
}

// The button's help tells what a press and a release do, and no longer that
// the keyboard is ignored.
void TestIoTest::scanButtonTellsWhatItDoes() {
    IoRig rig;
    auto* button = Control<ColourButton>(rig.screen, "SDcmd");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("确定测试：外部输入信号(L1-L13)"));
    for (const QString& help : {button->toolTip(), face->text(QAccessible::Description)}) {
        for (const char* part : {"空格键", "1～13", "“OF”", "全部 13"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), qPrintable(help));
        QVERIFY2(!help.contains(QStringLiteral("不响应键盘")), qPrintable(help));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(Control<ColourButton>(rig.screen, "Sacmd"))
                 ->text(QAccessible::Name),
             QStringLiteral("确定测试：外部输出信号(Y1-Y12)"));
}

// Sctxt and Ortxt as typed -> the frame sent and what Ovtxt shows (it starts "ON"
// here, so that "OF" and "left unchanged" differ).
void TestIoTest::outputTest_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("indicator");

    QTest::newRow("output 3 on") << "3"
                                 << "1" << Hex("ffaa00000c03010000b9") << "ON";
    QTest::newRow("output 3 off") << "3"
                                  << "0" << Hex("ffaa00000c03000000b8") << "OF";
    QTest::newRow("state 2 is sent") << "3"
                                     << "2" << Hex("ffaa00000c03020000ba") << "ON";
    QTest::newRow("output 12 on") << "12"
                                  << "1" << Hex("ffaa00000c0c010000c2") << "ON";
    QTest::newRow("2.5 to even 2") << "2.5"
                                   << "0" << Hex("ffaa00000c02000000b7") << "OF";
    QTest::newRow("3.5 to even 4") << "3.5"
                                   << "0" << Hex("ffaa00000c04000000b9") << "OF";
    QTest::newRow("no number is 0") << "abc"
                                    << "0" << Hex("ffaa00000c00000000b5") << "OF";
    QTest::newRow("any byte goes") << "255"
                                   << "255" << Hex("ffaa00000cffff0000b3") << "ON";
}

void TestIoTest::outputTest() {
    QFETCH(QString, output);
    QFETCH(QString, state);
    QFETCH(QByteArray, frame);
    QFETCH(QString, indicator);
    IoRig rig;
    Control<QLineEdit>(rig.screen, "Ovtxt")->setText(QStringLiteral("ON"));

    rig.outputTest(output, state);
    QCOMPARE(rig.line->writes().size(), 1);
    QCOMPARE(rig.lastWrite().toHex(), frame.toHex());
    QCOMPARE(Control<QLineEdit>(rig.screen, "Ovtxt")->text(), indicator);
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), BusyColour());
    QCOMPARE(rig.screen->ScanStep, std::int16_t(27));
    QCOMPARE(rig.screen->reporter.reportCount(), 0);

    // Any read of at least two bytes answers it.
    rig.reply(Hex("00112233445566"));
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), IdleColour());
}

// A value the frame cannot carry: nothing is sent, nothing changes, one report
// naming the field.
void TestIoTest::outputOutsideByteIsRefused_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("field");

    QTest::newRow("output 256") << "256"
                                << "1"
                                << "输出号";
    QTest::newRow("output -1") << "-1"
                               << "0"
                               << "输出号";
    QTest::newRow("output beyond 16 bits") << "40000"
                                           << "1"
                                           << "输出号";
    QTest::newRow("state 256") << "3"
                               << "256"
                               << "输出状态";
    QTest::newRow("state -1") << "3"
                              << "-1"
                              << "输出状态";
}

void TestIoTest::outputOutsideByteIsRefused() {
    QFETCH(QString, output);
    QFETCH(QString, state);
    QFETCH(QString, field);
    IoRig rig;
    rig.press();
    rig.release();
    rig.tick(); // a scan is waiting for input 1
    rig.line->clearWrites();

    rig.outputTest(output, state);
    QVERIFY(rig.line->writes().isEmpty());
    QCOMPARE(rig.screen->reporter.reportCount(), 1);
    QVERIFY2(rig.screen->reporter.shownText().contains(field),
             qPrintable(rig.screen->reporter.shownText()));
    QCOMPARE(Control<ColourButton>(rig.screen, "Sacmd")->backColour(), IdleColour());
    QCOMPARE(Control<QLineEdit>(rig.screen, "Ovtxt")->text(), QStringLiteral("OF"));
    QCOMPARE(rig.screen->ScanStep, std::int16_t(2));
}

void TestIoTest::resyncDropsOneLeadingByteOncePerVisit() {
    {
        IoRig rig;
        rig.reply(Hex("05ffaa00000b00000001"));
        QCOMPARE(rig.screen->receiveLog.text(), QStringLiteral("FF AA 0 0 B 0 0 0 1 "));
        QVERIFY(rig.screen->resyncDone);
    }
    // During a scan: after the drop byte 6 is the 01 that stood at position 7;
    // the next read that starts with another byte than FF is taken whole.
    IoRig rig;
    rig.press();
    rig.release();
    rig.tick();
    rig.reply(Hex("05ffaa00000b00010000"));
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN1txt")->text(), QStringLiteral("ON"));
    rig.tick();
    rig.reply(Hex("05ffaa00000b01000000"));
    QCOMPARE(Control<QLineEdit>(rig.screen, "YN2txt")->text(), QStringLiteral("ON"));
    QCOMPARE(rig.screen->receiveLog.text(),
             QStringLiteral("FF AA 0 0 B 0 1 0 0 5 FF AA 0 0 B 1 0 0 0 "));
}

void TestIoTest::longReadIsHandledWhole() {
    IoRig rig;
    rig.press();
    rig.release();
    rig.tick();
    // 300 bytes: a leading byte to drop, a reply saying "active", then filler.
    QByteArray read = Hex("05ffaa00000b0001");
    read += QByteArray(300 - read.size(), char(0x11));
    rig.reply(read);

    QCOMPARE(Control<QLineEdit>(rig.screen, "YN1txt")->text(), QStringLiteral("ON"));
    const QStringList logged =
        rig.screen->receiveLog.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(logged.size(), 299);
    QCOMPARE(logged.first(), QStringLiteral("FF"));
    QCOMPARE(logged.last(), QStringLiteral("11"));
    rig.tick();
    QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(2).toHex());
}

void TestIoTest::returnClosesPortBeforeSwitching() {
    IoRig rig;
    bool openAtSwitch = true;
    QWidget* leaving = nullptr;
    rig.host.onSwitch = [&](QWidget* w) {
        openAtSwitch = rig.screen->link.portOpen();
        leaving = w;
    };
    rig.press(); // a scan under way is abandoned
    Fire(*rig.screen, &IoTestScreen::backButtonClicked);
    QCOMPARE(rig.host.targets, QList<ScreenId>{ScreenId::Console});
    QVERIFY(!openAtSwitch);
    QCOMPARE(leaving, rig.screen.get());
    QCOMPARE(rig.screen->reporter.reportCount(), 0);
}

void TestIoTest::logClickClearsLog() {
    IoRig rig;
    rig.reply(Hex("ffaa00000b01000000"));
    QTest::mouseClick(Control<LogBox>(rig.screen, "Text1"), Qt::LeftButton);
    QCOMPARE(rig.screen->receiveLog.text(), QStringLiteral(" "));
    QCOMPARE(Control<LogBox>(rig.screen, "Text1")->text(), QStringLiteral(" "));
    rig.reply(Hex("ffaa00000b01000000"));
    QCOMPARE(rig.screen->receiveLog.text(), QStringLiteral(" FF AA 0 0 B 1 0 0 0 "));
}

void TestIoTest::lostLineIsReportedOnce() {
    IoRig rig;
    rig.line->hangUp();
    QVERIFY(!rig.screen->link.portOpen());
    QCOMPARE(rig.screen->reporter.reportCount(), 1);
    QVERIFY(rig.screen->reporter.isShown());
}

// Every title, caption, note (tooltip), text and name of the English screen,
// the shared fields' words included, is English.
void TestIoTest::englishScreenHasNoChinese() {
    Speaking english(UiLanguage::English);
    IoRig rig;
    const QStringList texts = WindowTexts(rig.screen.get());
    const QString chinese = ChineseIn(texts);
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese));
    // The words came from the catalogues, not from an empty screen.
    QVERIFY2(texts.size() > 40, qPrintable(texts.join(QLatin1Char('\n'))));
    QCOMPARE(rig.screen->reporter.reportCount(), 0);
}

// The headings hold their English only worded short: the long form is their
// tooltip and description. The Chinese ones fit as they are and get neither,
// as before.
void TestIoTest::shortCaptionsCarryTheirLongForm_data() {
    LanguageRows();
}

void TestIoTest::shortCaptionsCarryTheirLongForm() {
    QFETCH(UiLanguage, language);
    Speaking speaking(language);
    IoRig rig;
    for (const char* name : {"Label1", "Label15"}) {
        const QLabel* heading = Control<QLabel>(rig.screen, name);
        QCOMPARE(heading->accessibleDescription(), heading->toolTip());
        if (language == UiLanguage::Chinese) {
            QVERIFY2(heading->toolTip().isEmpty(), name);
            continue;
        }
        QVERIFY2(heading->toolTip().size() > heading->text().size(),
                 qPrintable(heading->toolTip()));
        // Its range stays in the short caption too.
        const QString range =
            QString::fromLatin1(name == QByteArray("Label1") ? "L1-L13" : "Y1-Y12");
        QVERIFY2(heading->text().contains(range), qPrintable(heading->text()));
        QVERIFY2(heading->toolTip().contains(range), qPrintable(heading->toolTip()));
    }
}

// The operator scans and sets an output on the English screen: the frames are
// the ones the Chinese screen sends, byte for byte, and the state words stay
// "ON" and "OF". The replies come in pieces.
void TestIoTest::englishFramesAreTheChineseFrames() {
    Speaking english(UiLanguage::English);
    IoRig rig;
    IoTestScreen& s = *rig.screen;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.stopTicks();

    auto* scan = Control<ColourButton>(&s, "SDcmd");
    QTest::mousePress(scan, Qt::LeftButton);
    QTest::mouseRelease(scan, Qt::LeftButton);
    QStringList expected = AllOf();
    for (int k = 1; k <= 13; ++k) {
        rig.tick();
        QCOMPARE(rig.lastWrite().toHex(), ReadInputFrame(k).toHex());
        const QByteArray reply = StateReply(k, k % 2);
        rig.line->arrive(reply.left(4));
        QTest::qWait(1);
        rig.line->arrive(reply.mid(4));
        expected[k - 1] = k % 2 == 1 ? QStringLiteral("ON") : QStringLiteral("OF");
        QCOMPARE(rig.boxes(), expected);
    }
    QCOMPARE(rig.line->writes().size(), 13);

    for (const auto& [name, typed] : {std::pair{"Sctxt", "12"}, std::pair{"Ortxt", "1"}}) {
        auto* field = Control<QLineEdit>(&s, name);
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(typed));
    }
    auto* output = Control<ColourButton>(&s, "Sacmd");
    QTest::mousePress(output, Qt::LeftButton);
    QTest::mouseRelease(output, Qt::LeftButton);
    QCOMPARE(rig.lastWrite().toHex(), Hex("ffaa00000c0c010000c2").toHex());
    QCOMPARE(Control<QLineEdit>(&s, "Ovtxt")->text(), QStringLiteral("ON"));
    QCOMPARE(s.reporter.reportCount(), 0);
}

// What the English screen reports, and the box it reports in, is English; a
// refused value names its field by its English caption, with the value.
void TestIoTest::englishReportsHaveNoChinese_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("no port chosen") << 0 << "3"
                                    << "1"
                                    << ""
                                    << "";
    QTest::newRow("output 256") << 1 << "256"
                                << "1"
                                << "output"
                                << "256";
    QTest::newRow("state -1") << 1 << "3"
                              << "-1"
                              << "output_state"
                              << "-1";
}

void TestIoTest::englishReportsHaveNoChinese() {
    QFETCH(int, port);
    QFETCH(QString, output);
    QFETCH(QString, state);
    QFETCH(QString, field);
    QFETCH(QString, value);
    Speaking english(UiLanguage::English);
    IoRig rig{std::int16_t(port)};
    if (port != 0)
        rig.outputTest(output, state);
    QCOMPARE(rig.screen->reporter.reportCount(), 1);
    const QString report = rig.screen->reporter.shownText();
    QVERIFY2(!HasChinese(report), qPrintable(report));
    if (!field.isEmpty()) {
        QVERIFY2(report.contains(FieldCaption(field)), qPrintable(report));
        QVERIFY2(report.contains(value), qPrintable(report));
        QVERIFY(rig.line->writes().isEmpty());
    }
    const auto* box = rig.screen->findChild<QMessageBox*>();
    QVERIFY(box);
    const QString chinese = ChineseIn(WindowTexts(box));
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese));
}

QTEST_MAIN(TestIoTest)
#include "tst_iotest.moc"
