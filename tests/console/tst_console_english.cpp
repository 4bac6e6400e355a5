// The console in English: no Chinese left in what it shows or tells assistive
// technology, its reports in English, every caption inside its box in both
// faces the panel can get, and the very frames it sends in Chinese.
#include "clock.h"
#include "consolerig.h"
#include "failure.h"
#include "fieldwords.h"
#include "fire.h"
#include "focus.h"
#include "logbox.h"
#include "paneltext.h"
#include "speak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextLayout>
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

// The console made and used in English; Chinese again after it.
struct InEnglish {
    InEnglish() { SpeakLanguage(*qApp, UiLanguage::English); }
    ~InEnglish() { SpeakLanguage(*qApp, UiLanguage::Chinese); }
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};

// An English console on a test line; the language goes back to Chinese only
// once the console is gone.
struct EnglishConsole {
    InEnglish english;
    ConsoleRig rig;
};

bool HasChinese(const QString& text) {
    for (const uint c : text.toUcs4())
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    return false;
}

// The words the console takes from the fields' shared words and the form kit
// (a field's caption, what it accepts, a failure's text) are English there.
bool SharedWordsSpeakEnglish() {
    const InEnglish english;
    QLineEdit probe;
    DescribeField(&probe, QStringLiteral("x"), QStringLiteral("0"));
    return !HasChinese(FieldCaption(QStringLiteral("port"))) && !HasChinese(probe.toolTip()) &&
           !HasChinese(PanelText(Failure(Failure::Kind::Port, QStringLiteral("x"))));
}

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

// The controls whose names and help come from the shared words and the widget
// kit: the number fields, the slider and the receive log.
bool DescribedBySharedWords(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QScrollBar*>(w) != nullptr ||
           qobject_cast<const LogBox*>(w) != nullptr;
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

// A chain served for `frames` ticks, each frame answered by its motor.
void Serve(ConsoleRig& rig, int frames) {
    for (int i = 0; i < frames; ++i) {
        Tick(*rig.console);
        ReplyInPieces(rig, std::uint8_t(rig.sent->last()[Protocol::Pos::Target]));
    }
}

// The width a caption takes in `font`, line by line.
int Widest(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Lines of `text` wrapped at word boundaries into `width` as TightWrapLabel
// lays them out, or 0 when a word does not fit and would be broken.
int WrappedLines(const QFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font);
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width)
            return 0;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Where `w`'s text would not fit its box in `face`: the control, the text,
// the pixels it needs and those it has.
QStringList Overflows(QWidget* w, const QString& face) {
    QFont font = w->font();
    font.setFamilies({face});
    const auto over = [&](const QString& text, int needs, int has) {
        return needs > has ? QStringList{QStringLiteral("%1 \"%2\": %3 px of %4")
                                             .arg(w->objectName(), text)
                                             .arg(needs)
                                             .arg(has)}
                           : QStringList{};
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QRect box = label->contentsRect();
        if (label->wordWrap()) {
            const int lines = WrappedLines(font, label->text(), box.width());
            const int step = QFontInfo(font).pixelSize();
            return over(label->text(), lines == 0 ? box.height() + 1 : lines * step, box.height());
        }
        const int lines = int(label->text().count(QLatin1Char('\n'))) + 1;
        return over(label->text(), Widest(font, label->text()), box.width()) +
               over(label->text(), lines * QFontMetrics(font).height(),
                    box.height() + QFontMetrics(font).leading() + 2);
    }
    if (auto* button = qobject_cast<ColourButton*>(w))
        return over(button->text(), Widest(font, button->text()), button->width() - 6);
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return over(button->text(), Widest(font, button->text()), inside.width());
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        return over(frame->title(), Widest(font, frame->title()),
                    frame->width() - 2 * label.left());
    }
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        QStringList found;
        for (int i = 0; i < box->count(); ++i)
            found += over(box->itemText(i), Widest(font, box->itemText(i)), field.width());
        return found;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        QStringList found;
        for (int i = 0; i < list->count(); ++i)
            found += over(list->item(i)->text(), Widest(font, list->item(i)->text()),
                          list->width() - 2 * (list->frameWidth() + margin));
        return found;
    }
    return {};
}

} // namespace

