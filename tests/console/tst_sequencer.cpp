// The console's three download chains: the frames each sends, the order of its
// steps, the replies that move it on, what interrupts it, and how a bad field
// stops it until the operator starts it again.
#include "consolerig.h"
#include "controls.h"
#include "fire.h"
#include "look.h"
#include "repeatgate.h"

#include <QtTest>
#include <functional>

using Act = std::function<void(ConsoleRig&)>;
using Click = void (ConsoleScreen::*)();
Q_DECLARE_METATYPE(Act)
Q_DECLARE_METATYPE(Click)

namespace {

bool IsBusy(const ColourButton* button) {
    return button->backColour() == BusyColour();
}

// Serves the Command16 chain until motor 3's step configuration has gone out
// and its reply is awaited.
void StepConfigUpToMotor3(ConsoleRig& rig) {
    Fire(*rig.console, &ConsoleScreen::stepConfigButtonClicked);
    for (int motor = 1; motor <= 2; ++motor) {
        for (int frame = 0; frame < 2; ++frame) {
            Tick(*rig.console);
            rig.replyFrom(motor);
        }
    }
    Tick(*rig.console);
}

} // namespace

class TestSequencer : public QObject {
    Q_OBJECT
private slots:
    void chainServesMotorsInTurn_data();
    void chainServesMotorsInTurn();
    void idleConsoleSendsNothing();
    void interruptions_data();
    void interruptions();
    void timerPeriod();
    void chainWaitsForThePortAndRunsOnTheTimer();
    void editsReachMotorsNotYetServed();
    void stepParameters_data();
    void stepParameters();
    void directionFlag_data();
    void directionFlag();
    void badSpeedStopsTheChain_data();
    void badSpeedStopsTheChain();
    void correctedKeyByKeySendsNothing_data();
    void correctedKeyByKeySendsNothing();
    void stallIsNamedOnce_data();
    void stallIsNamedOnce();
    void stalledChainRestarts();
    void stallSaysWhatCameInstead_data();
    void stallSaysWhatCameInstead();
    void lateReplyLeavesAnotherReport();
    void lostLineDuringChain_data();
    void lostLineDuringChain();
    void repeatedFailureReportedOnce_data();
    void repeatedFailureReportedOnce();
};

void TestSequencer::chainServesMotorsInTurn_data() {
    QTest::addColumn<Click>("click");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("framesPerMotor");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QList<int>>("steps");

    QTest::newRow("step configuration")
        << &ConsoleScreen::stepConfigButtonClicked << "Command16" << 2
        << QStringList{"ffaa0001010800b40067", "ffaa00010240060000f2", "ffaa0002010800b40068",
                       "ffaa00020240060000f3", "ffaa0003010800b40069", "ffaa00030240060000f4",
                       "ffaa0004010800b4006a", "ffaa00040240060000f5", "ffaa0005010800b4006b",
                       "ffaa00050240060000f6", "ffaa0006010800b4006c", "ffaa00060240060000f7"}
        << QList<int>{1,  2,  15, 16, 17, 18, 19, 20,  27,  28,  29,  30, 37,
                      38, 39, 40, 47, 48, 49, 50, 100, 101, 102, 103, 0};
    QTest::newRow("direction and distance")
        << &ConsoleScreen::distanceButtonClicked << "Command8" << 2
        << QStringList{"ffaa00010400320000e0", "ffaa00010340060000f3", "ffaa00020400320000e1",
                       "ffaa00020340060000f4", "ffaa00030400320000e2", "ffaa00030340060000f5",
                       "ffaa00040400320000e3", "ffaa00040340060000f6", "ffaa00050400320000e4",
                       "ffaa00050340060000f7", "ffaa00060400320000e5", "ffaa00060340060000f8"}
        << QList<int>{8,  12, 13, 14, 21, 22, 23, 24,  31,  32,  33,  34, 41,
                      42, 43, 44, 51, 52, 53, 54, 105, 106, 107, 108, 0};
    QTest::newRow("speed") << &ConsoleScreen::speedButtonClicked << "Command15" << 1
                           << QStringList{"ffaa0001053200640045", "ffaa0002053200640046",
                                          "ffaa0003053200640047", "ffaa0004053200640048",
                                          "ffaa0005053200640049", "ffaa000605320064004a"}
                           << QList<int>{10, 11, 25, 26, 35, 36, 45, 46, 55, 56, 110, 111, 0};
}

