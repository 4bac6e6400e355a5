// The console screen: layout and initial texts, start-up (first start and the
// return from another screen), the port button, the slider, the receive log,
// the switches to the other screens, exit and the close box.
#include "adapterwatch.h"
#include "consolecontrols.h"
#include "consolescreen.h"
#include "controls.h"
#include "look.h"
#include "portmap.h"
#include "screenrig.h"
#include "testports.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// One freshly loaded console on a fake line.
struct Console : ScreenRig<ConsoleScreen> {
    // `handedOver`: the port choice as the switcher hands it to the console.
    explicit Console(const std::optional<Failure>& openFailure = std::nullopt,
                     const PortState& handedOver = {})
        : ScreenRig([&](FakeLine& fake) {
              if (openFailure)
                  fake.failOpenWith(*openFailure);
          }) {
        host.keepPortState(handedOver);
        screen->load();
    }

    // Sets the field in one go and clicks the button. setText() replaces the old content, so
    // repeated calls do not add up. No key events are sent; tests that depend on real typing use
    // TypeAndPress() instead.
    void openPort(const QString& portText) {
        Control<QLineEdit>(screen, "Text2")->setText(portText);
        QTest::mouseClick(Control<ColourButton>(screen, "Command1"), Qt::LeftButton);
    }
    // Counts message boxes at any depth below the screen. A closed box may still exist as a child
    // object, so visibility decides and not mere existence.
    int visibleBoxes() const {
        int n = 0;
        for (QMessageBox* box : screen->findChildren<QMessageBox*>())
            n += box->isVisible() ? 1 : 0;
        return n;
    }
};

// Runs the program's event loop until something ends it; a loop that nothing
// ends gives 99 after a generous wait instead of hanging the test run.
int RunEventLoop() {
    // The guard is local, so its timer dies with this function and cannot end a later event loop.
    QTimer guard;
    guard.setSingleShot(true);
    // 99 differs from the 0 of a normal end, so a caller that compares the result with 0 fails
    // when the guard fired.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    return QCoreApplication::exec();
}

// The two devices are bound to ports 2 and 3 in initTestCase(). The tests compare them with the
// device that reached the fake line, which shows that a number was translated correctly.
const QString Port2Device = QStringLiteral("/dev/ttyPANELTEST2");
const QString Port3Device = QStringLiteral("/dev/ttyPANELTEST3");

// The system's serial ports as one built-in port, /dev/ttyS0 (port 1 beside
// the bound 2 and 3); each listing of them is counted.
struct CountedPorts {
    int listings = 0;
    CountedPorts() {
        ProgramPorts().setLister([this] {
            ++listings;
            return QList<PortMap::PortInfo>{{QStringLiteral("/dev/ttyS0"), {}, {}, {}}};
        });
    }
    ~CountedPorts() { ProgramPorts().setLister({}); }
    CountedPorts(const CountedPorts&) = delete;
    CountedPorts& operator=(const CountedPorts&) = delete;
};

// The operator's way: the port field cleared and typed key by key, then a
// press and a release on its button.
void TypeAndPress(ConsoleScreen* screen, const QString& text) {
    // The field starts with "1", so it must be cleared first. Otherwise typing 3 would add to that
    // text and name another port.
    auto* field = Control<QLineEdit>(screen, "Text2");
    field->clear();
    QTest::keyClicks(field, text);
    auto* button = Control<ColourButton>(screen, "Command1");
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

} // namespace

// Lets a ScreenId travel through a test data column and QFETCH in switchButtons(). It has to stand
// outside the unnamed namespace and ahead of that use.
Q_DECLARE_METATYPE(ScreenId)

class TestConsoleScreen : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the first test. A slot ending in _data supplies the rows
    // for the test of the same name, which then runs once per row.
    void initTestCase();

    void initialTexts_data();
    void initialTexts();
    void firstStart();
    void notes();
    void geometry_data();
    void geometry();
    void colours_data();
    void colours();
    void namedWithTheirRows_data();
    void namedWithTheirRows();

    void portButton_data();
    void portButton();
    void portFieldQuotesWhatWasTyped_data();
    void portFieldQuotesWhatWasTyped();
    void portThatFailsToOpen();
    void portButtonAgainWhileOpen();
    void portFieldListsChoices();
    void portsListedOnFocusAndPointer();
    void portButtonListsPortsOnce_data();
    void portButtonListsPortsOnce();
    void repeatedFailureShowsOneBox();

    void reopenAfterOtherScreen();
    void reopenedPortKnowsItsAdapter();
    void reopenThatFails();

    void slider();

    void receiveLog();
    void lineLost();

    void switchButtons_data();
    void switchButtons();
    void exitEndsProgramSendingNothing();
    void closeBoxEndsProgram();
};

void TestConsoleScreen::initTestCase() {
    ProgramPorts().bind(2, Port2Device);
    ProgramPorts().bind(3, Port3Device);
}

