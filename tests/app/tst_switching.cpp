// Switching between the three screens through the Switcher: one screen loaded at
// a time, the port handed over, every load starting afresh, and the end of the
// program when the loaded window is closed.

#include "consolescreen.h"
#include "controls.h"
#include "fakeline.h"
#include "fire.h"
#include "iotestscreen.h"
#include "look.h"
#include "module1.h"
#include "portmap.h"
#include "statusscreen.h"
#include "switcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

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
    Switcher switcher{lines.factory()};

    SwitchRig() {
        Module1::PortHandover = {};
        switcher.start();
    }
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
    void init();

    void runThroughAllScreensTwice();
    void laterScreensOpenTheDeviceChosen();
    void secondaryScreenBeforeAnyPort_data();
    void secondaryScreenBeforeAnyPort();
    void closingLoadedWindowEndsProgram_data();
    void closingLoadedWindowEndsProgram();
    void clickDuringHomingWait_data();
    void clickDuringHomingWait();
};

void TestSwitching::initTestCase() {
    PortMap::Bind(1, QStringLiteral("/dev/test-switching"));
}

void TestSwitching::init() {
    Module1::PortHandover = {};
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
    QCOMPARE(Module1::PortHandover.PortNumber, std::int16_t(1));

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
                QCOMPARE(Module1::PortHandover.ReopenFlag, std::int16_t(0));
                QCOMPARE(Control<ColourButton>(c, "Command1")->backColour(), BusyColour());
                QVERIFY(c->CaseTimer.isActive());
                QCOMPARE(Control<QLineEdit>(c, ConsoleFields::MotorRowTable[0].distance)->text(),
                         QStringLiteral("1600"));
                break;
            }
            case ScreenId::IoTest: {
                auto* io = rig.loaded<IoTestScreen>();
                QCOMPARE(Module1::PortHandover.ReopenFlag, std::int16_t(1));
                QCOMPARE(Control<QLineEdit>(io, "Sctxt")->text(), QStringLiteral("0"));
                QCOMPARE(Control<QLineEdit>(io, "YN1txt")->text(), QStringLiteral("OF"));
                QCOMPARE(io->ScanStep, std::int16_t(0));
                QVERIFY(io->receiveLog.text().isEmpty());
                break;
            }
            case ScreenId::Status: {
                auto* status = rig.loaded<StatusScreen>();
                QCOMPARE(Module1::PortHandover.ReopenFlag, std::int16_t(1));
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

    PortMap::Bind(1, QStringLiteral("/dev/test-switching-newcomer"));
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
    PortMap::Bind(1, QStringLiteral("/dev/test-switching"));
}

// No port chosen yet (PortNumber 0): the secondary screen says so once, stays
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
    QCOMPARE(Module1::PortHandover.ReopenFlag, std::int16_t(0));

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
        << QStringList{setup1, QStringLiteral("ffaa00020a00000000b5"),
                       QStringLiteral("ffaa00020f00000000ba"), start1};
    QTest::newRow("chain button") << "Command8" << ScreenId::Console << QStringList{setup1, start1};
}

// The operator clicks "回 零" and, well inside its 100 ms wait, another button of
// the console, each click a press and a release. A switch of screens then hides
// and unloads the console at once, but the console lives on until the homing's
// click has returned all the way up: its widgets are never used after they are
// gone.
void TestSwitching::clickDuringHomingWait() {
    QFETCH(QString, button);
    QFETCH(ScreenId, arrive);
    QFETCH(QStringList, frames);

    SwitchRig rig;
    QPointer<ConsoleScreen> console = rig.console();
    Control<QLineEdit>(console, "Text2")->setText(QStringLiteral("1"));
    QTest::mouseClick(Control<ColourButton>(console, "Command1"), Qt::LeftButton);
    QVERIFY(rig.loadedLineOpen());
    console->CaseTimer.stop(); // no download tick between the frames
    QPointer<FakeLine> consoleLine = rig.lines.last();

    auto* other = console->findChild<QAbstractButton*>(button);
    QVERIFY(other);
    bool pressed = false;
    bool released = false;
    QTimer::singleShot(10, other, [&] {
        QTest::mousePress(other, Qt::LeftButton);
        pressed = true;
    });
    QTimer::singleShot(30, other, [&] {
        QTest::mouseRelease(other, Qt::LeftButton);
        released = true;
    });
    QTest::mousePress(Control<ColourButton>(console, ConsoleFields::MotorRowTable[0].home),
                      Qt::LeftButton);
    QTest::mouseRelease(Control<ColourButton>(console, ConsoleFields::MotorRowTable[0].home),
                        Qt::LeftButton);
    QVERIFY(pressed && released); // both inside the wait

    QVERIFY(consoleLine);
    QStringList sent;
    for (const QByteArray& frame : consoleLine->writes())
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
    // Left: hidden and unloaded at once, destroyed only once the homing's click
    // was over.
    QVERIFY(!console.isNull());
    QVERIFY(!console->isVisible());
    QVERIFY(!console->isLoaded());
    QCOMPARE(rig.switcher.retiredCount(), 1);
    rig.checkOneLoaded(arrive);
    QVERIFY(console.isNull());
    QVERIFY(rig.loadedLineOpen());
    QCOMPARE(ReporterOf(rig.switcher.loaded()).reportCount(), 0);
}

QTEST_MAIN(TestSwitching)
#include "tst_switching.moc"