// One frame per tick, each only after the reply naming the motor just
// addressed; the button turns back at motor 5's last reply, and the chain ends
// idle at motor 6's. The timer sleeps while a reply is awaited and after the
// chain's end: a tick is on its way only while a frame is due.
void TestSequencer::chainServesMotorsInTurn() {
    QFETCH(Click, click);
    QFETCH(QString, button);
    QFETCH(int, framesPerMotor);
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, steps);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    auto* chainButton = c.findChild<ColourButton*>(button);
    QVERIFY(chainButton);

    QList<int> visited;
    QVERIFY(!c.tickPending());
    Fire(c, click);
    visited << c.ConsoleStep;
    QVERIFY(IsBusy(chainButton));
    for (int i = 0; i < frames.size(); ++i) {
        const int motor = i / framesPerMotor + 1;
        QVERIFY(c.tickPending());
        Tick(c);
        visited << c.ConsoleStep;
        QCOMPARE(rig.sentHex(), frames.mid(0, i + 1));
        QVERIFY(!c.tickPending());
        // Waiting: further ticks send nothing more.
        Tick(c);
        QCOMPARE(rig.sent->size(), i + 1);
        QVERIFY(!c.tickPending());
        rig.replyFrom(motor);
        visited << c.ConsoleStep;
        const bool motor5Done = motor > 5 || (motor == 5 && (i + 1) % framesPerMotor == 0);
        QCOMPARE(IsBusy(chainButton), !motor5Done);
    }
    QCOMPARE(visited, steps);
    QCOMPARE(c.ConsoleStep, std::int16_t(0));
    QVERIFY(!c.tickPending());
    QCOMPARE(rig.reports(), 0);
}

void TestSequencer::idleConsoleSendsNothing() {
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Tick(c);
    rig.replyFrom(1);
    Tick(c);
    QVERIFY(rig.sent->isEmpty());
    QCOMPARE(c.ConsoleStep, std::int16_t(0));
    QVERIFY(c.receiveLog.text().startsWith(QStringLiteral("FF AA 0 1 ")));
}