void TestConsoleScreen::initialTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The control's object name serves as the row name too, so a failure names the field directly.
    const auto row = [](const char* name, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text);
    };
    row("Text2", "1");
    row("Text1", "1.8");
    row("Text3", "8");
    row("Text10", "1");
    row("Text14", "0");
    row("Text11", "0");
    row("Text13", "50");
    row("Text7", "100");
    row("Text19", "0");
    row("Text20", "0");
    // 1600 is the example worked out in the notes on the screen: 360 / 1.8 = 200 steps for one
    // turn, times 8 subdivisions = 1600 pulses. The 1.8 and the 8 are the initial texts of Text1
    // and Text3.
    for (const char* distance : {"Text4", "Text5", "Text6", "Text8", "Text9", "Text15"})
        row(distance, "1600");
    for (const char* home :
         {"YLtxt", "YFtxt", "YStxt", "ELtxt", "EFtxt", "EStxt", "SLtxt", "SXtxt", "SStxt", "ILtxt",
          "IFtxt", "IStxt", "WLtxt", "WFtxt", "WStxt", "Text16", "Text17", "Text18"})
        row(home, "0");
}

void TestConsoleScreen::initialTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    Console c;
    const auto* box = c.control<QLineEdit>(name);
    // A failed check returns from the test, so a missing control is reported by name and the null
    // pointer is not used in the next line.
    QVERIFY2(box, qPrintable(name));
    QCOMPARE(box->text(), text);
}

void TestConsoleScreen::firstStart() {
    Console c;
    ConsoleScreen& m = *c.screen;
    QVERIFY(m.isLoaded());
    QCOMPARE(m.windowTitle(), QStringLiteral("RS232串口通信控制器（5-6轴）V2.0"));
    // Equal minimum and maximum sizes mean that the window cannot be resized. The fixed pixel
    // positions in geometry_data() rely on this size.
    QCOMPARE(m.minimumSize(), QSize(1297, 715));
    QCOMPARE(m.maximumSize(), QSize(1297, 715));
    QVERIFY(m.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(m.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // MotorRow() counts motors from 1 to 6, while other tests index ConsoleFields::MotorRowTable
    // from 0, so motor 6 is entry 5 there.
    for (int motor = 1; motor <= 6; ++motor) {
        const MotorRowControls row = MotorRow(&m, motor);
        QCOMPARE(row.direction->count(), 2);
        QCOMPARE(row.direction->itemText(0), QStringLiteral("0正向"));
        QCOMPARE(row.direction->itemText(1), QStringLiteral("1反向"));
        QCOMPARE(row.direction->currentText(), QStringLiteral("0正向"));
        QVERIFY(row.direction->isEditable());
    }
    // The slider starts at the same value as the speed field Text7, whose initial text is "100".
    // After that, slider() shows that the slider drives the field.
    QCOMPARE(Control<QScrollBar>(&m, "HScroll1")->value(), 100);

    // No port until the operator chooses one.
    QVERIFY(!m.link.portOpen());
    QCOMPARE(c.line->openCount(), 0);
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(), IdleColour());
    // The timer has its interval from the start but does not run while there is no port. Opening a
    // port switches the ticks on, as portButton() checks through ticksOn().
    QVERIFY(!m.CaseTimer.isActive());
    QCOMPARE(m.CaseTimer.interval(), 50);
    // QCOMPARE wants both sides of one type, hence the cast of the literal. The same holds for the
    // port numbers further down.
    QCOMPARE(m.ConsoleStep, std::int16_t(0));
    QCOMPARE(m.receiveLog.text(), QString());
    QCOMPARE(m.reporter.reportCount(), 0);

    // The port control is configured for the controller's line.
    QCOMPARE(m.link.settings(), QStringLiteral("9600,N,8,1"));
    // Seven is the length of one controller frame as used in receiveLog(): ff aa 00 01 0a 00 00. A
    // receive event is thus due once a whole frame has arrived.
    QCOMPARE(m.link.rThreshold(), 7);
}

void TestConsoleScreen::notes() {
    // Leading and trailing blanks belong to the lines.
    const QStringList expected = {
        QStringLiteral("   "),
        QStringLiteral("1-本界面主要实现单轴步进"),
        QStringLiteral("  电机的正反转及其转速的"),
        QStringLiteral("  调节 "),
        QStringLiteral("   "),
        QStringLiteral("2-运行距离设置为脉冲数据"),
        QStringLiteral("  电机转一圈，控制器发送"),
        QStringLiteral("  的脉冲数据。 "),
        QStringLiteral("  如细分为8，步距角为1.8"),
        QStringLiteral("  度，那么脉冲数据为： "),
        QStringLiteral("  360/1.8 *8(细分)=1600 "),
        QStringLiteral("   "),
        QStringLiteral("3-0正向即电机正转,1反向"),
        QStringLiteral("  即电机反转。"),
        QStringLiteral("   "),
        QStringLiteral("4-运行速度,即电机每分钟"),
        QStringLiteral("  所运行的速度。"),
        QStringLiteral("  如：100RPM，即电机每分"),
        QStringLiteral("  钟100转"),
        QStringLiteral("   "),
        QStringLiteral("5-注意:三轴和五轴不能同时"),
        QStringLiteral("   工作,当点击的按钮出现"),
        QStringLiteral("   20秒没有恢复本色,请再"),
        QStringLiteral("   点击一次。"),
        QStringLiteral("   "),
    };
    Console c;
    QStringList lines;
    // The list is read back line by line and compared as a whole, so an added, lost or reordered
    // line fails as well as a changed one. There are 25 lines, a count that the reopening tests
    // use as a short check.
    for (int i = 0; i < Control<QListWidget>(c.screen, "List1")->count(); ++i)
        lines << Control<QListWidget>(c.screen, "List1")->item(i)->text();
    QCOMPARE(lines, expected);
}

void TestConsoleScreen::geometry_data() {
    QTest::addColumn<QString>("name");
    // A widget's geometry is relative to its parent, so the parent is part of the expectation: the
    // same rectangle in another frame would be another place on the screen.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("pixels");
    // Twips / 15, inside the frame that holds the control.
    QTest::newRow("Text12") << "Text12"
                            << "Monitorfrm" << QRect(552, 8, 737, 41);
    // The left edge 1104 plus the width 193 gives 1297, so this frame ends exactly at the right
    // edge of the fixed window.
    QTest::newRow("Frame2") << "Frame2"
                            << "Monitorfrm" << QRect(1104, 56, 193, 593);
    QTest::newRow("Command8") << "Command8"
                              << "Frame1" << QRect(424, 368, 89, 33);
    // In the original unit the width 369 is 369 * 15 = 5535 twips and the left edge 16 is 240
    // twips.
    QTest::newRow("HScroll1") << "HScroll1"
                              << "Frame7" << QRect(16, 32, 369, 17);
    QTest::newRow("Command17") << "Command17"
                               << "Frame9" << QRect(8, 32, 105, 41);
    QTest::newRow("motor 6 label") << "Label23"
                                   << "Frame1" << QRect(16, 336, 97, 25);
    QTest::newRow("motor 6 home") << "Command23"
                                  << "Frame1" << QRect(840, 328, 89, 33);
    QTest::newRow("motor 4 direction") << "Combo4"
                                       << "Frame1" << QRect(288, 216, 121, 29);
    QTest::newRow("Label25") << "Label25"
                             << "Frame8" << QRect(16, 56, 49, 65);
}

void TestConsoleScreen::geometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, pixels);
    // The console is loaded but not shown, so the rectangles have to be set by loading alone.
    Console c;
    const auto* w = c.control<QWidget>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), pixels);
}

