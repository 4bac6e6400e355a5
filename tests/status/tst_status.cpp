// The status screen: the three queries, reply recognition and the lamps.

#include "accessible.h"
#include "controls.h"
#include "fire.h"
#include "logbox.h"
#include "portmap.h"
#include "screenrig.h"
#include "speaking.h"
#include "statusscreen.h"
#include "testports.h"

#include <QAccessible>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The colours of the 31 lamps as one text: "i" then 13 inputs, "o" then 12
// outputs, "m" then 6 motors, each R (red) or W (white); "?" for any other colour.
QString LampText(const StatusScreen& s) {
    // Each name table runs in lamp order, so the letter at position n after the row's name is lamp
    // n. The colour must match exactly: a slightly different red gives "?" and fails the
    // comparison.
    auto row = [](QChar name, const auto& lamps) {
        QString text(name);
        for (const Lamp* lamp : lamps) {
            const QColor c = lamp->backColour();
            text += c == QColor(0xFF, 0x00, 0x00)   ? QLatin1Char('R')
                    : c == QColor(0xFF, 0xFF, 0xFF) ? QLatin1Char('W')
                                                    : QLatin1Char('?');
        }
        return text;
    };
    return row(QLatin1Char('i'), Controls<Lamp>(&s, Names::InputLamps)) + QLatin1Char(' ') +
           row(QLatin1Char('o'), Controls<Lamp>(&s, Names::OutputLamps)) + QLatin1Char(' ') +
           row(QLatin1Char('m'), Controls<Lamp>(&s, Names::MotorLamps));
}

// One W per lamp, 13, 12 and 6 of them: the state after loading, and what a read that is not
// recognised must leave behind.
const QString AllWhite = QStringLiteral("iWWWWWWWWWWWWW oWWWWWWWWWWWW mWWWWWW");

// The lamps as assistive technology reads them, in the form of LampText: R for
// a lamp checked and "ON", W for one unchecked and "OF", "?" for anything else;
// and the names that do not read "输入 n", "输出 n", "电机 n" in number order.
QString HeardLamps(const StatusScreen& s, QStringList* misnamed = nullptr) {
    auto row = [misnamed](QChar name, const QString& point, const auto& lamps) {
        QString text(name);
        int n = 0;
        for (Lamp* lamp : lamps) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(lamp);
            const QString expected = QStringLiteral("%1 %2").arg(point).arg(++n);
            if (misnamed && (!face || face->text(QAccessible::Name) != expected))
                *misnamed << expected;
            if (!face || !face->state().checkable) {
                text += QLatin1Char('?');
                continue;
            }
            const bool on = face->state().checked;
            const QString value = face->text(QAccessible::Value);
            text += on && value == QStringLiteral("ON")    ? QLatin1Char('R')
                    : !on && value == QStringLiteral("OF") ? QLatin1Char('W')
                                                           : QLatin1Char('?');
        }
        return text;
    };
    return row(QLatin1Char('i'), QStringLiteral("输入"), Controls<Lamp>(&s, Names::InputLamps)) +
           QLatin1Char(' ') +
           row(QLatin1Char('o'), QStringLiteral("输出"), Controls<Lamp>(&s, Names::OutputLamps)) +
           QLatin1Char(' ') +
           row(QLatin1Char('m'), QStringLiteral("电机"), Controls<Lamp>(&s, Names::MotorLamps));
}

// What assistive technology is told while it listens: "name:ON" or "name:OF"
// for each change of a lamp's value, "name:checked" for each change of its
// checked state.
struct Listener {
    QStringList heard;
    Listener() {
        SetAccessibleListenerForTests([this](QAccessibleEvent& event) {
            auto* lamp = qobject_cast<Lamp*>(event.object());
            if (!lamp)
                return;
            if (event.type() == QAccessible::ValueChanged)
                heard << lamp->accessibleName() + QLatin1Char(':') +
                             static_cast<QAccessibleValueChangeEvent&>(event).value().toString();
            else if (event.type() == QAccessible::StateChanged &&
                     static_cast<QAccessibleStateChangeEvent&>(event).changedStates().checked)
                heard << lamp->accessibleName() + QStringLiteral(":checked");
        });
    }
    ~Listener() { SetAccessibleListenerForTests({}); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
};

// A loaded status screen on a test line, port 1, with its own timer stopped so
// that a test ticks it by hand.
struct StatusRig : ScreenRig<StatusScreen> {
    StatusRig() : ScreenRig() {
        host.keepPortState({1, {}, false, {}});
        screen->load();
        screen->stopTicks();
    }
    void tick() { Tick(*screen); }
    QString lamps() const { return LampText(*screen); }
};

} // namespace