void TestSequencer::interruptions_data() {
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("nextFrame"); // what the next tick sends; empty: nothing
    QTest::addColumn<bool>("command16Busy");

    // Each starts while the Command16 chain awaits motor 3's reply (step 28).
    const auto replyBytes = [](const char* hex) {
        return Act([hex](ConsoleRig& rig) { rig.reply(QByteArray::fromHex(hex)); });
    };
    const auto shortRead = [](const char* hex) {
        return Act([hex](ConsoleRig& rig) {
            const QByteArray bytes = QByteArray::fromHex(hex);
            rig.console->ReplyStage(ReplyBytes{bytes, int(bytes.size()) - 1});
        });
    };
    const QString pulses3 = "ffaa00030240060000f4";

    QTest::newRow("nothing arrives") << Act([](ConsoleRig&) {}) << 28 << QString() << true;
    QTest::newRow("reply names motor 2")
        << replyBytes("ffaa0002010000000000") << 28 << QString() << true;
    QTest::newRow("reply names motor 3")
        << replyBytes("ffaa0003010000000000") << 29 << pulses3 << true;
    QTest::newRow("only byte 3 counts") << replyBytes("00000003000000") << 29 << pulses3 << true;
    QTest::newRow("motor 3 at byte 4") << replyBytes("ffaa000003000000") << 28 << QString() << true;
    QTest::newRow("three bytes") << shortRead("ffaa00") << 28 << QString() << true;
    QTest::newRow("two bytes") << shortRead("ffaa") << 28 << QString() << true;
    QTest::newRow("two replies in one read")
        << replyBytes("ffaa0003010000000000ffaa0003020000000000") << 29 << pulses3 << true;
    QTest::newRow("Command8 clicked")
        << Act([](ConsoleRig& rig) { Fire(*rig.console, &ConsoleScreen::distanceButtonClicked); })
        << 8 << "ffaa00010400320000e0" << true;
    QTest::newRow("Command15 clicked")
        << Act([](ConsoleRig& rig) { Fire(*rig.console, &ConsoleScreen::speedButtonClicked); })
        << 10 << "ffaa0001053200640045" << true;
    QTest::newRow("Command16 clicked again")
        << Act([](ConsoleRig& rig) { Fire(*rig.console, &ConsoleScreen::stepConfigButtonClicked); })
        << 1 << "ffaa0001010800b40067" << true;
    // A chain dropped by another click no longer follows replies.
    QTest::newRow("Command8 clicked, then motor 3 replies") << Act([](ConsoleRig& rig) {
        Fire(*rig.console, &ConsoleScreen::distanceButtonClicked);
        rig.replyFrom(3);
    }) << 8 << "ffaa00010400320000e0" << true;
}

void TestSequencer::interruptions() {
    QFETCH(Act, act);
    QFETCH(int, step);
    QFETCH(QString, nextFrame);
    QFETCH(bool, command16Busy);

    ConsoleRig rig;
    rig.openPort();
    StepConfigUpToMotor3(rig);
    ConsoleScreen& c = *rig.console;
    QCOMPARE(c.ConsoleStep, std::int16_t(28));
    rig.sent->clear();

    act(rig);
    QCOMPARE(c.ConsoleStep, std::int16_t(step));
    QCOMPARE(IsBusy(Control<ColourButton>(&c, "Command16")), command16Busy);
    Tick(c);
    QCOMPARE(rig.sentHex(), nextFrame.isEmpty() ? QStringList() : QStringList{nextFrame});
}

// 50 ms after load; Command8 and Command15 leave the timer alone; Command16
// sets 80 ms and keeps it.
void TestSequencer::timerPeriod() {
    ConsoleRig rig;
    ConsoleScreen& c = *rig.console;
    QCOMPARE(c.CaseTimer.interval(), 50);
    rig.openPort();
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    Fire(c, &ConsoleScreen::speedButtonClicked);
    QCOMPARE(c.CaseTimer.interval(), 50);
    QVERIFY(c.tickPending());
    Fire(c, &ConsoleScreen::stepConfigButtonClicked);
    QCOMPARE(c.CaseTimer.interval(), 80);
    QVERIFY(c.CaseTimer.isActive());
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    QCOMPARE(c.CaseTimer.interval(), 80);
}

// Command8 before the port is chosen only marks the chain; the timer that the
// port button starts then paces it from motor 1 to the end.
void TestSequencer::chainWaitsForThePortAndRunsOnTheTimer() {
    ConsoleRig rig;
    ConsoleScreen& c = *rig.console;
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    QVERIFY(IsBusy(Control<ColourButton>(&c, "Command8")));
    QCOMPARE(c.ConsoleStep, std::int16_t(8));
    QVERIFY(!c.CaseTimer.isActive());
    QVERIFY(rig.sent->isEmpty());

    rig.openPort();
    QVERIFY(c.tickPending());
    for (int i = 0; i < 12; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent->size(), i + 1, 5000);
        rig.replyFrom(i / 2 + 1);
    }
    QCOMPARE(rig.sentHex().first(), QStringLiteral("ffaa00010400320000e0"));
    QCOMPARE(rig.sentHex().last(), QStringLiteral("ffaa00060340060000f8"));
    QCOMPARE(c.ConsoleStep, std::int16_t(0));
    QVERIFY(!IsBusy(Control<ColourButton>(&c, "Command8")));
}