void TestConsoleScreen::colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("window") << "Monitorfrm" << int(QPalette::Window) << QColor(0xC0C0FF);
    QTest::newRow("title text") << "Label11" << int(QPalette::WindowText) << QColor(0x0000FF);
    QTest::newRow("port field") << "Text2" << int(QPalette::Base) << QColor(0x00FFFF);
    QTest::newRow("home signal") << "WLtxt" << int(QPalette::Base) << QColor(0xFF8000);
    QTest::newRow("direction") << "Combo2" << int(QPalette::Base) << QColor(0x00FFFF);
    QTest::newRow("notes") << "List1" << int(QPalette::Base) << QColor(0x00FFFF);
    QTest::newRow("direction header") << "Label5" << int(QPalette::Window) << QColor(0xFFFF80);
    QTest::newRow("home header") << "Label17" << int(QPalette::Window) << QColor(0xFFFF00);
    QTest::newRow("Frame8 label") << "Label24" << int(QPalette::Window) << QColor(0x8080FF);
    // A frame's text colour is its caption's; its controls keep their own.
    QTest::newRow("Frame5 caption") << "Frame5" << int(QPalette::WindowText) << QColor(0xFF0000);
    // Texts on fixed colours are black on every theme; those on the theme's
    // colours take the theme's.
    QTest::newRow("Frame4 caption") << "Frame4" << int(QPalette::WindowText) << Palette::Black();
    QTest::newRow("label in a red frame")
        << "Label25" << int(QPalette::WindowText) << Palette::Black();
    QTest::newRow("row label") << "Label14" << int(QPalette::Window) << WindowBackground();
    QTest::newRow("row label text") << "Label14" << int(QPalette::WindowText) << WindowText();
    QTest::newRow("text in a red frame") << "Text4" << int(QPalette::Text) << Palette::Black();
    QTest::newRow("direction text") << "Combo2" << int(QPalette::Text) << Palette::Black();
    QTest::newRow("notes text") << "List1" << int(QPalette::Text) << Palette::Black();
    QTest::newRow("field on the theme's base")
        << "Text10" << int(QPalette::Text) << QApplication::palette().color(QPalette::Text);
}

// What a screen reader names each field, box and button by: its row, and for
// the buttons that share a caption what they download or set. An editable
// combo box's text field, which takes the focus, is named as the box.
void TestConsoleScreen::namedWithTheirRows_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* object, const char* name) {
        QTest::newRow(name) << QString::fromLatin1(object) << QString::fromUtf8(name);
    };
    row("Combo1", "步进电机一：方向选择");
    row("Combo3", "步进电机三：方向选择");
    row("Combo6", "步进电机六：方向选择");
    row("Text6", "步进电机三：运行距离");
    row("SXtxt", "步进电机三：回零方向");
    row("Text16", "步进电机六：回零信号");
    row("Command6", "步进电机三：运 行");
    row("Command9", "步进电机五：停 止");
    row("HL2cmd", "步进电机三：回 零");
    row("Text2", "本站串口号");
    row("Command1", "确 定：本站串口号");
    row("Command16", "确 定：步进角、细分数");
    row("Command8", "确 定：方向选择、运行距离");
    row("Command15", "确 定：运行速度、加减频率");
    row("Command18", "确定：急停/到位反馈命令");
    row("Command13", "确定：停止模式");
    row("Text12", "接收区（滚轮回看，右键复制）");
}

