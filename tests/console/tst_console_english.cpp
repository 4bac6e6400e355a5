// The console in English: no Chinese left in what it shows or tells assistive
// technology, its reports in English, and the very frames it sends in Chinese.
// (That every English caption fits its box is tst_fit's, in both faces.)
#include "clock.h"
#include "consolerig.h"
#include "fieldwords.h"
#include "fire.h"
#include "focus.h"
#include "speaking.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QtTest>
#include <functional>

namespace {

// A shown console on a clock the test moves.
struct ShownConsole : ConsoleRig {
    ManualClock clock;
    ShownConsole() {
        console->setClock(clock);
        console->show();
    }
};

} // namespace

using Act = std::function<void(ShownConsole&)>;
Q_DECLARE_METATYPE(Act)

namespace {

// An English console on a test line; the language goes back to Chinese only
// once the console is gone.
struct EnglishConsole {
    Speaking english{UiLanguage::English};
    ConsoleRig rig;
};

// Every text a control shows: its caption, title, items or lines.
QStringList Shown(const QWidget* w) {
    QStringList texts;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        texts << button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        texts << frame->title();
    if (const auto* box = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    if (const auto* list = qobject_cast<const QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    return texts;
}

// What a control tells beyond what it shows.
QStringList Told(const QWidget* w) {
    return {w->toolTip(), w->accessibleName(), w->accessibleDescription()};
}

// The Chinese that `texts` of `w` still hold, one line per text.
QStringList ChineseIn(const QWidget* w, const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (HasChinese(text))
            found << w->objectName() + QStringLiteral(": ") + text;
    return found;
}

// The port field's help, made as the pointer enters it.
QString PortHelp(ConsoleScreen* console) {
    auto* field = Control<QLineEdit>(console, "Text2");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(field, &enter);
    return field->toolTip();
}

// The frames a console sends for `act`, in the language spoken.
QList<QByteArray> FramesOf(const Act& act) {
    ShownConsole rig;
    rig.openPort();
    rig.sent->clear();
    act(rig);
    return *rig.sent;
}

void Press(QWidget* button) {
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

void Press(ConsoleRig& rig, const char* button) {
    Press(Control<QWidget>(rig.console, button));
}

void TypeInto(QLineEdit* field, const QString& text) {
    QVERIFY(Focus(field));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void TypeInto(ConsoleRig& rig, const char* field, const QString& text) {
    TypeInto(Control<QLineEdit>(rig.console, field), text);
}

// A reply naming `motor` at byte 3, in two pieces with a pause between them.
void ReplyInPieces(ConsoleRig& rig, int motor) {
    QByteArray bytes = QByteArray::fromHex("ffaa0000000000000000");
    bytes[Protocol::Pos::Target] = char(motor);
    rig.reply(bytes.left(4));
    QTest::qWait(5);
    rig.reply(bytes.mid(4));
}

// A chain served for `frames` ticks, each frame answered by its motor (two
// frames for each of the six motors serve a whole chain of two).
void Serve(ConsoleRig& rig, int frames) {
    for (int i = 0; i < frames; ++i) {
        Tick(*rig.console);
        ReplyInPieces(rig, std::uint8_t(rig.sent->last()[Protocol::Pos::Target]));
    }
}

} // namespace

class TestConsoleEnglish : public QObject {
    Q_OBJECT
private slots:
    void showsNoChinese();
    void reportsInEnglish_data();
    void reportsInEnglish();
    void refusalsInEnglish_data();
    void refusalsInEnglish();
    void framesAsInChinese_data();
    void framesAsInChinese();
};

// The title, every caption, item and note, and what every control tells
// assistive technology and the pointer: its name, its description, its tooltip
// (the port field's list of ports too).
void TestConsoleEnglish::showsNoChinese() {
    EnglishConsole c;
    ConsoleScreen* console = c.rig.console;
    QStringList chinese = ChineseIn(console, {console->windowTitle(), PortHelp(console)});
    for (QWidget* w : console->findChildren<QWidget*>())
        chinese += ChineseIn(w, Shown(w) + Told(w));
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
    // A caption said in short is said in full for the pointer and for
    // assistive technology; one said in full has neither.
    const auto* port = Control<QLabel>(console, "Label10");
    QCOMPARE(port->text(), QStringLiteral("Serial port:"));
    QCOMPARE(port->toolTip(), QStringLiteral("Serial port number:"));
    QCOMPARE(port->accessibleDescription(), port->toolTip());
    QCOMPARE(Control<QLabel>(console, "Label2")->toolTip(), QString());
    // A motor row's field is named by its row, then its column.
    QCOMPARE(Control<QLineEdit>(console, "Text6")->accessibleName(),
             QStringLiteral("Motor 3: ") + FieldCaption(QStringLiteral("distance")));
}

// A chain's stall is reported in the console's words alone: what happened,
// where, what came instead and what to do.
void TestConsoleEnglish::reportsInEnglish_data() {
    QTest::addColumn<QByteArray>("came"); // what the line brought during the wait
    QTest::addColumn<QString>("says");
    QTest::newRow("nothing") << QByteArray()
                             << "Check that the serial cable is plugged in, that “Serial port”";
    QTest::newRow("another frame")
        << QByteArray::fromHex("ffaa0005000000000000") << "another frame came (byte 3 is 05)";
    QTest::newRow("no frame") << QByteArray::fromHex("0102030405060708")
                              << "8 bytes came that are no reply frame";
}

void TestConsoleEnglish::reportsInEnglish() {
    QFETCH(QByteArray, came);
    QFETCH(QString, says);
    EnglishConsole c;
    ConsoleRig& rig = c.rig;
    rig.openPort();
    Press(rig, "Command8");
    Tick(*rig.console);
    if (!came.isEmpty()) {
        rig.reply(came.left(1));
        QTest::qWait(5);
        rig.reply(came.mid(1));
    }
    QVERIFY(QMetaObject::invokeMethod(&rig.console->replyWait, "timeout", Qt::DirectConnection));
    QCOMPARE(rig.reports(), 1);
    const QString report = rig.console->reporter.shownText();
    QVERIFY2(!HasChinese(report), qPrintable(report));
    QVERIFY2(report.startsWith(QStringLiteral(
                 "The download of “direction and distance” is waiting for a reply at motor 1: "
                 "the direction frame went out 1 s ago")),
             qPrintable(report));
    QVERIFY2(report.contains(says), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("click “OK” below “Distance” to download again")),
             qPrintable(report));
}

// A refused field's report: the refusal's shared words inside the console's
// own.
void TestConsoleEnglish::refusalsInEnglish_data() {
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("says");
    QTest::newRow("port number") << Act([](ShownConsole& r) {
        TypeInto(r, "Text2", QStringLiteral("x"));
        Press(r, "Command1");
    }) << "\nPorts to choose from:\n";
    QTest::newRow("Esc with a refused feedback") << Act([](ShownConsole& r) {
        r.openPort();
        TypeInto(r, "Text20", QStringLiteral("300"));
        QTest::keyClick(Control<QWidget>(r.console, "Text20"), Qt::Key_Escape);
    }) << "Esc sent “Stop all” with 0 in place of the e-stop/in-position feedback command";
}

void TestConsoleEnglish::refusalsInEnglish() {
    QFETCH(Act, act);
    QFETCH(QString, says);
    const Speaking english{UiLanguage::English};
    ShownConsole rig;
    act(rig);
    QCOMPARE(rig.reports(), 1);
    const QString report = rig.console->reporter.shownText();
    QVERIFY2(!HasChinese(report), qPrintable(report));
    QVERIFY2(report.contains(says), qPrintable(report));
}

// What the operator does, as the operator does it.
void TestConsoleEnglish::framesAsInChinese_data() {
    QTest::addColumn<Act>("act");
    QTest::newRow("run, stop") << Act([](ShownConsole& r) {
        Press(r, "Command4");
        Press(r, "Command9");
    });
    QTest::newRow("home") << Act([](ShownConsole& r) {
        TypeInto(r, "YLtxt", QStringLiteral("3"));
        TypeInto(r, "YStxt", QStringLiteral("40"));
        Press(r, "HLcmd");
        r.clock.advance(100);
    });
    QTest::newRow("run all, stop all, save") << Act([](ShownConsole& r) {
        TypeInto(r, "Text19", QStringLiteral("5"));
        TypeInto(r, "Text20", QStringLiteral("1"));
        Press(r, "Stcmd");
        Press(r, "Ticmd");
        Press(r, "Command14");
    });
    QTest::newRow("stop mode, feedback") << Act([](ShownConsole& r) {
        TypeInto(r, "Text10", QStringLiteral("4"));
        TypeInto(r, "Text11", QStringLiteral("1"));
        TypeInto(r, "Text14", QStringLiteral("2"));
        Press(r, "Command13");
        Press(r, "Command18");
    });
    QTest::newRow("Esc") << Act([](ShownConsole& r) {
        QTest::keyClick(Control<QWidget>(r.console, "Text4"), Qt::Key_Escape);
    });
    // Motor 1 reverse, chosen from the list; motor 2 by the arrow key.
    QTest::newRow("directions and distances") << Act([](ShownConsole& r) {
        Control<QComboBox>(r.console, "Combo1")->setCurrentIndex(1);
        auto* motor2 = Control<QComboBox>(r.console, "Combo2");
        QVERIFY(Focus(motor2));
        QTest::keyClick(motor2, Qt::Key_Down);
        TypeInto(r, "Text5", QStringLiteral("3200"));
        Press(r, "Command8");
        Serve(r, 12);
    });
    QTest::newRow("step configuration") << Act([](ShownConsole& r) {
        TypeInto(r, "Text3", QStringLiteral("16"));
        Press(r, "Command16");
        Serve(r, 12);
    });
    QTest::newRow("speed") << Act([](ShownConsole& r) {
        TypeInto(r, "Text7", QStringLiteral("250"));
        TypeInto(r, "Text13", QStringLiteral("80"));
        Press(r, "Command15");
        Serve(r, 6);
    });
}

// The language changes no byte that goes out.
void TestConsoleEnglish::framesAsInChinese() {
    QFETCH(Act, act);
    const QList<QByteArray> chinese = FramesOf(act);
    QVERIFY(!chinese.isEmpty());
    QList<QByteArray> english;
    {
        const Speaking inEnglish{UiLanguage::English};
        english = FramesOf(act);
    }
    QCOMPARE(english, chinese);
}

QTEST_MAIN(TestConsoleEnglish)
#include "tst_console_english.moc"