class TestStatus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void loadOpensPortWithAllLampsWhite();
    void lampsAreRoundUnderTheirNumbers();
    void lampPaintsFilledCircle();
    void readsThenTicks_data();
    void readsThenTicks();
    void lampsAsAssistiveTechnologyReadsThem();
    void recognitionPaintsNothing();
    void laterReplyBeforeTickWins();
    void noPressNoChange();
    void queriesGoOutThroughThisScreensPort_data();
    void queriesGoOutThroughThisScreensPort();
    void queryWithPortClosedIsReported();
    void longReadIsHandledWhole();
    void returnClosesPortBeforeSwitching();

    // The English panel.
    void englishScreenHasNoChinese();
    void shortCaptionsCarryTheirLongForm_data();
    void shortCaptionsCarryTheirLongForm();
    void englishFramesAndLampsAreTheChineseOnes();
    void englishReportHasNoChinese();
};

void TestStatus::initTestCase() {
    ProgramPorts().bind(1, QStringLiteral("/dev/test-status"));
}

void TestStatus::loadOpensPortWithAllLampsWhite() {
    StatusRig rig;
    StatusScreen& s = *rig.screen;
    QVERIFY(s.isLoaded());
    QVERIFY(s.link.portOpen());
    QCOMPARE(rig.line->lastDevice(), QStringLiteral("/dev/test-status"));
    QCOMPARE(s.link.rThreshold(), 7);
    QVERIFY(rig.host.portState().reopen);
    QCOMPARE(s.StatusKind, std::int16_t(0));
    QCOMPARE(rig.lamps(), AllWhite);
    QVERIFY(s.receiveLog.text().isEmpty());
    QCOMPARE(s.CaseTimer.interval(), 50);
    QCOMPARE(s.reporter.reportCount(), 0);
}

// Each lamp is a circle of 495 twips (33 px) standing below its number label;
// labels show 1..N in number order. A mistake in the layout tables shows here.
void TestStatus::lampsAreRoundUnderTheirNumbers() {
    StatusRig rig;
    StatusScreen& s = *rig.screen;
    // QCOMPARE and QVERIFY return from the function they stand in, here the lambda, so a failure
    // in one row of lamps still lets the other rows be checked.
    auto check = [](const auto& lamps, const auto& labels) {
        for (std::size_t i = 0; i < lamps.size(); ++i) {
            const QRect lamp = lamps[i]->geometry();
            const QRect label = labels[i]->geometry();
            QCOMPARE(lamp.size(), QSize(33, 33));
            QCOMPARE(labels[i]->text(), QString::number(i + 1));
            // QRect::bottom() is the last pixel row inside the rectangle, so label and lamp may
            // touch but not overlap.
            QVERIFY2(label.bottom() < lamp.top(), qPrintable(QString::number(i + 1)));
            // The label stands over the lamp, not over its neighbour.
            QVERIFY2(std::abs(label.center().x() - lamp.center().x()) < 20,
                     qPrintable(QString::number(i + 1)));
            // Lamp 1 has no left neighbour. From lamp 2 on, each must start to the right of the
            // one before, which ties number order to left-to-right order.
            if (i > 0)
                QVERIFY(lamps[i - 1]->geometry().right() < lamp.left());
        }
    };
    check(Controls<Lamp>(&s, Names::InputLamps), Controls<QLabel>(&s, Names::InputLabels));
    check(Controls<Lamp>(&s, Names::OutputLamps), Controls<QLabel>(&s, Names::OutputLabels));
    check(Controls<Lamp>(&s, Names::MotorLamps), Controls<QLabel>(&s, Names::MotorLabels));
    // Pins the ends of the name tables, because the shape numbers do not follow the lamp numbers:
    // inputs 1 to 12 run from Shape12 down to Shape1, input 13 is Shape25, and motors 1 to 6 run
    // from Shape31 down to Shape26.
    QCOMPARE(Controls<Lamp>(&s, Names::InputLamps).front(), Control<Lamp>(&s, "Shape12"));
    QCOMPARE(Controls<Lamp>(&s, Names::InputLamps).back(), Control<Lamp>(&s, "Shape25"));
    QCOMPARE(Controls<Lamp>(&s, Names::OutputLamps).front(), Control<Lamp>(&s, "Shape13"));
    QCOMPARE(Controls<Lamp>(&s, Names::MotorLamps).front(), Control<Lamp>(&s, "Shape31"));
    QCOMPARE(Controls<Lamp>(&s, Names::MotorLamps).back(), Control<Lamp>(&s, "Shape26"));
}