void TestConsoleScreen::namedWithTheirRows() {
    QFETCH(QString, object);
    QFETCH(QString, name);
    Console c;
    QWidget* w = Control<QWidget>(c.screen, object);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The box itself reports its value as its name on Linux (the toolkit's
        // way); the name set is what the label relation carries.
        QCOMPARE(combo->accessibleName(), name);
        w = combo->lineEdit();
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
}

void TestConsoleScreen::colours() {
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    Console c;
    // The window is not among its own children, so its row is matched by object name and uses the
    // screen itself.
    const QWidget* w = name == c.screen->objectName() ? c.screen.get() : c.control<QWidget>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->palette().color(QPalette::ColorRole(role)), colour);
}

void TestConsoleScreen::portButton_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("portNumber");
    // Reading stops at the first character that does not belong to the number, so the leading 3
    // counts and the letters are dropped.
    QTest::newRow("3 followed by letters") << "3abc" << true << Port3Device << 3;
    // 2.5 lies exactly between 2 and 3, and the even neighbour wins. Ordinary rounding would give
    // 3 and open the other bound port.
    QTest::newRow("half goes to even") << "2.5" << true << Port2Device << 2;
    QTest::newRow("blanks are skipped") << " 3 " << true << Port3Device << 3;
    // Letters only read as 0, which names no port: the chosen number keeps its value.
    QTest::newRow("letters only") << "abc" << false << QString() << 0;
    // 40000 is above 32767, the largest signed 16-bit value, so it is refused and not wrapped
    // round to a negative number.
    QTest::newRow("beyond 16 bits") << "40000" << false << QString() << 0;
    // The text starts with a letter, so the 2 at its end is not reached and the text reads as 0.
    QTest::newRow("a COM name") << "COM2" << false << QString() << 0;
}

void TestConsoleScreen::portButton() {
    QFETCH(QString, text);
    QFETCH(bool, opens);
    QFETCH(QString, device);
    QFETCH(int, portNumber);
    Console c;
    ConsoleScreen& m = *c.screen;
    c.openPort(text);

    QCOMPARE(m.link.portOpen(), opens);
    QCOMPARE(int(c.host.portState().number), portNumber);
    QCOMPARE(m.ticksOn(), opens);
    QVERIFY(!m.tickPending()); // nothing to do, no tick
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(),
             opens ? BusyColour() : IdleColour());
    QCOMPARE(m.reporter.reportCount(), opens ? 0 : 1);
    if (opens) {
        QCOMPARE(c.line->lastDevice(), device);
        QCOMPARE(c.line->lastSettings().baud, 9600);
        QCOMPARE(c.line->lastSettings().parity, 'N');
        QCOMPARE(c.line->lastSettings().dataBits, 8);
        QCOMPARE(c.line->lastSettings().stopBits, 1);
    } else {
        QCOMPARE(c.line->openCount(), 0);
        QVERIFY(m.reporter.isShown());
        // Whatever was wrong with the text, the report lists the ports there are.
        QVERIFY2(m.reporter.shownText().contains(Port3Device), qPrintable(m.reporter.shownText()));
        // A text that is not a number is quoted, not shown as the 0 it reads as.
        if (!text.front().isDigit())
            QVERIFY2(m.reporter.shownText().contains("“" + text + "”"),
                     qPrintable(m.reporter.shownText()));
    }
    QCOMPARE(c.line->written(), QByteArray());
}

// What was typed into the port field is quoted in the report with every
// direction and format character as its escape: the report, read back, keeps
// its own order. The text goes in key by key, as an input method sends it.
void TestConsoleScreen::portFieldQuotesWhatWasTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("head"); // how the report begins
    // Two wordings are expected. The first is for a text that does not read as a number. The
    // second is for one that reads as 9, a valid number to which no port belongs.
    const QString notANumber = QStringLiteral("“本站串口号”的内容“%1”不是串口号");
    const QString noSuchPort = QStringLiteral("“%1”不是串口号（读作 9，不对应任何串口）");
    QTest::newRow("right-to-left override")
        << "\u202e2 abc" << notANumber.arg(QStringLiteral("<U+202E>2 abc"));
    // The override stands behind the 9, so the number is still read and the report speaks of a
    // missing port, not of a bad text.
    QTest::newRow("override after a number")
        << "9\u202e" << noSuchPort.arg(QStringLiteral("9<U+202E>"));
    QTest::newRow("isolates") << "\u2067abc\u2069"
                              << notANumber.arg(QStringLiteral("<U+2067>abc<U+2069>"));
    // Here a mark stands before the 9. It is not skipped as a blank would be, so the same digit no
    // longer counts as a number.
    QTest::newRow("right-to-left mark and zero-width space")
        << "\u200f9\u200b" << notANumber.arg(QStringLiteral("<U+200F>9<U+200B>"));
    QTest::newRow("embedding, isolate and pop")
        << "\u2066\u202b9\u202c" << notANumber.arg(QStringLiteral("<U+2066><U+202B>9<U+202C>"));
    QTest::newRow("soft hyphen and word joiner")
        << "x\u00ad\u2060" << notANumber.arg(QStringLiteral("x<U+00AD><U+2060>"));
    QTest::newRow("a mark after the number")
        << "9\u200e" << noSuchPort.arg(QStringLiteral("9<U+200E>"));
    // An empty field has its own wording, as there is nothing to quote.
    QTest::newRow("empty") << ""
                           << "“本站串口号”是空的";
    // 1e308 still fits into a double, so it is a proper number that is far too large. The report
    // keeps it as typed and names the range 1 to 32767.
    QTest::newRow("1e308 names the port range")
        << "1e308"
        << "“本站串口号”的值 1e308 不在串口号的范围 1～32767 内";
}

