// The console's single-frame commands and homing: the frame each button sends,
// what a bad field does, and homing's pause, during which the console may be left.
#include "clock.h"
#include "consolecontrols.h"
#include "consolerig.h"
#include "fire.h"
#include "look.h"
#include "report.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using Act = std::function<void(ConsoleRig&)>;
// Needed so that a std::function can be a test column: addColumn<Act> and QFETCH carry values
// through QVariant, which must know the type. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Act)

namespace {

// "Text19=3" sets the field named Text19 to "3".
void SetFields(ConsoleScreen& c, const QStringList& edits) {
    for (const QString& edit : edits) {
        // Only the first "=" splits the edit, and an empty right side is allowed: "Text20=" gives
        // the name Text20 and the text "", which empties the field.
        const qsizetype eq = edit.indexOf(QLatin1Char('='));
        auto* field = c.findChild<QLineEdit*>(edit.left(eq));
        // A misspelt field name gives a null pointer and stops here with the edit as the message.
        // QVERIFY2 returns from this helper only; the calling test is marked failed but runs on.
        QVERIFY2(field, qPrintable(edit));
        field->setText(edit.mid(eq + 1));
    }
}

// A click as the operator makes it: a press and a release of the left button.
void Click(ConsoleScreen& c, const QString& button) {
    auto* b = c.findChild<QAbstractButton*>(button);
    QVERIFY2(b, qPrintable(button));
    // A button counts a click only if the release lands on it as well, so both events use the same
    // point inside it. Both are delivered before the helper returns, without a turn of the event
    // loop; the homing tests rely on this to see the state right after the click.
    const QPoint middle = b->rect().center();
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, middle);
}

// Every button of the console with its colour, to see that no command changes one.
QList<QColor> ButtonColours(ConsoleScreen& c) {
    QList<QColor> colours;
    // The search covers nested children and gives them in a fixed order, so two lists taken from
    // the same console can be compared entry by entry.
    for (const ColourButton* b : c.findChildren<ColourButton*>())
        colours.append(b->backColour());
    return colours;
}

} // namespace

// Qt Test runs each private slot as a test; one with a partner ending in _data runs once for each
// row that the partner adds. Each test builds its own ConsoleRig, so no field text, frame or
// report count carries over from one row to the next.
class TestConsoleCommands : public QObject {
    Q_OBJECT
private slots:
    void buttonSendsItsFrame_data();
    void buttonSendsItsFrame();
    void badFieldSendsNothing_data();
    void badFieldSendsNothing();
    void refusalNamesAcceptedRange_data();
    void refusalNamesAcceptedRange();
    void twoFieldOrder_data();
    void twoFieldOrder();
    void closedPortIsReported();
    void homing_data();
    void homing();
    void leavingDuringHomingPause_data();
    void leavingDuringHomingPause();
    void deletedDuringHomingPause();
    void stopDuringHomingPause_data();
    void stopDuringHomingPause();
};