// The lamp is a filled circle, not a square: its centre takes the colour, its
// corners do not, and its rim is dark.
void TestStatus::lampPaintsFilledCircle() {
    Lamp lamp;
    lamp.resize(33, 33);
    lamp.setBackColour(QColor(0xFF, 0x00, 0x00));
    const QImage image = lamp.grab().toImage();
    QCOMPARE(image.pixelColor(16, 16), QColor(0xFF, 0x00, 0x00));
    // Twelve pixels above the centre and still red, so the colour fills the circle rather than
    // just marking its middle.
    QCOMPARE(image.pixelColor(16, 4), QColor(0xFF, 0x00, 0x00));
    // These points lie 15 pixels from the centre both ways, about 21 in a straight line, which is
    // outside a circle of radius 16.5.
    for (const QPoint corner : {QPoint(1, 1), QPoint(31, 1), QPoint(1, 31), QPoint(31, 31)})
        QVERIFY(image.pixelColor(corner) != QColor(0xFF, 0x00, 0x00));
    // Just a limit on lightness is tested, so the rim may be any dark shade.
    const QColor rim = image.pixelColor(16, 0);
    QVERIFY2(rim.lightness() < 128, qPrintable(rim.name()));
}

// Reads on a freshly loaded screen, each followed by one tick: the colours of all
// lamps. The receive threshold is lowered to 1 so that short reads reach the
// screen too (with the usual 7 they never raise a receive event).
void TestStatus::readsThenTicks_data() {
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QString>("lamps");

    QTest::newRow("inputs 1 and 9..13")
        << QByteArrayList{Hex("ffaa00a5001f01000000")} << "iRWWWWWWWRRRRR oWWWWWWWWWWWW mWWWWWW";
    QTest::newRow("inputs: high bits without lamp")
        << QByteArrayList{Hex("ffaa00a500e080000000")} << "iWWWWWWWRWWWWW oWWWWWWWWWWWW mWWWWWW";
    QTest::newRow("outputs: F0/00 all white")
        << QByteArrayList{Hex("ffaa00b500f000000000")} << AllWhite;
    QTest::newRow("outputs 1, 8, 9, 12")
        << QByteArrayList{Hex("ffaa00b5000981000000")} << "iWWWWWWWWWWWWW oRWWWWWWRRWWR mWWWWWW";
    QTest::newRow("motors 10/01/00")
        << QByteArrayList{Hex("ffaa00c5100100000000")} << "iWWWWWWWWWWWWW oWWWWWWWWWWWW mWRRWRR";
    QTest::newRow("motors 11/11/11 all white")
        << QByteArrayList{Hex("ffaa00c5111111000000")} << AllWhite;
    QTest::newRow("motors 00/00/00 all red")
        << QByteArrayList{Hex("ffaa00c5000000000000")} << "iWWWWWWWWWWWWW oWWWWWWWWWWWW mRRRRRR";
    QTest::newRow("motors: bits without lamp")
        << QByteArrayList{Hex("ffaa00c5eeeeee000000")} << "iWWWWWWWWWWWWW oWWWWWWWWWWWW mRRRRRR";
    QTest::newRow("resync: 05 dropped, 03 twice")
        << QByteArrayList{Hex("05ffaa00a50003")} << "iRRWWWWWWRRWWW oWWWWWWWWWWWW mWWWWWW";
    QTest::newRow("resync used, then byte 0 not FF")
        << QByteArrayList{Hex("05ffaa00a5001f01"), Hex("05aa00a5000000000000"),
                          Hex("05ffaa00c5000000000000")}
        << "iRWWWWWWWRRRRR oWWWWWWWWWWWW mWWWWWW";
    QTest::newRow("six bytes") << QByteArrayList{Hex("ffaa00a5001f")} << AllWhite;
    QTest::newRow("motors: six bytes, no motors 5 and 6")
        << QByteArrayList{Hex("ffaa00c50000")} << AllWhite;
    QTest::newRow("two replies: only the first")
        << QByteArrayList{Hex("ffaa00a5000001000000ffaa00b5000fff000000")}
        << "iRWWWWWWWWWWWW oWWWWWWWWWWWW mWWWWWW";
    QTest::newRow("byte 0 not FF") << QByteArrayList{Hex("feaa00a5001f01000000")} << AllWhite;
    QTest::newRow("byte 1 not AA") << QByteArrayList{Hex("ffab00a5001f01000000")} << AllWhite;
    QTest::newRow("unknown kind") << QByteArrayList{Hex("ffaa00a6001f01000000")} << AllWhite;
    QTest::newRow("kind in byte 2 only") << QByteArrayList{Hex("ffaaa500001f01000000")} << AllWhite;
    QTest::newRow("checksum not verified")
        << QByteArrayList{Hex("ffaa77a5000001999999")} << "iRWWWWWWWWWWWW oWWWWWWWWWWWW mWWWWWW";
    QTest::newRow("rows keep their colours")
        << QByteArrayList{Hex("ffaa00c5000000000000"), Hex("ffaa00b5000fff000000"),
                          Hex("ffaa00a5001f01000000")}
        << "iRWWWWWWWRRRRR oRRRRRRRRRRRR mRRRRRR";
}