void TestConsoleScreen::portFieldQuotesWhatWasTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, head);
    Console c;
    ConsoleScreen& m = *c.screen;
    auto* field = Control<QLineEdit>(&m, "Text2");
    field->clear();
    // Each character is sent as the text of a key event, because QTest::keyClicks() passes
    // characters through Latin-1 and would lose most of these.
    for (const QChar key : typed)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(key), Qt::NoModifier);
    // Makes sure that the field kept the invisible characters. Had it dropped them, the search for
    // raw characters in the report would prove nothing.
    QCOMPARE(field->text(), typed);
    auto* button = Control<ColourButton>(&m, "Command1");
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);

    QVERIFY(!m.link.portOpen());
    QCOMPARE(m.reporter.reportCount(), 1);
    const QString report = m.reporter.shownText();
    QVERIFY2(report.startsWith(head), qPrintable(report));
    // 32768 is one above the largest port number and must not turn up as a limit in the text.
    QVERIFY2(!report.contains(QStringLiteral("32768")), qPrintable(report));
    // The marks, overrides, isolates, zero-width characters and soft hyphen of the rows are all in
    // the Unicode category Other_Format. None may appear raw; only the <U+....> escapes remain.
    for (const QChar ch : report)
        QVERIFY2(ch.category() != QChar::Other_Format, qPrintable(report));
}

void TestConsoleScreen::portThatFailsToOpen() {
    Console c(Failure(Failure::Kind::Port, QStringLiteral("设备正被其他程序使用")));
    ConsoleScreen& m = *c.screen;
    c.openPort(QStringLiteral("3"));

    QVERIFY(!m.link.portOpen());
    QCOMPARE(c.host.portState().number, std::int16_t(3));
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(), IdleColour());
    QVERIFY(!m.CaseTimer.isActive());
    QCOMPARE(m.reporter.reportCount(), 1);
    QVERIFY(m.reporter.shownText().contains(QStringLiteral("设备正被其他程序使用")));
    QVERIFY(m.reporter.shownText().contains(QLatin1Char('3')));
}

void TestConsoleScreen::portButtonAgainWhileOpen() {
    Console c;
    ConsoleScreen& m = *c.screen;
    c.openPort(QStringLiteral("3"));
    QVERIFY(m.link.portOpen());

    c.openPort(QStringLiteral("2"));
    QVERIFY(m.link.portOpen());
    QCOMPARE(c.line->openCount(), 1);
    QCOMPARE(c.line->lastDevice(), Port3Device);
    QCOMPARE(m.link.commPort(), std::int16_t(3));
    QCOMPARE(c.host.portState().number, std::int16_t(3));
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(), BusyColour());
    QVERIFY(m.ticksOn());
    QCOMPARE(m.reporter.reportCount(), 1);
}

void TestConsoleScreen::portFieldListsChoices() {
    Console c;
    // A port that appears after start-up is listed when the operator looks.
    ProgramPorts().bind(5, QStringLiteral("/dev/ttyPANELTEST5"));
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2),
                     Control<QLineEdit>(c.screen, "Text2")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Control<QLineEdit>(c.screen, "Text2"), &hover);
    ProgramPorts().unbind(5);
    QVERIFY2(Control<QLineEdit>(c.screen, "Text2")
                 ->toolTip()
                 .contains(QStringLiteral("5: /dev/ttyPANELTEST5")),
             qPrintable(Control<QLineEdit>(c.screen, "Text2")->toolTip()));
    QVERIFY(Control<QLineEdit>(c.screen, "Text2")
                ->toolTip()
                .contains(QStringLiteral("3: ") + Port3Device));
}