// Fields are read when their frame goes out, so edits made while the chain
// runs reach the motors not yet served (and not those already served).
void TestSequencer::editsReachMotorsNotYetServed() {
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    Tick(c);
    rig.replyFrom(1);
    Control<QComboBox>(&c, ConsoleFields::MotorRowTable[0].direction)
        ->setCurrentText(QStringLiteral("1反向"));
    Control<QComboBox>(&c, ConsoleFields::MotorRowTable[1].direction)
        ->setCurrentText(QStringLiteral("1反向"));
    Control<QLineEdit>(&c, ConsoleFields::MotorRowTable[2].distance)
        ->setText(QStringLiteral("3200"));
    for (int i = 1; i < 6; ++i) {
        Tick(c);
        rig.replyFrom(i / 2 + 1);
    }
    QCOMPARE(rig.sentHex(),
             (QStringList{"ffaa00010400320000e0", "ffaa00010340060000f3", "ffaa00020401320000e2",
                          "ffaa00020340060000f4", "ffaa00030400320000e2", "ffaa000303800c00003b"}));
}

void TestSequencer::stepParameters_data() {
    QTest::addColumn<QString>("stepAngle");
    QTest::addColumn<QString>("microsteps");
    QTest::addColumn<QStringList>("frames"); // motor 1's two frames; empty: nothing goes out

    QTest::newRow("defaults") << "1.8"
                              << "8" << QStringList{"ffaa0001010800b40067", "ffaa00010240060000f2"};
    QTest::newRow("0.9 degrees") << "0.9"
                                 << "8"
                                 << QStringList{"ffaa00010108005a000d", "ffaa00010240060000f2"};
    QTest::newRow("8.5 microsteps: M 8, P 1700")
        << "1.8"
        << "8.5" << QStringList{"ffaa0001010800b40067", "ffaa000102a406000056"};
    QTest::newRow("2.6 degrees") << "2.6"
                                 << "8" << QStringList();
    QTest::newRow("-0.1 degrees") << "-0.1"
                                  << "8" << QStringList();
    QTest::newRow("1e400 degrees") << "1e400"
                                   << "8" << QStringList();
    QTest::newRow("negative microsteps") << "1.8"
                                         << "-1" << QStringList();
    QTest::newRow("1e400 microsteps") << "1.8"
                                      << "1e400" << QStringList();
}

void TestSequencer::stepParameters() {
    QFETCH(QString, stepAngle);
    QFETCH(QString, microsteps);
    QFETCH(QStringList, frames);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Control<QLineEdit>(&c, "Text1")->setText(stepAngle);
    Control<QLineEdit>(&c, "Text3")->setText(microsteps);
    Fire(c, &ConsoleScreen::stepConfigButtonClicked);
    for (int tick = 0; tick < 2; ++tick) {
        Tick(c);
        rig.replyFrom(1);
    }
    QCOMPARE(rig.sentHex(), frames);
    if (frames.isEmpty()) {
        QCOMPARE(c.ConsoleStep, std::int16_t(0));
        QVERIFY(IsBusy(Control<ColourButton>(&c, "Command16")));
        QCOMPARE(rig.reports(), 1);
        const QString field = stepAngle == "1.8" ? "细分数" : "步进角";
        QVERIFY2(c.reporter.shownText().contains(field), qPrintable(c.reporter.shownText()));
    }
}

void TestSequencer::directionFlag_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("frame");

    QTest::newRow("first entry") << "0正向"
                                 << "ffaa00010400320000e0";
    QTest::newRow("second entry") << "1反向"
                                  << "ffaa00010401320000e1";
    QTest::newRow("empty") << ""
                           << "ffaa00010401320000e1";
    QTest::newRow("first entry and a blank") << "0正向 "
                                             << "ffaa00010401320000e1";
    QTest::newRow("typed 0") << "0"
                             << "ffaa00010401320000e1";
}