// The ticks are on but ticked by hand (no event loop runs): a tick is on its
// way only while a recognised reply waits to be painted.
void TestStatus::readsThenTicks() {
    QFETCH(QByteArrayList, reads);
    QFETCH(QString, lamps);
    StatusRig rig;
    rig.screen->startTicks();
    rig.screen->link.setRThreshold(1);
    for (const QByteArray& read : reads) {
        QVERIFY(!rig.screen->tickPending());
        rig.reply(read);
        // Holds for both outcomes: a recognised reply schedules a tick, and a rejected read
        // schedules none.
        QCOMPARE(rig.screen->tickPending(), rig.screen->StatusKind != StatusScreen::NoRow);
        rig.tick();
        QCOMPARE(rig.screen->StatusKind, std::int16_t(0));
    }
    QVERIFY(!rig.screen->tickPending());
    QCOMPARE(rig.lamps(), lamps);
}

// Named by point and number, unlit before any read; a read and its tick light
// the lamps the screen paints red, and each change is told once: the value and
// the checked state. A read that changes nothing tells nothing.
void TestStatus::lampsAsAssistiveTechnologyReadsThem() {
    StatusRig rig;
    Listener listener;
    QStringList misnamed;
    QCOMPARE(HeardLamps(*rig.screen, &misnamed), AllWhite);
    QCOMPARE(misnamed, QStringList());

    rig.reply(Hex("ffaa00a5001f01000000"));
    QVERIFY(listener.heard.isEmpty()); // recognised, not yet painted
    rig.tick();
    QCOMPARE(HeardLamps(*rig.screen), rig.lamps());
    QCOMPARE(HeardLamps(*rig.screen), QStringLiteral("iRWWWWWWWRRRRR oWWWWWWWWWWWW mWWWWWW"));
    QStringList told;
    for (const int input : {1, 9, 10, 11, 12, 13})
        told << QStringLiteral("输入 %1:checked").arg(input)
             << QStringLiteral("输入 %1:ON").arg(input);
    QCOMPARE(listener.heard, told);
    // The reply is in the log's text, its newest bytes last.
    QAccessibleInterface* log =
        QAccessible::queryAccessibleInterface(Control<LogBox>(rig.screen, "Text1"));
    QVERIFY(log && log->textInterface());
    const int count = log->textInterface()->characterCount();
    QCOMPARE(log->textInterface()->text(0, count), rig.screen->receiveLog.text());
    QVERIFY(log->textInterface()->text(0, count).endsWith(QStringLiteral("1F 1 0 0 0 ")));

    // The motor row lights where its bit is clear; the same inputs again tell nothing.
    listener.heard.clear();
    rig.reply(Hex("ffaa00c5101111000000"));
    rig.tick();
    rig.reply(Hex("ffaa00a5001f01000000"));
    rig.tick();
    QCOMPARE(HeardLamps(*rig.screen), QStringLiteral("iRWWWWWWWRRRRR oWWWWWWWWWWWW mWRWWWW"));
    QCOMPARE(listener.heard, (QStringList{"电机 2:checked", "电机 2:ON"}));

    // A lamp that goes out is told as well.
    listener.heard.clear();
    rig.reply(Hex("ffaa00a5001e01000000"));
    rig.tick();
    QCOMPARE(listener.heard, (QStringList{"输入 9:checked", "输入 9:OF"}));
    QCOMPARE(HeardLamps(*rig.screen), rig.lamps());
}