// Start-up and showing the console list no ports; the port field's help (its
// tooltip and its accessible description) lists them once each time the field
// takes the focus or the pointer enters it.
void TestConsoleScreen::portsListedOnFocusAndPointer() {
    CountedPorts ports;
    Console c;
    c.screen->show();
    auto* field = Control<QLineEdit>(c.screen, "Text2");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    QVERIFY(face);
    const auto send = [field](QEvent::Type type) {
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            QFocusEvent focus(type, Qt::TabFocusReason);
            QApplication::sendEvent(field, &focus);
        } else if (type == QEvent::ToolTip) {
            QHelpEvent tip(type, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(field, &tip);
        } else {
            QEvent event(type);
            QApplication::sendEvent(field, &event);
        }
    };
    QCOMPARE(ports.listings, 0);

    // The focus, without any hover: the description is there, the ports listed once.
    send(QEvent::FocusIn);
    QCOMPARE(ports.listings, 1);
    QVERIFY2(face->text(QAccessible::Description).contains(QStringLiteral("1: /dev/ttyS0")),
             qPrintable(face->text(QAccessible::Description)));
    // Questions of a screen reader and tooltips while it is fresh list nothing.
    for (int ask = 0; ask < 3; ++ask)
        QVERIFY(!face->text(QAccessible::Description).isEmpty());
    send(QEvent::ToolTip);
    QCOMPARE(ports.listings, 1);
    QVERIFY2(field->toolTip().contains(QStringLiteral("1: /dev/ttyS0")),
             qPrintable(field->toolTip()));

    // A port bound meanwhile shows once the pointer comes, and again on the focus.
    ProgramPorts().bind(5, QStringLiteral("/dev/test-console-later"));
    QVERIFY(!face->text(QAccessible::Description).contains(QStringLiteral("test-console-later")));
    send(QEvent::FocusOut);
    send(QEvent::Enter);
    QCOMPARE(ports.listings, 2);
    QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("test-console-later")));
    send(QEvent::ToolTip);
    QCOMPARE(ports.listings, 2);
    send(QEvent::Leave);
    send(QEvent::FocusIn);
    QCOMPARE(ports.listings, 3);
    // A tooltip asked for after both have left (a help key) makes it afresh.
    send(QEvent::FocusOut);
    send(QEvent::ToolTip);
    QCOMPARE(ports.listings, 4);
    ProgramPorts().unbind(5);
}

// A press lists the system's ports once, for the look-up, the failure text
// and what the console keeps of the opened port alike; a press on an open
// port lists none, refused whatever the field says.
void TestConsoleScreen::portButtonListsPortsOnce_data() {
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listings");
    QTest::addColumn<QString>("device"); // open afterwards; empty: closed
    QTest::addColumn<QString>("report"); // part of the report; empty: none

    // Ports 2 and 3 are bound, so the one system port gets number 1. Even a successful press needs
    // one listing, to turn the number into a device.
    QTest::newRow("system port") << false << "1" << 1 << "/dev/ttyS0"
                                 << "";
    QTest::newRow("bound port") << false << "3" << 1 << Port3Device << "";
    // The report has to contain the port list, yet the count stays at 1: look-up and report share
    // the same listing.
    QTest::newRow("no such port") << false << "7" << 1 << ""
                                  << "1: /dev/ttyS0";
    // The text names no port, but the refusal is about the open port. This shows that the open
    // state is tested before the text is looked up.
    QTest::newRow("open: no such port") << true << "7" << 0 << Port3Device << "串口已打开";
    QTest::newRow("open: not a number") << true << "abc" << 0 << Port3Device << "串口已打开";
}

void TestConsoleScreen::portButtonListsPortsOnce() {
    QFETCH(bool, openFirst);
    QFETCH(QString, text);
    QFETCH(int, listings);
    QFETCH(QString, device);
    QFETCH(QString, report);
    CountedPorts ports;
    Console c;
    ConsoleScreen& m = *c.screen;
    if (openFirst) {
        TypeAndPress(&m, QStringLiteral("3"));
        QVERIFY(m.link.portOpen());
    }
    const int before = ports.listings;
    TypeAndPress(&m, text);

    QCOMPARE(ports.listings - before, listings);
    QCOMPARE(m.link.portOpen(), !device.isEmpty());
    if (!device.isEmpty()) {
        QCOMPARE(c.line->lastDevice(), device);
        QCOMPARE(c.line->openCount(), 1);
        QCOMPARE(c.host.portState().device, device);
    }
    QCOMPARE(m.reporter.reportCount(), report.isEmpty() ? 0 : 1);
    if (!report.isEmpty())
        QVERIFY2(m.reporter.shownText().contains(report), qPrintable(m.reporter.shownText()));
}

void TestConsoleScreen::repeatedFailureShowsOneBox() {
    Console c;
    c.screen->show();
    for (int i = 0; i < 5; ++i)
        c.openPort(QStringLiteral("abc"));
    QCOMPARE(c.screen->reporter.reportCount(), 5);
    // Five failures are counted as five reports but share one box, so the operator does not have
    // to close a pile of them.
    QCOMPARE(c.visibleBoxes(), 1);
    QVERIFY(!c.screen->link.portOpen());
}