// A frame is ten bytes: ff aa 00, the motor at byte 3, the command at byte 4, its data, and last
// the low byte of the sum of the nine before. Running motor 1 adds ff+aa+01+09 = 1b3, hence the
// final b3. Command 09 runs and 06 stops; Stcmd and Ticmd put 09 in the motor's place to address
// all motors.
void TestConsoleCommands::buttonSendsItsFrame_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("frame");

    QTest::newRow("Command2 runs motor 1") << "Command2" << QStringList() << "ffaa00010900000000b3";
    QTest::newRow("Command3 stops motor 1")
        << "Command3" << QStringList() << "ffaa00010600000000b0";
    QTest::newRow("Command4 runs motor 2") << "Command4" << QStringList() << "ffaa00020900000000b4";
    QTest::newRow("Command5 stops motor 2")
        << "Command5" << QStringList() << "ffaa00020600000000b1";
    QTest::newRow("Command6 runs motor 3") << "Command6" << QStringList() << "ffaa00030900000000b5";
    QTest::newRow("Command7 stops motor 3")
        << "Command7" << QStringList() << "ffaa00030600000000b2";
    QTest::newRow("Command20 runs motor 4")
        << "Command20" << QStringList() << "ffaa00040900000000b6";
    QTest::newRow("Command21 stops motor 4")
        << "Command21" << QStringList() << "ffaa00040600000000b3";
    QTest::newRow("Command12 runs motor 5")
        << "Command12" << QStringList() << "ffaa00050900000000b7";
    QTest::newRow("Command9 stops motor 5")
        << "Command9" << QStringList() << "ffaa00050600000000b4";
    QTest::newRow("Command19 runs motor 6")
        << "Command19" << QStringList() << "ffaa00060900000000b8";
    QTest::newRow("Command22 stops motor 6")
        << "Command22" << QStringList() << "ffaa00060600000000b5";
    // Both texts would be refused by a command that reads them; the run command must go out as if
    // they were not there.
    QTest::newRow("run needs no field of its row")
        << "Command2" << QStringList{"Text4=abc", "YStxt=-5"} << "ffaa00010900000000b3";

    QTest::newRow("Stcmd defaults") << "Stcmd" << QStringList() << "ffaa00090900000000bb";
    QTest::newRow("Stcmd motor 3")
        << "Stcmd" << QStringList{"Text19=3", "Text20=0"} << "ffaa00090903000000be";
    // Halves round to the even neighbour: 2.5 becomes 02 and 3.5 becomes 04. Plain rounding up
    // would send 03 for the first.
    QTest::newRow("Stcmd halves to even")
        << "Stcmd" << QStringList{"Text19=2.5", "Text20=3.5"} << "ffaa00090902040000c1";
    QTest::newRow("Ticmd defaults") << "Ticmd" << QStringList() << "ffaa00090600000000b8";
    QTest::newRow("Ticmd empty feedback is 0")
        << "Ticmd" << QStringList{"Text20="} << "ffaa00090600000000b8";
    // The largest value a byte holds. The sum reaches 2b7, so this row also shows that the
    // checksum keeps only its low byte, b7.
    QTest::newRow("Ticmd feedback 255")
        << "Ticmd" << QStringList{"Text20=255"} << "ffaa000906ff000000b7";
    QTest::newRow("Command14 saves") << "Command14" << QStringList() << "ffaa00bc000000000065";
    // Out-of-range numbers and plain words in five fields at once: saving reads none of them, so
    // the frame is the same as in the row before.
    QTest::newRow("Command14 whatever the fields hold")
        << "Command14"
        << QStringList{"Text10=1e400", "Text11=-1", "Text14=abc", "Text19=999", "Text20=x"}
        << "ffaa00bc000000000065";
    QTest::newRow("Command13 defaults") << "Command13" << QStringList() << "ffaa00010e00000000b8";
    // The console has six motor rows, yet the motor number here is held only to the range of a
    // byte, so 7 goes out at byte 3, as do 0 and 255 in later rows.
    QTest::newRow("Command13 motor 7 is sent unchecked")
        << "Command13" << QStringList{"Text10=7", "Text11=1"} << "ffaa00070e01000000bf";
    QTest::newRow("Command13 motor 0")
        << "Command13" << QStringList{"Text10=0"} << "ffaa00000e00000000b7";
    QTest::newRow("Command18 defaults") << "Command18" << QStringList() << "ffaa00010d00000000b7";
    QTest::newRow("Command18 motor 7")
        << "Command18" << QStringList{"Text10=7", "Text14=2"} << "ffaa00070d02000000bf";
    QTest::newRow("Command18 largest bytes")
        << "Command18" << QStringList{"Text10=255", "Text14=255"} << "ffaa00ff0dff000000b4";
}

// Each button sends its one frame, and changes neither a colour nor the step.
void TestConsoleCommands::buttonSendsItsFrame() {
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(QString, frame);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    // No Tick follows, so the chain adds no frame of its own to the list compared below. The
    // colours are read after this call, since the comparison is about what the command changes and
    // not about what starting a chain does.
    Fire(c, &ConsoleScreen::distanceButtonClicked); // a chain may be running meanwhile
    const QList<QColor> colours = ButtonColours(c);
    SetFields(c, fields);
    Click(c, button);
    // The list has one entry per write, so a frame sent twice, or split over two writes, fails as
    // surely as a wrong byte.
    QCOMPARE(rig.sentHex(), QStringList{frame});
    QCOMPARE(rig.reports(), 0);
    QCOMPARE(ButtonColours(c), colours);
    QCOMPARE(c.ConsoleStep, std::int16_t(8));
}