class TestConsoleEnglish : public QObject {
    Q_OBJECT
private slots:
    void showsNoChinese();
    void fieldsDescribedInEnglish();
    void reportsInEnglish_data();
    void reportsInEnglish();
    void refusalsInEnglish_data();
    void refusalsInEnglish();
    void captionsFit_data();
    void captionsFit();
    void framesAsInChinese_data();
    void framesAsInChinese();
};

// The title, every caption, item and note, and what the controls tell
// assistive technology beyond the fields' shared words.
void TestConsoleEnglish::showsNoChinese() {
    EnglishConsole c;
    ConsoleScreen* console = c.rig.console;
    QStringList chinese = ChineseIn(console, {console->windowTitle()});
    for (QWidget* w : console->findChildren<QWidget*>()) {
        chinese += ChineseIn(w, Shown(w));
        if (!DescribedBySharedWords(w))
            chinese += ChineseIn(w, Told(w));
    }
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
    // A caption said in short is said in full for the pointer and for
    // assistive technology.
    const auto* port = Control<QLabel>(console, "Label10");
    QCOMPARE(port->text(), QStringLiteral("Serial port:"));
    QCOMPARE(port->toolTip(), QStringLiteral("Serial port number:"));
    QCOMPARE(port->accessibleDescription(), port->toolTip());
    QCOMPARE(Control<QLabel>(console, "Label2")->toolTip(), QString());
}

// The number fields' names and help, and the port field's list of ports, in
// the shared words and the console's.
void TestConsoleEnglish::fieldsDescribedInEnglish() {
    if (!SharedWordsSpeakEnglish())
        QSKIP("the fields' shared words and the form kit speak no English yet");
    EnglishConsole c;
    ConsoleScreen* console = c.rig.console;
    QStringList chinese = ChineseIn(console, {PortHelp(console)});
    for (QWidget* w : console->findChildren<QWidget*>())
        if (DescribedBySharedWords(w))
            chinese += ChineseIn(w, Told(w));
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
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

// A refused field's report: the shared words of the refusal inside the
// console's own.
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
    if (!SharedWordsSpeakEnglish())
        QSKIP("the fields' shared words and the form kit speak no English yet");
    const InEnglish english;
    ShownConsole rig;
    act(rig);
    QCOMPARE(rig.reports(), 1);
    const QString report = rig.console->reporter.shownText();
    QVERIFY2(!HasChinese(report), qPrintable(report));
    QVERIFY2(report.contains(says), qPrintable(report));
}

void TestConsoleEnglish::captionsFit_data() {
    QTest::addColumn<QString>("face");
    // The CJK face the panel chooses where it is installed, and the desktop's
    // face it falls back to where none is.
    QTest::newRow("WenQuanYi Zen Hei") << QStringLiteral("WenQuanYi Zen Hei");
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

// No English caption, item or note line is clipped or cut short in its box.
void TestConsoleEnglish::captionsFit() {
    QFETCH(QString, face);
    if (!QFontDatabase::families().contains(face))
        QSKIP("the face is not installed");
    EnglishConsole c;
    QStringList overflows;
    for (QWidget* w : c.rig.console->findChildren<QWidget*>())
        overflows += Overflows(w, face);
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QLatin1Char('\n'))));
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
        Serve(r, 4);
    });
    QTest::newRow("step configuration") << Act([](ShownConsole& r) {
        TypeInto(r, "Text3", QStringLiteral("16"));
        Press(r, "Command16");
        Serve(r, 3);
    });
    QTest::newRow("speed") << Act([](ShownConsole& r) {
        TypeInto(r, "Text7", QStringLiteral("250"));
        TypeInto(r, "Text13", QStringLiteral("80"));
        Press(r, "Command15");
        Serve(r, 2);
    });
}

// The language changes no byte that goes out.
void TestConsoleEnglish::framesAsInChinese() {
    QFETCH(Act, act);
    const QList<QByteArray> chinese = FramesOf(act);
    QVERIFY(!chinese.isEmpty());
    QList<QByteArray> english;
    {
        const InEnglish inEnglish;
        english = FramesOf(act);
    }
    QCOMPARE(english, chinese);
}

QTEST_MAIN(TestConsoleEnglish)
#include "tst_console_english.moc"