// The return reopens the handed-over port without listing the system's ports.
void TestConsoleScreen::reopenAfterOtherScreen() {
    CountedPorts ports;
    Console c(std::nullopt, {2, {}, true, {}});
    ConsoleScreen& m = *c.screen;

    QVERIFY(m.link.portOpen());
    QCOMPARE(c.line->lastDevice(), Port2Device);
    QVERIFY(!c.host.portState().reopen);
    QCOMPARE(c.host.portState().number, std::int16_t(2));
    QVERIFY(m.ticksOn());
    QVERIFY(!m.tickPending());
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(), BusyColour());
    QCOMPARE(m.reporter.reportCount(), 0);
    // The fields start afresh; the port field is not the reopened number.
    QCOMPARE(Control<QLineEdit>(&m, "Text2")->text(), QStringLiteral("1"));
    QCOMPARE(Control<QLineEdit>(&m, "Text7")->text(), QStringLiteral("100"));
    QCOMPARE(Control<QComboBox>(&m, ConsoleFields::MotorRowTable[5].direction)->currentText(),
             QStringLiteral("0正向"));
    QCOMPARE(Control<QListWidget>(&m, "List1")->count(), 25);
    QCOMPARE(m.ConsoleStep, std::int16_t(0));
    QCOMPARE(c.line->written(), QByteArray());
    QCOMPARE(ports.listings, 0);
}

// The port button keeps the adapter's serial number in the port choice; a
// console that reopens the port on its return knows the adapter by it after a
// loss, though it listed no ports itself: plugged back under another device,
// it is found.
void TestConsoleScreen::reopenedPortKnowsItsAdapter() {
    struct Restore {
        ~Restore() { ProgramPorts().setLister({}); }
    } restore;
    QList<PortMap::PortInfo> listed{{QStringLiteral("/dev/ttyUSB0"), {}, {}, "A10K3J"}};
    ProgramPorts().setLister([&listed] { return listed; });
    PortState choice;
    {
        Console first;
        TypeAndPress(first.screen.get(), QStringLiteral("1"));
        QVERIFY(first.screen->link.portOpen());
        choice = first.host.portState();
        QCOMPARE(choice.serialNumber, QStringLiteral("A10K3J"));
    }
    choice.reopen = true;
    Console c(std::nullopt, choice);
    QVERIFY(c.screen->link.portOpen());
    auto* watch = c.screen->findChild<AdapterWatch*>();
    QVERIFY(watch);
    c.line->hangUp();
    QVERIFY(watch->watching());
    const int reports = c.screen->reporter.reportCount();
    listed.clear();
    watch->poll();
    listed = {{QStringLiteral("/dev/ttyUSB1"), {}, {}, "A10K3J"}};
    watch->poll();
    QCOMPARE(c.screen->reporter.reportCount(), reports + 1);
    QVERIFY2(c.screen->reporter.shownText().contains(QStringLiteral("/dev/ttyUSB1")),
             qPrintable(c.screen->reporter.shownText()));
}

void TestConsoleScreen::reopenThatFails() {
    Console c(Failure(Failure::Kind::Port, QStringLiteral("设备已拔出")), {2, {}, true, {}});
    ConsoleScreen& m = *c.screen;

    QVERIFY(m.isLoaded());
    QVERIFY(!m.link.portOpen());
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(), IdleColour());
    QVERIFY(!c.host.portState().reopen);
    QCOMPARE(m.reporter.reportCount(), 1);
    // The rest of the start-up still ran.
    QCOMPARE(Control<QComboBox>(&m, ConsoleFields::MotorRowTable[0].direction)->count(), 2);
    QCOMPARE(Control<QLineEdit>(&m, "Text7")->text(), QStringLiteral("100"));
    QCOMPARE(Control<QListWidget>(&m, "List1")->count(), 25);

    // Ready for a new choice of port.
    c.line->succeedOpen();
    c.openPort(QStringLiteral("3"));
    QVERIFY(m.link.portOpen());
    QCOMPARE(Control<ColourButton>(&m, "Command1")->backColour(), BusyColour());
}

void TestConsoleScreen::slider() {
    Console c;
    ConsoleScreen& m = *c.screen;
    // triggerAction() moves the slider as the operator would. The maximum is 3000, and one single
    // step down gives 2999, so both the range and the step size are checked.
    Control<QScrollBar>(&m, "HScroll1")->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(Control<QLineEdit>(&m, "Text7")->text(), QStringLiteral("3000"));
    Control<QScrollBar>(&m, "HScroll1")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(Control<QLineEdit>(&m, "Text7")->text(), QStringLiteral("2999"));

    // One way only: typing into Text7 leaves the slider.
    Control<QLineEdit>(&m, "Text7")->clear();
    QTest::keyClicks(Control<QLineEdit>(&m, "Text7"), QStringLiteral("42"));
    QCOMPARE(Control<QLineEdit>(&m, "Text7")->text(), QStringLiteral("42"));
    // Still the 2999 from the step above, not the typed 42.
    QCOMPARE(Control<QScrollBar>(&m, "HScroll1")->value(), 2999);
}