void TestSequencer::directionFlag() {
    QFETCH(QString, box);
    QFETCH(QString, frame);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Control<QComboBox>(&c, ConsoleFields::MotorRowTable[0].direction)->setCurrentText(box);
    QCOMPARE(Control<QComboBox>(&c, ConsoleFields::MotorRowTable[0].direction)->currentText(), box);
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    Tick(c);
    QCOMPARE(rig.sentHex(), QStringList{frame});
}

void TestSequencer::badSpeedStopsTheChain_data() {
    QTest::addColumn<QString>("speed");
    QTest::newRow("3500") << "3500";
    QTest::newRow("-1") << "-1";
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("digits then letters") << "12abc";
    QTest::newRow("1e400") << "1e400";
}

// Motor 1 is served; then the speed field goes bad: the step for motor 2 sends
// nothing and stops the chain, reported once; putting the field right sends
// nothing either; the chain's button starts it over from motor 1.
void TestSequencer::badSpeedStopsTheChain() {
    QFETCH(QString, speed);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Fire(c, &ConsoleScreen::speedButtonClicked);
    Tick(c);
    rig.replyFrom(1);
    QCOMPARE(c.ConsoleStep, std::int16_t(25));

    Control<QLineEdit>(&c, "Text7")->setText(speed);
    for (int tick = 0; tick < 5; ++tick)
        Tick(c);
    QCOMPARE(rig.sent->size(), 1);
    QCOMPARE(c.ConsoleStep, std::int16_t(0));
    QVERIFY(IsBusy(Control<ColourButton>(&c, "Command15")));
    QCOMPARE(Control<QScrollBar>(&c, "HScroll1")->value(), 100);
    QCOMPARE(rig.reports(), 1);
    const QString shown = c.reporter.shownText();
    QVERIFY2(shown.contains(QStringLiteral("“速度”")) && shown.contains(QStringLiteral("电机 2")) &&
                 shown.contains(QStringLiteral("从电机 1")),
             qPrintable(shown));

    Control<QLineEdit>(&c, "Text7")->setText(QStringLiteral("300"));
    Tick(c);
    rig.replyFrom(2);
    QCOMPARE(rig.sent->size(), 1);

    Fire(c, &ConsoleScreen::speedButtonClicked);
    Tick(c);
    QCOMPARE(rig.sentHex().last(), QStringLiteral("ffaa00010532002c010e"));
    QCOMPARE(c.ConsoleStep, std::int16_t(11));
    QCOMPARE(rig.reports(), 1);
}

void TestSequencer::correctedKeyByKeySendsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("first"); // the first frame after the restart

    QTest::newRow("distance 16777216, then 3200") << "Command8"
                                                  << "Text4"
                                                  << "16777216"
                                                  << "3200"
                                                  << "ffaa00010400320000e0";
    QTest::newRow("speed 3500, then 300") << "Command15"
                                          << "Text7"
                                          << "3500"
                                          << "300"
                                          << "ffaa00010532002c010e";
    QTest::newRow("acceleration 40000, then 60") << "Command15"
                                                 << "Text13"
                                                 << "40000"
                                                 << "60"
                                                 << "ffaa0001053c0064004f";
    QTest::newRow("microsteps 40000, then 16") << "Command16"
                                               << "Text3"
                                               << "40000"
                                               << "16"
                                               << "ffaa0001011000b4006f";
    QTest::newRow("step angle 2.6, then 0.9") << "Command16"
                                              << "Text1"
                                              << "2.6"
                                              << "0.9"
                                              << "ffaa00010108005a000d";
}