void TestStatus::recognitionPaintsNothing() {
    StatusRig rig;
    rig.reply(Hex("ffaa00c5000000000000"));
    // Receiving just records which row is due, 3 for motors; the tick does the painting and sets
    // the kind back to 0.
    QCOMPARE(rig.screen->StatusKind, std::int16_t(3));
    QCOMPARE(rig.lamps(), AllWhite);
    rig.tick();
    QCOMPARE(rig.lamps(), QStringLiteral("iWWWWWWWWWWWWW oWWWWWWWWWWWW mRRRRRR"));
}

void TestStatus::laterReplyBeforeTickWins() {
    StatusRig rig;
    rig.reply(Hex("ffaa00a5001f01000000"));
    // One row at most can be due, so this reply replaces the input reply before it was painted.
    // The second tick below shows that the first was not queued.
    rig.reply(Hex("ffaa00b5000fff000000"));
    rig.tick();
    QCOMPARE(rig.lamps(), QStringLiteral("iWWWWWWWWWWWWW oRRRRRRRRRRRR mWWWWWW"));
    rig.tick();
    QCOMPARE(rig.lamps(), QStringLiteral("iWWWWWWWWWWWWW oRRRRRRRRRRRR mWWWWWW"));
}

void TestStatus::noPressNoChange() {
    StatusRig rig;
    for (int i = 0; i < 5; ++i)
        rig.tick();
    QCOMPARE(rig.lamps(), AllWhite);
    // Ticks alone send no query.
    QVERIFY(rig.line->writes().isEmpty());
    // The screen's own timer paints a reply.
    rig.screen->startTicks();
    // Here the event loop runs inside QTRY_COMPARE, so the real 50 ms timer fires; 5000 ms is just
    // the upper limit.
    rig.reply(Hex("ffaa00a5001f01000000"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.lamps(), QStringLiteral("iRWWWWWWWRRRRR oWWWWWWWWWWWW mWWWWWW"),
                              5000);
}

void TestStatus::queriesGoOutThroughThisScreensPort_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("frame");
    // The last byte is the low byte of the sum of the others: FF + AA + A5 = 24E gives 4E. The
    // other two kinds are 10 and 20 higher, giving 5E and 6E.
    QTest::newRow("读输入状态") << 2 << Hex("ffaa00a500000000004e");
    QTest::newRow("读输出状态") << 3 << Hex("ffaa00b500000000005e");
    QTest::newRow("读电机状态") << 4 << Hex("ffaa00c500000000006e");
}

