// Switching between the three screens through the Switcher: one screen loaded at
// a time, the port handed over, every load starting afresh, and the end of the
// program when the loaded window is closed.

#include "consolescreen.h"
#include "controls.h"
#include "fakeline.h"
#include "fire.h"
#include "iotestscreen.h"
#include "look.h"
#include "portmap.h"
#include "statusscreen.h"
#include "switcher.h"
#include "testports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

bool IsScreen(const QWidget* w) {
    return qobject_cast<const ConsoleScreen*>(w) || qobject_cast<const IoTestScreen*>(w) ||
           qobject_cast<const StatusScreen*>(w);
}

QList<QWidget*> Screens() {
    QList<QWidget*> screens;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsScreen(w))
            screens << w;
    return screens;
}

int VisibleScreens(const QWidget* except = nullptr) {
    int n = 0;
    for (const QWidget* w : Screens())
        if (w != except && w->isVisible())
            ++n;
    return n;
}

// Runs the deletions the switches scheduled, as the event loop would.
void SettleDeletions() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Watches every screen being hidden and remembers the fewest other screens that
// were visible at such a moment: 0 would have let the program end mid-switch.
class HideWatch : public QObject {
public:
    HideWatch() { qApp->installEventFilter(this); }
    ~HideWatch() override { qApp->removeEventFilter(this); }
    int fewestVisibleOthers = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && IsScreen(w))
                fewestVisibleOthers = std::min(fewestVisibleOthers, VisibleScreens(w));
        }
        return false;
    }
};

FailureReporter& ReporterOf(QWidget* screen) {
    if (auto* c = qobject_cast<ConsoleScreen*>(screen))
        return c->reporter;
    if (auto* x = qobject_cast<IoTestScreen*>(screen))
        return x->reporter;
    return qobject_cast<StatusScreen*>(screen)->reporter;
}

struct SwitchRig {
    FakeLineFactory lines;
    Switcher switcher{ProgramPorts(), lines.factory()};

    SwitchRig() { switcher.start(); }
    ~SwitchRig() { SettleDeletions(); }

    template <class Screen> Screen* loaded() const {
        auto* screen = qobject_cast<Screen*>(switcher.loaded());
        if (!screen)
            QTest::qFail("the loaded screen is not of the expected kind", __FILE__, __LINE__);
        return screen;
    }
    ConsoleScreen* console() const { return loaded<ConsoleScreen>(); }

    // After a switch: one screen alive, loaded and visible, and only its line
    // open; all lines made earlier are closed or gone.
    void checkOneLoaded(ScreenId id) const {
        SettleDeletions();
        QCOMPARE(switcher.loadedId(), id);
        const QList<QWidget*> screens = Screens();
        QCOMPARE(screens.size(), 1);
        QCOMPARE(screens.front(), switcher.loaded());
        QVERIFY(switcher.loaded()->isVisible());
        for (std::size_t i = 0; i + 1 < lines.made.size(); ++i)
            QVERIFY2(!lines.made[i] || !lines.made[i]->isOpen(), qPrintable(QString::number(i)));
    }
    bool loadedLineOpen() const { return lines.last() && lines.last()->isOpen(); }
};

} // namespace

Q_DECLARE_METATYPE(ScreenId)

class TestSwitching : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void runThroughAllScreensTwice();
    void laterScreensOpenTheDeviceChosen();
    void secondaryScreenBeforeAnyPort_data();
    void secondaryScreenBeforeAnyPort();
    void closingLoadedWindowEndsProgram_data();
    void closingLoadedWindowEndsProgram();
    void clickDuringHomingWait_data();
    void clickDuringHomingWait();
    void switchDuringHomingPause_data();
    void switchDuringHomingPause();
};

void TestSwitching::initTestCase() {
    ProgramPorts().bind(1, QStringLiteral("/dev/test-switching"));
}