// A refused value stops the chain; the operator then corrects the field key by
// key while the timer ticks: not one of the half-typed values goes out (typing
// 3200 passes through 3 and 32). The chain's button, clicked as the operator
// does, downloads again from motor 1 with the corrected value.
void TestSequencer::correctedKeyByKeySendsNothing() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, refused);
    QFETCH(QString, corrected);
    QFETCH(QString, first);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    c.show();
    auto* box = c.findChild<QLineEdit*>(field);
    auto* start = c.findChild<ColourButton*>(button);
    QVERIFY(box && start);
    box->selectAll();
    QTest::keyClicks(box, refused);
    QCOMPARE(box->text(), refused);
    QTest::mouseClick(start, Qt::LeftButton);
    // Motor 1's frames before the refused one go out and are answered.
    for (int tick = 0; tick < 3 && rig.reports() == 0; ++tick) {
        const qsizetype sent = rig.sent->size();
        Tick(c);
        if (rig.sent->size() > sent)
            rig.replyFrom(1);
    }
    const qsizetype before = rig.sent->size();
    QCOMPARE(rig.reports(), 1);
    QVERIFY(IsBusy(start));

    while (!box->text().isEmpty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
        Tick(c);
    }
    for (const QChar key : corrected) {
        QTest::keyClicks(box, QString(key));
        Tick(c);
        rig.replyFrom(1);
        Tick(c);
    }
    QCOMPARE(box->text(), corrected);
    QCOMPARE(rig.sent->size(), before);
    QCOMPARE(rig.reports(), 1);

    rig.sent->clear();
    QTest::mouseClick(start, Qt::LeftButton);
    Tick(c);
    QCOMPARE(rig.sentHex(), QStringList{first});
}

// The line goes away during a chain: the loss is reported with the port and
// its device, the port button no longer shows the port open, and the next tick
// stops the chain saying that the line was lost, not that no port was opened.
namespace {

// The reply has not come within the console's wait: the wait's timer runs out.
void ReplyWaitRunsOut(ConsoleScreen& console) {
    if (!QMetaObject::invokeMethod(&console.replyWait, "timeout", Qt::DirectConnection))
        qFatal("replyWait has no timeout to fire");
}

void DistanceChainAtMotor1Distance(ConsoleRig& rig) {
    Fire(*rig.console, &ConsoleScreen::distanceButtonClicked);
    Tick(*rig.console);
    rig.replyFrom(1);
    Tick(*rig.console);
}

} // namespace

// A chain whose reply does not come is named once: the chain, the motor, the
// frame whose reply it waits for and what to check. A late reply takes it on
// and the report goes by itself.
void TestSequencer::stallIsNamedOnce_data() {
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("motor"); // the motor whose reply is awaited
    QTest::addColumn<QString>("says");
    QTest::newRow("direction, motor 1") << Act([](ConsoleRig& r) {
        Fire(*r.console, &ConsoleScreen::distanceButtonClicked);
        Tick(*r.console);
    }) << 1 << "“方向和运行距离”的下载在电机 1 处等待应答：方向帧已发出 1 秒";
    QTest::newRow("distance, motor 1") << Act(DistanceChainAtMotor1Distance) << 1
                                       << "“方向和运行距离”的下载在电机 1 处等待应答：运行距离帧";
    QTest::newRow("step configuration, motor 3")
        << Act(StepConfigUpToMotor3) << 3
        << "“步进电机参数（步进角、细分数）”的下载在电机 3 处等待应答：步进角和细分数帧";
    QTest::newRow("speed, motor 1") << Act([](ConsoleRig& r) {
        Fire(*r.console, &ConsoleScreen::speedButtonClicked);
        Tick(*r.console);
    }) << 1 << "“运行速度”的下载在电机 1 处等待应答：运行速度帧";
}