void TestStatus::queriesGoOutThroughThisScreensPort() {
    QFETCH(int, button);
    QFETCH(QByteArray, frame);
    StatusRig rig;
    StatusScreen& s = *rig.screen;
    // Indexed by the number in the button's name, so entries 0 and 1 are fillers; Command1 is the
    // return button, which sends no query.
    ColourButton* buttons[] = {nullptr, nullptr, Control<ColourButton>(&s, "Command2"),
                               Control<ColourButton>(&s, "Command3"),
                               Control<ColourButton>(&s, "Command4")};
    const QColor colour = buttons[button]->backColour();

    // Every press sends, also while an earlier query is unanswered.
    QTest::mouseClick(buttons[button], Qt::LeftButton);
    QTest::mouseClick(buttons[button], Qt::LeftButton);
    QCOMPARE(rig.line->writes(), (QList<QByteArray>{frame, frame}));
    QCOMPARE(buttons[button]->backColour(), colour);
    QCOMPARE(colour, QColor(0x80, 0x80, 0xFF));
    // Sending a query marks no row as due; that takes a reply.
    QCOMPARE(s.StatusKind, std::int16_t(0));
}

void TestStatus::queryWithPortClosedIsReported() {
    ScreenRig<StatusScreen> rig; // no port chosen on the console yet
    FakeLine* line = rig.line;
    StatusScreen& s = *rig.screen;
    s.load();
    QVERIFY(!s.link.portOpen());
    QVERIFY(!rig.host.portState().reopen);
    QCOMPARE(s.reporter.reportCount(), 1);

    Fire(s, &StatusScreen::inputQueryButtonClicked);
    QCOMPARE(s.reporter.reportCount(), 2);
    QVERIFY(line->writes().isEmpty());
    QCOMPARE(LampText(s), AllWhite);
}

void TestStatus::longReadIsHandledWhole() {
    StatusRig rig;
    QByteArray read = Hex("ffaa00a5001f01000000");
    // Pads the 10-byte reply with 290 bytes to 300. The filler equals the input kind byte, yet
    // must not be taken for further replies.
    read += QByteArray(300 - read.size(), char(0xA5));
    rig.reply(read);
    rig.tick();
    QCOMPARE(rig.lamps(), QStringLiteral("iRWWWWWWWRRRRR oWWWWWWWWWWWW mWWWWWW"));
    QCOMPARE(rig.screen->lastRead.size(), 300);
    // The log puts one space with each byte, so the spaces count the bytes logged.
    QCOMPARE(rig.screen->receiveLog.text().count(QLatin1Char(' ')), 300);
}

void TestStatus::returnClosesPortBeforeSwitching() {
    StatusRig rig;
    // Starts as true so that the test also fails if the switch never happens.
    bool openAtSwitch = true;
    rig.host.onSwitch = [&](QWidget*) { openAtSwitch = rig.screen->link.portOpen(); };
    QTest::mouseClick(Control<ColourButton>(rig.screen, "Command1"), Qt::LeftButton);
    QCOMPARE(rig.host.targets, QList<ScreenId>{ScreenId::Console});
    QVERIFY(!openAtSwitch);
}

// Every title, caption, tooltip and name of the English screen is English;
// the lamps are named by their point and number in order, each its own name.
void TestStatus::englishScreenHasNoChinese() {
    Speaking english(UiLanguage::English);
    StatusRig rig;
    const QStringList texts = WindowTexts(rig.screen.get());
    const QString chinese = ChineseIn(texts);
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese));
    QVERIFY2(texts.size() > 70, qPrintable(texts.join(QLatin1Char('\n'))));

    QSet<QString> names;
    auto check = [&names](const auto& lamps) {
        int n = 0;
        for (const Lamp* lamp : lamps) {
            const QString name = lamp->accessibleName();
            QVERIFY2(name.endsWith(QLatin1Char(' ') + QString::number(++n)), qPrintable(name));
            names.insert(name);
        }
    };
    check(Controls<Lamp>(rig.screen, Names::InputLamps));
    check(Controls<Lamp>(rig.screen, Names::OutputLamps));
    check(Controls<Lamp>(rig.screen, Names::MotorLamps));
    QCOMPARE(names.size(), 13 + 12 + 6);
}