void TestConsoleCommands::badFieldSendsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named"); // what the report must name

    struct Use {
        const char* button;
        const char* field;
        const char* named;
    };
    // The quotation marks belong to the text looked for. Without them “急停/到位反馈命令” would also be
    // found inside the longer “全部控制指令时，急停/到位反馈命令”, and a report naming the wrong one of the two
    // fields would pass.
    const Use byteFields[] = {
        {"Stcmd", "Text19", "“3或5电机选择”"},
        {"Stcmd", "Text20", "“全部控制指令时，急停/到位反馈命令”"},
        {"Ticmd", "Text20", "“全部控制指令时，急停/到位反馈命令”"},
        {"Command13", "Text10", "“电机号”"},
        {"Command13", "Text11", "“停止模式”"},
        {"Command18", "Text10", "“电机号”"},
        {"Command18", "Text14", "“急停/到位反馈命令”"},
        {"HLcmd", "YLtxt", "“回零信号”"},
        {"HLcmd", "YFtxt", "“回零方向”"},
    };
    for (const Use& use : byteFields) {
        // The limits apply to the rounded value: 255.5 becomes 256 and -0.6 becomes -1, both just
        // outside 0 to 255. 40000 is beyond a signed 16-bit number too, and 1e400 is beyond even a
        // double.
        for (const char* text : {"-1", "256", "255.5", "-0.6", "40000", "1e400", "-1e400"}) {
            QTest::addRow("%s %s %s", use.button, use.field, text)
                << use.button << use.field << text << use.named;
        }
    }
    // The homing speed takes two bytes and accepts 0 to 32767, so 256 from the list above would be
    // valid here. 32767.5 rounds to 32768, the first value too large.
    for (const char* text : {"-1", "32768", "32767.5", "1e400"})
        QTest::addRow("HLcmd YStxt %s", text) << "HLcmd"
                                              << "YStxt" << text << "“回零速度”";
}

// A value outside what its field may send: nothing at all goes out, one report
// names the field, and the console goes on working.
void TestConsoleCommands::badFieldSendsNothing() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    auto* box = c.findChild<QLineEdit*>(field);
    QVERIFY(box);
    box->setText(text);
    Click(c, button);
    // For HLcmd with a bad YLtxt this asks for more than it seems: the signal travels only in the
    // second frame, yet the set-up frame must be held back as well.
    QVERIFY(rig.sent->isEmpty());
    QCOMPARE(rig.reports(), 1);
    QVERIFY2(c.reporter.shownText().contains(named), qPrintable(c.reporter.shownText()));
    // The refused text stays in the field, so the operator can see and correct it.
    QCOMPARE(box->text(), text);

    // 1 lies within the range of every field in the table, so the same click must now succeed. The
    // report count is cumulative and has to stay at 1.
    box->setText(QStringLiteral("1"));
    Click(c, button);
    QVERIFY(!rig.sent->isEmpty());
    QCOMPARE(rig.reports(), 1);
}

void TestConsoleCommands::refusalNamesAcceptedRange_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("range");

    // 40000 does not fit a signed 16-bit number, so the refusal comes from the conversion to 16
    // bits and not from the later byte check. The report must still give the byte range 0～255.
    QTest::newRow("停止模式 40000") << "Command13"
                                    << "Text11"
                                    << "40000"
                                    << "“停止模式”"
                                    << "0～255";
    QTest::newRow("电机号 1e6") << "Command13"
                                << "Text10"
                                << "1e6"
                                << "“电机号”"
                                << "0～255";
    // The same on the negative side: -40000 lies below -32768, the smallest signed 16-bit number.
    QTest::newRow("急停/到位反馈命令 -40000") << "Command18"
                                              << "Text14"
                                              << "-40000"
                                              << "“急停/到位反馈命令”"
                                              << "0～255";
    QTest::newRow("3或5电机选择 40000") << "Stcmd"
                                        << "Text19"
                                        << "40000"
                                        << "“3或5电机选择”"
                                        << "0～255";
    QTest::newRow("全部停止 feedback 40000") << "Ticmd"
                                             << "Text20"
                                             << "40000"
                                             << "“全部控制指令时，急停/到位反馈命令”"
                                             << "0～255";
    QTest::newRow("回零速度 40000") << "HLcmd"
                                    << "YStxt"
                                    << "40000"
                                    << "“回零速度”"
                                    << "0～32767";
    QTest::newRow("回零方向 40000") << "HLcmd"
                                    << "YFtxt"
                                    << "40000"
                                    << "“回零方向”"
                                    << "0～255";
    QTest::newRow("回零信号 40000") << "HLcmd"
                                    << "YLtxt"
                                    << "40000"
                                    << "“回零信号”"
                                    << "0～255";
    // From here on the buttons start a chain, so the refusal may come only at the chain's first
    // step; the test gives every row one Tick for that.
    QTest::newRow("加减频率 40000") << "Command15"
                                    << "Text13"
                                    << "40000"
                                    << "“加减频率”"
                                    << "0～32767";
    QTest::newRow("细分数 83886.08") << "Command16"
                                     << "Text3"
                                     << "83886.08"
                                     << "“细分数”"
                                     << "0～32767";
    // A number far too long to quote whole. It checks the cut as well as the range, here the
    // narrower 0～3000 of the speed field.
    QTest::newRow("速度, 40000 characters")
        << "Command15"
        << "Text7" << QString(40000, QLatin1Char('7')) << "“速度”"
        << "0～3000";
}