void TestSwitching::runThroughAllScreensTwice() {
    HideWatch watch;
    SwitchRig rig;
    rig.checkOneLoaded(ScreenId::Console);
    QVERIFY(!rig.loadedLineOpen()); // first start: closed until the port button
    QCOMPARE(Control<ColourButton>(rig.console(), "Command1")->backColour(), IdleColour());
    Control<QLineEdit>(rig.console(), "Text2")->setText(QStringLiteral("1"));
    Fire(*rig.console(), &ConsoleScreen::portButtonClicked);
    QVERIFY(rig.loadedLineOpen());
    QCOMPARE(rig.switcher.portState().number, std::int16_t(1));

    // Each leg: what to do on the screen before leaving it, and how to leave.
    struct Leg {
        const char* name;
        ScreenId arrive;
        std::function<void(SwitchRig&)> leave;
    };
    const std::vector<Leg> legs = {
        {"输入测试", ScreenId::IoTest,
         [](SwitchRig& r) {
             Control<QLineEdit>(r.console(), ConsoleFields::MotorRowTable[0].distance)
                 ->setText(QStringLiteral("999"));
             Fire(*r.console(), &ConsoleScreen::inputTestButtonClicked);
         }},
        {"返 回 from I/O test", ScreenId::Console,
         [](SwitchRig& r) {
             auto* io = r.loaded<IoTestScreen>();
             Control<QLineEdit>(io, "Sctxt")->setText(QStringLiteral("7"));
             Fire(*io, &IoTestScreen::scanButtonPressed);
             Tick(*io);
             receive(io->link, *r.lines.last(), QByteArray::fromHex("ffaa00000b01010000b6"));
             QCOMPARE(Control<QLineEdit>(io, "YN1txt")->text(), QStringLiteral("ON"));
             Fire(*io, &IoTestScreen::backButtonClicked);
         }},
        {"输出测试", ScreenId::IoTest,
         [](SwitchRig& r) { Fire(*r.console(), &ConsoleScreen::outputTestButtonClicked); }},
        {"返 回 from I/O test again", ScreenId::Console,
         [](SwitchRig& r) { Fire(*r.loaded<IoTestScreen>(), &IoTestScreen::backButtonClicked); }},
        {"读状态", ScreenId::Status,
         [](SwitchRig& r) { Fire(*r.console(), &ConsoleScreen::statusButtonClicked); }},
        {"返 回 from status", ScreenId::Console,
         [](SwitchRig& r) {
             auto* status = r.loaded<StatusScreen>();
             receive(status->link, *r.lines.last(), QByteArray::fromHex("ffaa00a500ffff000000"));
             Tick(*status);
             QCOMPARE(Controls<Lamp>(status, Names::InputLamps)[0]->backColour(),
                      QColor(0xFF, 0, 0));
             Fire(*status, &StatusScreen::backButtonClicked);
         }},
    };

    for (int round = 1; round <= 2; ++round) {
        for (const Leg& leg : legs) {
            const QString where = QStringLiteral("round %1, %2").arg(round).arg(leg.name);
            leg.leave(rig);
            rig.checkOneLoaded(leg.arrive);
            QVERIFY2(rig.loadedLineOpen(), qPrintable(where));
            QCOMPARE(rig.lines.last()->lastDevice(), QStringLiteral("/dev/test-switching"));
            QCOMPARE(ReporterOf(rig.switcher.loaded()).reportCount(), 0);

            switch (leg.arrive) {
            case ScreenId::Console: {
                ConsoleScreen* c = rig.console();
                QVERIFY(!rig.switcher.portState().reopen);
                QCOMPARE(Control<ColourButton>(c, "Command1")->backColour(), BusyColour());
                QVERIFY(c->ticksOn());
                QVERIFY(!c->tickPending()); // nothing to do, no tick
                QCOMPARE(Control<QLineEdit>(c, ConsoleFields::MotorRowTable[0].distance)->text(),
                         QStringLiteral("1600"));
                break;
            }
            case ScreenId::IoTest: {
                auto* io = rig.loaded<IoTestScreen>();
                QVERIFY(rig.switcher.portState().reopen);
                QCOMPARE(Control<QLineEdit>(io, "Sctxt")->text(), QStringLiteral("0"));
                QCOMPARE(Control<QLineEdit>(io, "YN1txt")->text(), QStringLiteral("OF"));
                QCOMPARE(io->ScanStep, std::int16_t(0));
                QVERIFY(io->receiveLog.text().isEmpty());
                break;
            }
            case ScreenId::Status: {
                auto* status = rig.loaded<StatusScreen>();
                QVERIFY(rig.switcher.portState().reopen);
                QCOMPARE(Controls<Lamp>(status, Names::InputLamps)[0]->backColour(),
                         QColor(0xFF, 0xFF, 0xFF));
                QVERIFY(status->receiveLog.text().isEmpty());
                break;
            }
            }
        }
    }
    QCOMPARE(rig.lines.made.size(), std::size_t(13));
    QVERIFY(watch.fewestVisibleOthers >= 1);
}