// The query buttons and the row headings hold their English only worded
// short: the long form is their tooltip and description. The Chinese ones,
// and a caption that needs no shortening ("Back"), get neither, as before.
void TestStatus::shortCaptionsCarryTheirLongForm_data() {
    LanguageRows();
}

void TestStatus::shortCaptionsCarryTheirLongForm() {
    QFETCH(UiLanguage, language);
    Speaking speaking(language);
    StatusRig rig;
    const auto captionOf = [](const QWidget* w) {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        return button ? button->text() : qobject_cast<const QLabel*>(w)->text();
    };
    for (const char* name : {"Command2", "Command3", "Command4", "Label32", "Label33", "Label34"}) {
        const QWidget* control = Control<QWidget>(rig.screen, name);
        QCOMPARE(control->accessibleDescription(), control->toolTip());
        if (language == UiLanguage::Chinese)
            QVERIFY2(control->toolTip().isEmpty(), name);
        else
            QVERIFY2(
                control->toolTip().size() > captionOf(control).size(),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), control->toolTip())));
    }
    QVERIFY(Control<QWidget>(rig.screen, "Command1")->toolTip().isEmpty());
    // The three long forms are three texts.
    const QSet<QString> queries{Control<QWidget>(rig.screen, "Command2")->toolTip(),
                                Control<QWidget>(rig.screen, "Command3")->toolTip(),
                                Control<QWidget>(rig.screen, "Command4")->toolTip()};
    QCOMPARE(queries.size(), language == UiLanguage::Chinese ? 1 : 3);
}

// The operator queries the English screen: the frames are the ones the
// Chinese screen sends, byte for byte, and the replies, coming in pieces,
// light the lamps as they do there.
void TestStatus::englishFramesAndLampsAreTheChineseOnes() {
    Speaking english(UiLanguage::English);
    StatusRig rig;
    StatusScreen& s = *rig.screen;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.stopTicks();
    for (const char* name : {"Command2", "Command3", "Command4"}) {
        auto* button = Control<ColourButton>(&s, name);
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }
    QCOMPARE(rig.line->writes(),
             (QList<QByteArray>{Hex("ffaa00a500000000004e"), Hex("ffaa00b500000000005e"),
                                Hex("ffaa00c500000000006e")}));

    for (const char* reply :
         {"ffaa00a5001f01000000", "ffaa00b5000981000000", "ffaa00c5100100000000"}) {
        const QByteArray bytes = Hex(reply);
        rig.line->arrive(bytes.left(3));
        QTest::qWait(1);
        rig.line->arrive(bytes.mid(3));
        rig.tick();
    }
    QCOMPARE(rig.lamps(), QStringLiteral("iRWWWWWWWRRRRR oRWWWWWWRRWWR mWRRWRR"));
    QCOMPARE(HeardLamps(s), rig.lamps());
}

// A query with the port closed, on the English screen: the report and its box
// are English.
void TestStatus::englishReportHasNoChinese() {
    Speaking english(UiLanguage::English);
    ScreenRig<StatusScreen> rig; // no port chosen on the console yet
    rig.screen->load();
    auto* button = Control<ColourButton>(rig.screen, "Command2");
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(rig.screen->reporter.reportCount(), 2);
    QVERIFY(rig.line->writes().isEmpty());
    const QString report = rig.screen->reporter.shownText();
    QVERIFY2(!HasChinese(report), qPrintable(report));
    const auto* box = rig.screen->findChild<QMessageBox*>();
    QVERIFY(box);
    const QString chinese = ChineseIn(WindowTexts(box));
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese));
}

// The tests click and grab widgets, so they need the full application object that this macro
// creates.
QTEST_MAIN(TestStatus)
#include "tst_status.moc"