// A refusal names the range the field accepts, whichever conversion step
// refuses first (never the 16-bit range of an intermediate step), and quotes a
// long value cut short.
void TestConsoleCommands::refusalNamesAcceptedRange() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    QFETCH(QString, range);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    auto* box = c.findChild<QLineEdit*>(field);
    QVERIFY(box);
    box->setText(text);
    Click(c, button);
    Tick(c); // a chain's first step
    QVERIFY(rig.sent->isEmpty());
    const QString shown = c.reporter.shownText();
    // No row types -32768, so finding it in the report can only mean that the range of the 16-bit
    // step was shown in place of the field's own.
    QVERIFY2(shown.contains(named) && shown.contains(range) && !shown.contains("-32768"),
             qPrintable(shown));
    // The limit leaves room for the caption, the range and a shortened quote, but not for the
    // 40000 characters of the last row. The failure message is cut too, so that a failing run
    // stays readable.
    QVERIFY2(shown.size() < 200, qPrintable(shown.left(300)));
}

void TestConsoleCommands::twoFieldOrder_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("named");

    // The second field is converted before the first: when both are beyond
    // 16 bits, the second is the one reported.
    QTest::newRow("Stcmd both beyond 16 bits")
        << "Stcmd" << QStringList{"Text19=1e400", "Text20=1e400"}
        << "“全部控制指令时，急停/到位反馈命令”";
    // Conversion to 16 bits comes before the byte check. 300 passes the first stage, so although
    // Text20 is converted first, the failure reported is that of Text19.
    QTest::newRow("Stcmd first beyond 16 bits, second too large for a byte")
        << "Stcmd" << QStringList{"Text19=1e400", "Text20=300"} << "“3或5电机选择”";
    // Both values fit 16 bits and reach the byte check, which takes the fields in the opposite
    // order to the conversion: the first field is the one reported.
    QTest::newRow("Stcmd both too large for a byte")
        << "Stcmd" << QStringList{"Text19=300", "Text20=300"} << "“3或5电机选择”";
    QTest::newRow("Command13 both beyond 16 bits")
        << "Command13" << QStringList{"Text10=1e400", "Text11=1e400"} << "“停止模式”";
    QTest::newRow("Command18 both beyond 16 bits")
        << "Command18" << QStringList{"Text10=1e400", "Text14=1e400"} << "“急停/到位反馈命令”";
}

void TestConsoleCommands::twoFieldOrder() {
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(QString, named);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    SetFields(c, fields);
    Click(c, button);
    QVERIFY(rig.sent->isEmpty());
    QVERIFY2(c.reporter.shownText().contains(named), qPrintable(c.reporter.shownText()));
}

// No port chosen yet: nothing can go out and the operator is told; homing
// whose set-up frame fails does not pause.
void TestConsoleCommands::closedPortIsReported() {
    // The rig only loads the console; openPort is left out on purpose, so every write must fail.
    ConsoleRig rig;
    ConsoleScreen& c = *rig.console;
    Fire(c, &ConsoleScreen::runButtonClicked, 1);
    QCOMPARE(rig.reports(), 1);
    QVERIFY(!c.reporter.shownText().isEmpty());

    Fire(c, &ConsoleScreen::homeButtonClicked, 1);
    // The pause starts only after a set-up frame that went out. If it ran here, a start frame
    // could follow for a motor that never received its set-up.
    QVERIFY(!c.homePause.isActive());
    QCOMPARE(rig.reports(), 2);
    QVERIFY(rig.sent->isEmpty());
}