// The console resolves its number once. A second adapter plugged in afterwards
// may take over the number in the system's list; every later screen still opens
// the device the operator chose.
void TestSwitching::laterScreensOpenTheDeviceChosen() {
    SwitchRig rig;
    Control<QLineEdit>(rig.console(), "Text2")->setText(QStringLiteral("1"));
    Fire(*rig.console(), &ConsoleScreen::portButtonClicked);
    QCOMPARE(rig.lines.last()->lastDevice(), QStringLiteral("/dev/test-switching"));

    ProgramPorts().bind(1, QStringLiteral("/dev/test-switching-newcomer"));
    Fire(*rig.console(), &ConsoleScreen::inputTestButtonClicked);
    rig.checkOneLoaded(ScreenId::IoTest);
    QCOMPARE(rig.lines.last()->lastDevice(), QStringLiteral("/dev/test-switching"));
    Fire(*rig.loaded<IoTestScreen>(), &IoTestScreen::backButtonClicked);
    rig.checkOneLoaded(ScreenId::Console);
    QCOMPARE(rig.lines.last()->lastDevice(), QStringLiteral("/dev/test-switching"));
    Fire(*rig.console(), &ConsoleScreen::statusButtonClicked);
    rig.checkOneLoaded(ScreenId::Status);
    QVERIFY(rig.loadedLineOpen());
    QCOMPARE(rig.lines.last()->lastDevice(), QStringLiteral("/dev/test-switching"));
    Fire(*rig.loaded<StatusScreen>(), &StatusScreen::backButtonClicked);
    rig.checkOneLoaded(ScreenId::Console);

    // A new press of the port button takes the number as the system names it now.
    rig.console()->link.setPortOpen(false);
    Fire(*rig.console(), &ConsoleScreen::portButtonClicked);
    QCOMPARE(rig.lines.last()->lastDevice(), QStringLiteral("/dev/test-switching-newcomer"));
    ProgramPorts().bind(1, QStringLiteral("/dev/test-switching"));
}

// No port chosen yet (port number 0): the secondary screen says so once, stays
// usable with its port closed, and the console comes back with its port closed.
void TestSwitching::secondaryScreenBeforeAnyPort_data() {
    QTest::addColumn<ScreenId>("target");
    QTest::newRow("I/O test") << ScreenId::IoTest;
    QTest::newRow("status") << ScreenId::Status;
}

void TestSwitching::secondaryScreenBeforeAnyPort() {
    QFETCH(ScreenId, target);
    SwitchRig rig;
    if (target == ScreenId::IoTest)
        Fire(*rig.console(), &ConsoleScreen::inputTestButtonClicked);
    else
        Fire(*rig.console(), &ConsoleScreen::statusButtonClicked);
    rig.checkOneLoaded(target);
    QWidget* screen = rig.switcher.loaded();
    FailureReporter& reporter = ReporterOf(screen);
    QCOMPARE(reporter.reportCount(), 1);
    QVERIFY(reporter.isShown());
    const QString said = reporter.shownText();
    QVERIFY2(said.contains(QStringLiteral("尚未打开任何串口")) &&
                 said.contains(QStringLiteral("“确 定”")) &&
                 !said.contains(QStringLiteral("端口号 0")),
             qPrintable(said));
    QVERIFY(!rig.loadedLineOpen());
    QVERIFY(!rig.switcher.portState().reopen);

    // Usable: a send is refused with one report, nothing goes out; the return
    // still works.
    if (auto* io = qobject_cast<IoTestScreen*>(screen)) {
        Fire(*io, &IoTestScreen::outputButtonClicked);
        QCOMPARE(reporter.reportCount(), 2);
        QVERIFY(rig.lines.last()->writes().isEmpty());
        Fire(*io, &IoTestScreen::backButtonClicked);
    } else {
        auto* status = qobject_cast<StatusScreen*>(screen);
        Fire(*status, &StatusScreen::motorQueryButtonClicked);
        QCOMPARE(reporter.reportCount(), 2);
        QVERIFY(rig.lines.last()->writes().isEmpty());
        Fire(*status, &StatusScreen::backButtonClicked);
    }
    rig.checkOneLoaded(ScreenId::Console);
    QVERIFY(!rig.loadedLineOpen());
    QCOMPARE(Control<ColourButton>(rig.console(), "Command1")->backColour(), IdleColour());
    QVERIFY(!rig.console()->CaseTimer.isActive());
    QCOMPARE(rig.console()->reporter.reportCount(), 0);
}