void TestSequencer::stallIsNamedOnce() {
    QFETCH(Act, act);
    QFETCH(int, motor);
    QFETCH(QString, says);
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    act(rig);
    const qsizetype sent = rig.sent->size();
    const std::int16_t waiting = c.ConsoleStep;
    QVERIFY(!c.reporter.isShown());

    ReplyWaitRunsOut(c);
    QCOMPARE(rig.reports(), 1);
    const QString report = c.reporter.shownText();
    QVERIFY2(report.startsWith(says), qPrintable(report));
    for (const char* part : {"第 3 字节为 %1 的应答帧", "串口连线", "“本站串口号”",
                             "控制器是否已通电", "从电机 1 重新下载"})
        QVERIFY2(report.contains(QString::fromUtf8(part).replace("%1", QString::number(motor))),
                 qPrintable(report));

    // Waiting on: no second report, nothing sent, the chain where it was.
    ReplyWaitRunsOut(c);
    Tick(c);
    Tick(c);
    QCOMPARE(rig.reports(), 1);
    QCOMPARE(rig.sent->size(), sent);
    QCOMPARE(c.ConsoleStep, waiting);

    // A reply for another motor changes nothing; the late one takes the chain on.
    rig.replyFrom(motor % 6 + 1);
    QVERIFY(c.reporter.isShown());
    rig.replyFrom(motor);
    QVERIFY(!c.reporter.isShown());
    QVERIFY(c.ConsoleStep != waiting);
    Tick(c);
    QCOMPARE(rig.sent->size(), sent + 1);
    QCOMPARE(rig.reports(), 1);
}

// A read came during the wait, but not with the awaited reply at its start:
// the stall report says what it held rather than blaming the cable.
void TestSequencer::stallSaysWhatCameInstead_data() {
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("another reply and the awaited one in one read")
        << QByteArray::fromHex("ffaa00090600000000b8ffaa00010400320000e0")
        << QStringList{"一次读到 20 字节，多于一帧的 10 字节，开头是另一帧（第 3 字节为 09）",
                       "所等的应答可能就在同一次读取中其后", "控制器在应答", "从电机 1 重新下载"};
    QTest::newRow("another reply alone")
        << QByteArray::fromHex("ffaa00090600000000b8")
        << QStringList{"其间收到的是另一帧（第 3 字节为 09），不是所等的应答",
                       "另有程序或设备在同一串口上发送"};
    QTest::newRow("bytes that are no reply")
        << QByteArray::fromHex("0102030405060708")
        << QStringList{"其间收到 8 字节，不是应答帧（应以 FF AA 开头）", "波特率"};
}

void TestSequencer::stallSaysWhatCameInstead() {
    QFETCH(QByteArray, read);
    QFETCH(QStringList, says);
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    Tick(c);
    rig.reply(read);
    ReplyWaitRunsOut(c);
    const QString report = c.reporter.shownText();
    QVERIFY2(report.startsWith(QStringLiteral("“方向和运行距离”的下载在电机 1 处等待应答：方向帧"
                                              "已发出 1 秒，所等的应答（第 3 字节为 1 的应答帧）"
                                              "仍未收到。")),
             qPrintable(report));
    for (const QString& part : says)
        QVERIFY2(report.contains(part), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("控制器是否已通电")), qPrintable(report));
}

// A second press after a stall starts the chain over from motor 1, as always;
// the stall's report goes with the first reply of the new run.
void TestSequencer::stalledChainRestarts() {
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    DistanceChainAtMotor1Distance(rig);
    ReplyWaitRunsOut(c);
    QVERIFY(c.reporter.isShown());

    Fire(c, &ConsoleScreen::distanceButtonClicked);
    ReplyWaitRunsOut(c); // the old wait is over: it says nothing
    QCOMPARE(rig.reports(), 1);
    Tick(c);
    QCOMPARE(rig.sent->size(), 3);
    QCOMPARE(rig.sent->at(2), rig.sent->at(0));
    rig.replyFrom(1);
    QVERIFY(!c.reporter.isShown());
    QCOMPARE(c.ConsoleStep, std::int16_t(13));
}