// Homing takes two frames. Command 0a carries the direction, then the speed with its low byte
// first: 500 is 01f4 and appears as f4 01. Command 0f then carries the signal. An empty list of
// frames means that the click is refused before anything goes out.
void TestConsoleCommands::homing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("signalDuringPause"); // empty: left alone
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("reports");

    QTest::newRow("motor 1, signal 3, direction 1, speed 500")
        << "HLcmd" << 1 << "3"
        << "1"
        << "500" << QString() << QStringList{"ffaa00010a01f40100aa", "ffaa00010f03000000bc"} << 0;
    QTest::newRow("motor 6 by Command23")
        << "Command23" << 6 << "3"
        << "1"
        << "500" << QString() << QStringList{"ffaa00060a01f40100af", "ffaa00060f03000000c1"} << 0;
    QTest::newRow("speed 32767") << "HLcmd" << 1 << "0"
                                 << "0"
                                 << "32767" << QString()
                                 << QStringList{"ffaa00010a00ff7f0032", "ffaa00010f00000000b9"}
                                 << 0;
    QTest::newRow("direction 2.5 goes to 2")
        << "HLcmd" << 1 << "0"
        << "2.5"
        << "0" << QString() << QStringList{"ffaa00010a02000000b6", "ffaa00010f00000000b9"} << 0;
    QTest::newRow("direction 3.5 goes to 4")
        << "HLcmd" << 1 << "0"
        << "3.5"
        << "0" << QString() << QStringList{"ffaa00010a04000000b8", "ffaa00010f00000000b9"} << 0;
    QTest::newRow("largest direction and signal")
        << "HLcmd" << 1 << "255"
        << "255"
        << "0" << QString() << QStringList{"ffaa00010aff000000b3", "ffaa00010fff000000b8"} << 0;
    QTest::newRow("speed 32768") << "HLcmd" << 1 << "0"
                                 << "0"
                                 << "32768" << QString() << QStringList() << 1;
    QTest::newRow("speed -1") << "HLcmd" << 1 << "0"
                              << "0"
                              << "-1" << QString() << QStringList() << 1;
    // The signal is needed only for the second frame but is checked before the first, so a bad one
    // cannot leave a motor set up and not started.
    QTest::newRow("signal 256 sends nothing at all") << "HLcmd" << 1 << "256"
                                                     << "1"
                                                     << "500" << QString() << QStringList() << 1;
    // The signal is read again when the pause ends: the field held 3 at the click, but the start
    // frame carries the 7 typed meanwhile.
    QTest::newRow("signal edited during the pause")
        << "HLcmd" << 1 << "3"
        << "1"
        << "500"
        << "7" << QStringList{"ffaa00010a01f40100aa", "ffaa00010f07000000c0"} << 0;
    // The second reading is checked like the first. By then the set-up frame is already out, so
    // one frame and one report remain.
    QTest::newRow("signal made bad during the pause")
        << "HLcmd" << 1 << "3"
        << "1"
        << "500"
        << "256" << QStringList{"ffaa00010a01f40100aa"} << 1;
}