// The close box of whichever screen is loaded ends the program: the event loop
// returns.
void TestSwitching::closingLoadedWindowEndsProgram_data() {
    QTest::addColumn<ScreenId>("target");
    QTest::newRow("console") << ScreenId::Console;
    QTest::newRow("I/O test") << ScreenId::IoTest;
    QTest::newRow("status") << ScreenId::Status;
}

void TestSwitching::closingLoadedWindowEndsProgram() {
    QFETCH(ScreenId, target);
    SwitchRig rig;
    Control<QLineEdit>(rig.console(), "Text2")->setText(QStringLiteral("1"));
    Fire(*rig.console(), &ConsoleScreen::portButtonClicked);
    if (target == ScreenId::IoTest)
        Fire(*rig.console(), &ConsoleScreen::inputTestButtonClicked);
    else if (target == ScreenId::Status)
        Fire(*rig.console(), &ConsoleScreen::statusButtonClicked);
    rig.checkOneLoaded(target);

    QVERIFY(QApplication::quitOnLastWindowClosed());
    QPointer<QWidget> screen = rig.switcher.loaded();
    QTimer::singleShot(0, screen, [screen] { screen->close(); });
    // Should the program not end, the loop is ended from here with a mark.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(screen.isNull() || !screen->isVisible());
}

void TestSwitching::clickDuringHomingWait_data() {
    QTest::addColumn<QString>("button"); // clicked inside the wait
    QTest::addColumn<ScreenId>("arrive");
    QTest::addColumn<QStringList>("frames"); // what the console sent, in order

    const QString setup1 = QStringLiteral("ffaa00010a00000000b4");
    const QString start1 = QStringLiteral("ffaa00010f00000000b9");
    QTest::newRow("读状态") << "Command17" << ScreenId::Status << QStringList{setup1};
    QTest::newRow("输入测试") << "Srcmd" << ScreenId::IoTest << QStringList{setup1};
    QTest::newRow("输出测试") << "Sccmd" << ScreenId::IoTest << QStringList{setup1};
    QTest::newRow("second home button")
        << "HL1cmd" << ScreenId::Console
        << QStringList{setup1, QStringLiteral("ffaa00020a00000000b5"), start1,
                       QStringLiteral("ffaa00020f00000000ba")};
    QTest::newRow("chain button") << "Command8" << ScreenId::Console << QStringList{setup1, start1};
}

// The operator clicks "回 零" and, well inside its 100 ms pause, another button
// of the console, each click a press and a release, while the event loop runs
// the pause. A switch of screens hides and unloads the console at once, and no
// start frame follows; a second homing sends its own set-up frame at once and
// its start frame after the first one's; a chain button leaves the homing be.
void TestSwitching::clickDuringHomingWait() {
    QFETCH(QString, button);
    QFETCH(ScreenId, arrive);
    QFETCH(QStringList, frames);

    SwitchRig rig;
    QPointer<ConsoleScreen> console = rig.console();
    Control<QLineEdit>(console, "Text2")->setText(QStringLiteral("1"));
    QTest::mouseClick(Control<ColourButton>(console, "Command1"), Qt::LeftButton);
    QVERIFY(rig.loadedLineOpen());
    console->stopTicks(); // no download tick between the frames
    auto consoleLog = std::make_shared<SentLog>();
    rig.lines.last()->keepLog(consoleLog);

    auto* other = console->findChild<QAbstractButton*>(button);
    QVERIFY(other);
    bool pressed = false;
    bool released = false;
    bool leftAtOnce = false;
    QTimer::singleShot(10, other, [&] {
        QTest::mousePress(other, Qt::LeftButton);
        pressed = true;
    });
    QTimer::singleShot(30, other, [&] {
        QTest::mouseRelease(other, Qt::LeftButton);
        released = true;
        leftAtOnce = !console.isNull() && !console->isVisible() && !console->isLoaded() &&
                     rig.switcher.retiredCount() == 1;
    });
    QTest::mousePress(Control<ColourButton>(console, ConsoleFields::MotorRowTable[0].home),
                      Qt::LeftButton);
    QTest::mouseRelease(Control<ColourButton>(console, ConsoleFields::MotorRowTable[0].home),
                        Qt::LeftButton);
    QCOMPARE(consoleLog->frames.size(), 1); // the set-up frame, then the pause
    QTRY_VERIFY(pressed && released);
    // Every homing still waiting is over, or dropped with the console.
    QTRY_VERIFY(console.isNull() || !console->homePause.isActive());

    QStringList sent;
    for (const QByteArray& frame : consoleLog->frames)
        sent << QString::fromLatin1(frame.toHex());
    QCOMPARE(sent, frames);
    QCOMPARE(rig.switcher.loadedId(), arrive);
    if (arrive == ScreenId::Console) {
        QCOMPARE(rig.switcher.loaded(), console.data());
        QCOMPARE(console->reporter.reportCount(), 0);
        if (button == QLatin1String("Command8")) {
            QCOMPARE(console->ConsoleStep, std::int16_t(8));
            QCOMPARE(Control<ColourButton>(console, "Command8")->backColour(), BusyColour());
        }
        return;
    }
    // Left: hidden and unloaded at once, destroyed once back in the event loop.
    QVERIFY(leftAtOnce);
    rig.checkOneLoaded(arrive);
    QVERIFY(console.isNull());
    QVERIFY(rig.loadedLineOpen());
    QCOMPARE(ReporterOf(rig.switcher.loaded()).reportCount(), 0);
}