void TestConsoleScreen::receiveLog() {
    Console c;
    ConsoleScreen& m = *c.screen;
    c.openPort(QStringLiteral("3"));

    // Each byte is logged in hex without a leading zero and followed by a blank, so 0a becomes "A
    // " and 00 becomes "0 ".
    receive(m.link, *c.line, QByteArray::fromHex("ffaa00010a0000"));
    QCOMPARE(Control<LogBox>(&m, "Text12")->text(), QStringLiteral("FF AA 0 1 A 0 0 "));

    QTest::mouseClick(Control<LogBox>(&m, "Text12"), Qt::LeftButton);
    // A click leaves one blank and not an empty text. The next frame is appended to it, which is
    // why the text expected below starts with a blank.
    QCOMPARE(Control<LogBox>(&m, "Text12")->text(), QStringLiteral(" "));

    receive(m.link, *c.line, QByteArray::fromHex("ffaa00020b0000"));
    QCOMPARE(Control<LogBox>(&m, "Text12")->text(), QStringLiteral(" FF AA 0 2 B 0 0 "));
    QCOMPARE(m.reporter.reportCount(), 0);
}

void TestConsoleScreen::lineLost() {
    Console c;
    ConsoleScreen& m = *c.screen;
    c.openPort(QStringLiteral("3"));
    // Gives the log some content, so that an unwanted entry or a clearing caused by the loss would
    // show.
    receive(m.link, *c.line, QByteArray::fromHex("ffaa00010a0000"));

    // The loss raises an event that is not a receive event: the log stays.
    c.line->hangUp();
    QCOMPARE(Control<LogBox>(&m, "Text12")->text(), QStringLiteral("FF AA 0 1 A 0 0 "));
    QVERIFY(!m.link.portOpen());
    QCOMPARE(m.reporter.reportCount(), 1);
    QVERIFY(m.reporter.isShown());
}

void TestConsoleScreen::switchButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<ScreenId>("target");
    QTest::newRow("读状态") << "Command17" << true << ScreenId::Status;
    // Both test buttons lead to the same screen; the row names keep them apart.
    QTest::newRow("输入测试") << "Srcmd" << true << ScreenId::IoTest;
    QTest::newRow("输出测试") << "Sccmd" << true << ScreenId::IoTest;
    // A switch must work without a port as well, where there is nothing to close beforehand.
    QTest::newRow("no port open") << "Command17" << false << ScreenId::Status;
}

void TestConsoleScreen::switchButtons() {
    QFETCH(QString, button);
    QFETCH(bool, portOpen);
    QFETCH(ScreenId, target);
    Console c;
    // Like the program's switcher: the leaving screen is unloaded after the switch.
    QList<bool> portOpenAtSwitch;
    c.host.onSwitch = [&](QWidget*) {
        // Noted before unload(), since the port's state afterwards would not tell whether the
        // console had closed it before asking for the switch.
        portOpenAtSwitch.append(c.screen->link.portOpen());
        c.screen->unload();
    };
    c.screen->show();
    if (portOpen)
        c.openPort(QStringLiteral("3"));
    // Qt emits this signal when the last visible window is closed, which by default ends the
    // program. Unloading the only screen shown here must not set it off.
    QSignalSpy lastWindow(qApp, &QGuiApplication::lastWindowClosed);

    QTest::mouseClick(c.control<QPushButton>(button), Qt::LeftButton);

    // The size is checked first, because the lines after it index the lists.
    QCOMPARE(c.host.targets.size(), 1);
    QCOMPARE(c.host.targets[0], target);
    QCOMPARE(c.host.leavers[0], c.screen.get());
    QVERIFY(!portOpenAtSwitch[0]);
    // Closing its own port is not a lost line, so nothing may be reported.
    QCOMPARE(c.screen->reporter.reportCount(), 0);
    // The unloaded console is gone from view and idle; the program goes on.
    QVERIFY(!c.screen->isLoaded());
    QVERIFY(!c.screen->isVisible());
    QVERIFY(!c.screen->CaseTimer.isActive());
    QCOMPARE(lastWindow.count(), 0);
}

void TestConsoleScreen::exitEndsProgramSendingNothing() {
    Console c;
    c.openPort(QStringLiteral("3"));
    c.screen->show();
    // A zero timer fires once the loop below is running. Clicking before exec() would be useless,
    // as a request to exit has no effect on a loop that has not started.
    QTimer::singleShot(0, Control<ColourButton>(c.screen, "exitcmd"), [&c] {
        QTest::mouseClick(Control<ColourButton>(c.screen, "exitcmd"), Qt::LeftButton);
    });
    // A console that failed to end the loop ends the test run instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    // 0 means that the button ended the loop; 99 would come from the guard.
    QCOMPARE(QCoreApplication::exec(), 0);
    // The port was open during the exit, so a farewell or stop command to the controller would
    // show up here.
    QCOMPARE(c.line->written(), QByteArray());
}

void TestConsoleScreen::closeBoxEndsProgram() {
    Console c;
    c.screen->show();
    // The open report is a second visible window. Closing the console has to end the program all
    // the same and not leave it running for the box.
    c.openPort(QStringLiteral("abc")); // leaves a report on screen
    QCOMPARE(c.visibleBoxes(), 1);
    // Queued for the same reason as the click in the exit test: the close has to happen inside the
    // running loop.
    QTimer::singleShot(0, c.screen.get(), [&c] { c.screen->close(); });
    QCOMPARE(RunEventLoop(), 0);
    // The close box goes through the unloading of the screen and does not merely hide the window.
    QVERIFY(!c.screen->isLoaded());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestConsoleScreen)
#include "tst_console_screen.moc"