// The set-up frame, a pause of at least 100 ms in which other events run, then
// the start frame with the signal as the field reads after the pause.
void TestConsoleCommands::homing() {
    QFETCH(QString, button);
    QFETCH(int, motor);
    QFETCH(QString, signal);
    QFETCH(QString, direction);
    QFETCH(QString, speed);
    QFETCH(QString, signalDuringPause);
    QFETCH(QStringList, frames);
    QFETCH(int, reports);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    const MotorRowControls row = MotorRow(&c, motor);
    row.homeSignal->setText(signal);
    row.homeDirection->setText(direction);
    row.homeSpeed->setText(speed);

    // -1 stands for "has not run", which no count of frames can equal.
    qsizetype sentWhenPostedRan = -1;
    // A zero timer fires at the next turn of the event loop, not during the click. It therefore
    // runs inside the pause, and only if the pause lets events through.
    QTimer::singleShot(0, &c, [&] {
        sentWhenPostedRan = rig.sent->size();
        if (!signalDuringPause.isEmpty())
            row.homeSignal->setText(signalDuringPause);
    });
    Click(c, button);
    // For a refused row mid(0, 1) of the empty list is empty again, so the same line checks that
    // nothing was sent.
    QCOMPARE(rig.sentHex(), frames.mid(0, 1)); // the start frame only after the pause
    // This wait turns the event loop, which runs both the posted edit and the end of the pause. In
    // a refused row no pause is active, so it may pass at once without the posted call having run.
    QTRY_VERIFY(!c.homePause.isActive());
    QCOMPARE(rig.sentHex(), frames);
    QCOMPARE(rig.reports(), reports);
    if (reports > 0)
        QVERIFY(c.reporter.shownText().contains(QStringLiteral("回零")));
    // Only rows with both frames have a gap to measure. A count of exactly 1 places the posted
    // call after the set-up frame and before the start frame. The time has a lower bound only, as
    // a busy machine may stretch the pause.
    if (frames.size() == 2) {
        QCOMPARE(sentWhenPostedRan, 1);
        QVERIFY(rig.log->atMs[1] - rig.log->atMs[0] >= 100);
    }
}

// Each row holds a way of leaving as a function. It takes the rig as its argument because the rig
// does not exist until the test itself runs.
void TestConsoleCommands::leavingDuringHomingPause_data() {
    QTest::addColumn<Act>("leave");

    QTest::newRow("unloaded") << Act([](ConsoleRig& rig) { rig.console->unload(); });
    // The host's switch is replaced by one that only unloads the console and does not delete it,
    // so the test can still question the console afterwards. The cast holds because the console is
    // the only screen this rig switches away from.
    QTest::newRow("switch to the status screen") << Act([](ConsoleRig& rig) {
        rig.host.onSwitch = [](QWidget* leaving) {
            static_cast<ConsoleScreen*>(leaving)->unload();
        };
        Fire(*rig.console, &ConsoleScreen::statusButtonClicked);
    });
    QTest::newRow("switch to the I/O test screen") << Act([](ConsoleRig& rig) {
        rig.host.onSwitch = [](QWidget* leaving) {
            static_cast<ConsoleScreen*>(leaving)->unload();
        };
        Fire(*rig.console, &ConsoleScreen::inputTestButtonClicked);
    });
}

// Left during the pause, homing ends at once: no start frame, no report, the
// home signal field is not read (an edit of it would not matter either).
void TestConsoleCommands::leavingDuringHomingPause() {
    QFETCH(Act, leave);

    ConsoleRig rig;
    rig.openPort();
    ConsoleScreen& c = *rig.console;
    // A signal other than 0 would show as 03 in a start frame. The set-up frame expected below
    // does not carry it.
    Control<QLineEdit>(&c, ConsoleFields::MotorRowTable[0].homeSignal)
        ->setText(QStringLiteral("3"));
    // Posted before the click but run after it, at the first turn of the event loop, when the
    // set-up frame is out and the pause has begun.
    QTimer::singleShot(0, &c, [&] { leave(rig); });
    Click(c, QStringLiteral("HLcmd"));
    QTRY_VERIFY(!c.isLoaded());
    QVERIFY(!c.homePause.isActive());
    QTest::qWait(150); // longer than the pause: nothing may follow
    QCOMPARE(rig.sentHex(), QStringList{"ffaa00010a00000000b4"});
    QCOMPARE(rig.reports(), 0);
}

// The console is switched away from while homing pauses and disposed of the
// way a switch of screens does it (deleteLater): its pause's timer goes with it
// and no start frame follows, not even once the pause would have been over.
void TestConsoleCommands::deletedDuringHomingPause() {
    ConsoleRig rig;
    rig.openPort();
    // The rig gives up ownership here, because deleteLater will destroy the console and the rig
    // must not delete it a second time. The QPointer turns null at that moment, while rig.console
    // keeps the old address and must not be used afterwards.
    QPointer<ConsoleScreen> console = rig.screen.release();
    rig.host.onSwitch = [](QWidget* leaving) {
        static_cast<ConsoleScreen*>(leaving)->unload();
        // Deletion waits for the event loop, so the button handler that asked for the switch can
        // return before its object is gone.
        leaving->deleteLater();
    };
    Click(*console, QStringLiteral("HLcmd"));
    Fire(*console, &ConsoleScreen::statusButtonClicked);
    QTRY_VERIFY(console.isNull());
    QTest::qWait(150);
    // The log belongs to the test line and not to the console, so it can still be read after the
    // deletion.
    QCOMPARE(rig.log->frames.size(), 1);
    QCOMPARE(QString::fromLatin1(rig.log->frames[0].toHex()),
             QStringLiteral("ffaa00010a00000000b4"));
}