void TestSwitching::switchDuringHomingPause_data() {
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("button");
    QTest::addColumn<ScreenId>("arrive");
    QTest::addColumn<int>("afterMs"); // the press on the switch, after the home click

    const struct {
        int motor;
        const char* button;
        ScreenId arrive;
    } moves[] = {{1, "Srcmd", ScreenId::IoTest},
                 {2, "Command17", ScreenId::Status},
                 {6, "Srcmd", ScreenId::IoTest},
                 {6, "Command17", ScreenId::Status}};
    for (const auto& move : moves) {
        for (int afterMs : {0, 20, 40, 60, 80, 95})
            QTest::addRow("motor %d to %s at %d ms", move.motor, move.button, afterMs)
                << move.motor << QString::fromLatin1(move.button) << move.arrive << afterMs;
    }
}

// The pointer moves from a row's "回 零" to "输入测试" or "读状态" and clicks there
// while homing pauses: only the set-up frame goes out and the other screen
// opens. The time passes without the event loop running (as on a busy machine,
// where the click waits in the queue), so the click is delivered before the
// pause's timer can be; the pointer's move to the switch is made first, while
// the pause has only just begun.
void TestSwitching::switchDuringHomingPause() {
    QFETCH(int, motor);
    QFETCH(QString, button);
    QFETCH(ScreenId, arrive);
    QFETCH(int, afterMs);

    // The move lets the event loop run once; should that come only after the
    // pause (a machine stalled for 100 ms in between), the run says nothing
    // and is made again.
    for (int attempt = 0;; ++attempt) {
        QVERIFY(attempt < 5);
        SwitchRig rig;
        QPointer<ConsoleScreen> console = rig.console();
        Control<QLineEdit>(console, "Text2")->setText(QStringLiteral("1"));
        QTest::mousePress(Control<ColourButton>(console, "Command1"), Qt::LeftButton);
        QTest::mouseRelease(Control<ColourButton>(console, "Command1"), Qt::LeftButton);
        QVERIFY(rig.loadedLineOpen());
        console->stopTicks();
        auto consoleLog = std::make_shared<SentLog>();
        rig.lines.last()->keepLog(consoleLog);
        ColourButton* home = Control<ColourButton>(
            console, ConsoleFields::MotorRowTable[std::size_t(motor) - 1].home);
        auto* other = console->findChild<QAbstractButton*>(button);
        QVERIFY(other);

        QTest::mouseMove(home);
        QElapsedTimer sinceClick;
        QTest::mousePress(home, Qt::LeftButton);
        QTest::mouseRelease(home, Qt::LeftButton);
        sinceClick.start();
        QTest::mouseMove(other);
        if (sinceClick.elapsed() >= 100)
            continue;
        QThread::msleep(static_cast<unsigned long>(afterMs));
        QTest::mousePress(other, Qt::LeftButton);
        QTest::mouseRelease(other, Qt::LeftButton);

        QVERIFY(!console.isNull() && !console->isLoaded());
        QTest::qWait(150); // longer than the pause: nothing may follow
        QCOMPARE(consoleLog->frames.size(), 1);
        QCOMPARE(consoleLog->frames.first().toHex(), QByteArray("ffaa000") +
                                                         QByteArray::number(motor) + "0a00000000" +
                                                         QByteArray::number(0xb3 + motor, 16));
        QCOMPARE(rig.switcher.loadedId(), arrive);
        rig.checkOneLoaded(arrive);
        QVERIFY(console.isNull());
        return;
    }
}

QTEST_MAIN(TestSwitching)
#include "tst_switching.moc"