// A report that took the stall's place stays when the late reply comes.
void TestSequencer::lateReplyLeavesAnotherReport() {
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    Tick(c);
    ReplyWaitRunsOut(c);
    Control<QLineEdit>(&c, "Text20")->setText(QStringLiteral("256"));
    Fire(c, &ConsoleScreen::stopAllButtonClicked);
    QCOMPARE(rig.reports(), 2);
    const QString refused = c.reporter.shownText();

    rig.replyFrom(1);
    QCOMPARE(c.ConsoleStep, std::int16_t(13));
    QVERIFY(c.reporter.isShown());
    QCOMPARE(c.reporter.shownText(), refused);
}

// A loss stops the chain where it was: after the port is opened again no tick
// and no reply, not even one that fits the step the chain waited at, takes it
// on. Its button keeps the busy colour; the port button shows the port closed.
void TestSequencer::lostLineDuringChain_data() {
    QTest::addColumn<int>("repliesBeforeLoss"); // 0: lost while awaiting motor 1's reply
    QTest::newRow("awaiting a reply") << 0;
    QTest::newRow("about to send") << 1;
}

void TestSequencer::lostLineDuringChain() {
    QFETCH(int, repliesBeforeLoss);
    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    QCOMPARE(Control<ColourButton>(&c, "Command1")->backColour(), BusyColour());
    Fire(c, &ConsoleScreen::distanceButtonClicked);
    Tick(c);
    if (repliesBeforeLoss > 0)
        rig.replyFrom(1);
    rig.line->hangUp(QStringLiteral("Input/output error"));
    QCOMPARE(rig.reports(), 1);
    const QString lost = c.reporter.shownText();
    QVERIFY2(lost.contains(QStringLiteral("串口 1（fake）的连接已断开")), qPrintable(lost));
    QVERIFY2(lost.contains(QStringLiteral("正在运行的电机可能仍在运行")), qPrintable(lost));
    QVERIFY2(lost.contains(QStringLiteral("请先在控制台按“全部停止”")), qPrintable(lost));
    QCOMPARE(Control<ColourButton>(&c, "Command1")->backColour(), IdleColour());
    QCOMPARE(c.ConsoleStep, std::int16_t(0));

    Tick(c);
    rig.openPort();
    Tick(c);
    rig.replyFrom(1);
    Tick(c);
    Tick(c);
    QCOMPARE(rig.sent->size(), 1);
    QCOMPARE(c.ConsoleStep, std::int16_t(0));
    QCOMPARE(rig.reports(), 1);
    QCOMPARE(Control<ColourButton>(&c, "Command8")->backColour(), BusyColour());
}

void TestSequencer::repeatedFailureReportedOnce_data() {
    QTest::addColumn<QStringList>("events"); // a failure's text; "-" clears the gate
    QTest::addColumn<int>("reports");

    QTest::newRow("same failure again and again") << QStringList{"a", "a", "a"} << 1;
    QTest::newRow("each change is reported") << QStringList{"a", "b", "a"} << 3;
    QTest::newRow("cleared between") << QStringList{"a", "-", "a", "a"} << 2;
    QTest::newRow("success between") << QStringList{"a", "", "a"} << 2;
}

// The gate in front of the reporter: a handler whose work fails the same way
// on every call reaches the reporter once.
void TestSequencer::repeatedFailureReportedOnce() {
    QFETCH(QStringList, events);
    QFETCH(int, reports);

    QWidget window;
    FailureReporter reporter(&window);
    RepeatGate gate;
    for (const QString& event : events) {
        if (event == "-") {
            gate.clear();
            continue;
        }
        GuardedOnce(reporter, gate, [&] {
            if (!event.isEmpty())
                throw Failure(Failure::Kind::Range, event);
            gate.clear(); // the work succeeded
        });
    }
    QCOMPARE(reporter.reportCount(), reports);
}

QTEST_MAIN(TestSequencer)
#include "tst_sequencer.moc"