void TestConsoleCommands::stopDuringHomingPause_data() {
    QTest::addColumn<QString>("stop");     // a button's name, or "Esc"
    QTest::addColumn<QString>("feedback"); // typed into the all-motors feedback field
    QTest::addColumn<int>("afterMs");      // into the pause
    QTest::addColumn<QStringList>("frames");

    const QString setup1 = QStringLiteral("ffaa00010a00000000b4");
    const QString start1 = QStringLiteral("ffaa00010f00000000b9");
    const QString stopAll = QStringLiteral("ffaa00090600000000b8");
    const QString stop1 = QStringLiteral("ffaa00010600000000b0");
    // All four moments lie within the pause of at least 100 ms. With 0 the stop follows the homing
    // click at once.
    for (const int ms : {0, 20, 50, 80}) {
        QTest::addRow("全部停止 %d ms into the pause", ms)
            << "Ticmd"
            << "0" << ms << QStringList{setup1, stopAll};
        QTest::addRow("Esc %d ms into the pause", ms) << "Esc"
                                                      << "0" << ms << QStringList{setup1, stopAll};
        QTest::addRow("the motor's 停 止 %d ms into the pause", ms)
            << "Command3"
            << "0" << ms << QStringList{setup1, stop1};
    }
    // The homing is dropped whatever becomes of the stop's own frame.
    QTest::newRow("全部停止 refused for its feedback field") << "Ticmd"
                                                             << "256" << 20 << QStringList{setup1};
    // Esc differs from the button: where Ticmd sends nothing for a feedback of 256, Esc still
    // stops all motors and puts 0 in its place.
    QTest::newRow("Esc with a refused feedback field sends 0")
        << "Esc"
        << "256" << 20 << QStringList{setup1, stopAll};
    // Another motor's stop leaves motor 1's homing alone.
    QTest::newRow("motor 2's 停 止")
        << "Command5"
        << "0" << 20 << QStringList{setup1, QStringLiteral("ffaa00020600000000b1"), start1};
}

// Home motor 1, then stop within its pause, by a press and release or by Esc,
// on a clock the test moves: no start frame follows the stop.
void TestConsoleCommands::stopDuringHomingPause() {
    QFETCH(QString, stop);
    QFETCH(QString, feedback);
    QFETCH(int, afterMs);
    QFETCH(QStringList, frames);

    ConsoleRig rig;
    ManualClock clock;
    ConsoleScreen& c = *rig.console;
    // From here on, time passes for the console only through advance(), so "80 ms into the pause"
    // is exact and does not depend on the speed of the machine.
    c.setClock(clock);
    c.show();
    rig.openPort();
    // The feedback field typed over, key by key.
    QLineEdit* feedbackField = Control<QLineEdit>(&c, "Text20");
    // Select, delete and type sends the key events an operator would cause, where setText would
    // replace the text without any.
    feedbackField->selectAll();
    QTest::keyClick(feedbackField, Qt::Key_Delete);
    QTest::keyClicks(feedbackField, feedback);

    Click(c, QStringLiteral("HLcmd"));
    clock.advance(afterMs);
    if (stop == QLatin1String("Esc")) {
        // Esc is pressed in the speed field, which has no part in homing or in the feedback, to
        // show that the key works from elsewhere on the console.
        QWidget* field = Control<QLineEdit>(&c, "Text7");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
    } else {
        Click(c, stop);
    }
    // Far beyond what is left of the pause, so a start frame still pending would go out now. In
    // the row that stops motor 2 it has to.
    clock.advance(1000);
    QCoreApplication::processEvents();
    // The whole list is compared, so the order counts as well: the stop must come after the set-up
    // frame, and where homing survives, the start frame comes last.
    QCOMPARE(rig.sentHex(), frames);
}

// Supplies main() with the application object that widgets need before the first one is built. The
// .moc include after it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestConsoleCommands)
#include "tst_console_commands.moc"
