// A colour button looks exactly as a push button with the style sheet the panel
// used to give each one (back colour, a 2 px grey outset border that is inset
// while pressed, and a 3 px dark frame with the keyboard's focus, inset while
// pressed), in every state and colour, and it follows a new back colour; it
// reports presses and releases of the mouse.

#include "colourbutton.h"
#include "look.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Draws a plain QPushButton with this style sheet as the expected picture and a ColourButton as
// the one under test, then compares them pixel by pixel. Shown puts either button in a window of
// its own, brings it into the wanted state and grabs its image. The main test crosses button looks
// with states; the others change the back colour of a button already shown and count its mouse
// signals. Each Shown owns its window, and the window owns the button, so a button pointer is good
// only while that window lives.
QString SheetFor(const QColor& back) {
    return QStringLiteral("QPushButton { background-color: %1; border: 2px outset %2; }"
                          "QPushButton:pressed { border-style: inset; }"
                          "QPushButton:focus { border: 3px solid %3; }"
                          "QPushButton:focus:pressed { border: 3px inset %3; }")
        .arg(back.name(), Palette::Grey().name(), Palette::FocusFrame().name());
}

enum class State { Plain, Pressed, Focused, FocusedPressed, Disabled };

// A top-level window holding one button in the given state, and a field that
// has the keyboard's focus when the button has not.
struct Shown {
    // Must stay declared before field, whose initialiser already uses the window as its parent.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit(window.get());
    QPushButton* button = nullptr;

    void show(QPushButton* b, State state, const QFont& font, const QSize& size) {
        button = b;
        button->setParent(window.get());
        button->setFont(font);
        button->setGeometry(QRect(QPoint(4, 4), size));
        field->setGeometry(4, size.height() + 8, 40, 20);
        // Leaves 4 px around the contents: for a 33 px high button the field spans 41 to 61 in a
        // window 65 px high.
        window->resize(size + QSize(8, 32));
        window->show();
        window->activateWindow();
        // A widget has the keyboard's focus only in the active window, so the focus steps below
        // must wait for this.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const bool focused = state == State::Focused || state == State::FocusedPressed;
        (focused ? static_cast<QWidget*>(button) : field)->setFocus();
        QTRY_COMPARE(button->hasFocus(), focused);
        // setDown() gives the pressed look without a mouse event, so the focus stays where it was
        // put.
        if (state == State::Pressed || state == State::FocusedPressed)
            button->setDown(true);
        // Comes after the focus has settled on the field, so disabling the button moves no focus.
        if (state == State::Disabled)
            button->setEnabled(false);
    }
    // The pixels as drawn (a button that paints all of itself grabs without
    // an alpha channel).
    QImage picture() const {
        // Images of different formats never compare equal, so both kinds of button are brought to
        // one format first.
        return button->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

} // namespace

class TestColourButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void looksAsItsStyleSheetDid_data();
    void looksAsItsStyleSheetDid();
    void followsANewBackColour();
    void reportsMousePressAndRelease();
};

void TestColourButton::initTestCase() {
    ApplyPanelLook();
}

void TestColourButton::looksAsItsStyleSheetDid_data() {
    QTest::addColumn<QColor>("back");
    // The state travels as an int and is cast back to State in the test.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QSize>("size");
    const struct {
        const char* name;
        State state;
    } states[] = {{"plain", State::Plain},
                  {"pressed", State::Pressed},
                  {"focused", State::Focused},
                  {"focused pressed", State::FocusedPressed},
                  {"disabled", State::Disabled}};
    const struct {
        const char* name;
        QColor back;
        const char* caption;
        QFont font;
        QSize size;
    } buttons[] = {
        {"run", Palette::Green(), "运 行", SongFont(15.75, true), QSize(73, 33)},
        {"stop", Palette::Pink(), "停 止", SongFont(15.75, true), QSize(73, 33)},
        {"busy", BusyColour(), "确 定", SongFont(12, true), QSize(89, 31)},
        {"idle", IdleColour(), "全部停止", SongFont(15.75, true), QSize(97, 41)},
        {"odd size", Palette::Grey(), "回 零", SongFont(9), QSize(30, 15)},
    };
    // Five buttons in five states give 25 rows, with tags such as "run plain"; the tag also goes
    // into the names of the saved pictures.
    for (const auto& b : buttons)
        for (const auto& s : states)
            QTest::addRow("%s %s", b.name, s.name)
                << b.back << int(s.state) << QString::fromUtf8(b.caption) << b.font << b.size;
}

void TestColourButton::looksAsItsStyleSheetDid() {
    QFETCH(QColor, back);
    QFETCH(int, state);
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    QFETCH(QSize, size);
    Shown reference;
    auto* sheet = new QPushButton(caption);
    sheet->setStyleSheet(SheetFor(back));
    reference.show(sheet, State(state), font, size);
    const QImage expected = reference.picture();
    // Deletes the styled button too, so sheet must not be used after this. It also keeps the first
    // window from competing with the next one for activation and focus.
    reference.window.reset();

    Shown drawn;
    auto* button = new ColourButton(caption, nullptr);
    button->setBackColour(back);
    drawn.show(button, State(state), font, size);
    const QImage got = drawn.picture();
    // Saves both pictures before the check below, which would leave the test at once on a
    // mismatch.
    if (got != expected) {
        expected.save(QStringLiteral("colourbutton-%1-expected.png")
                          .arg(QString::fromLatin1(QTest::currentDataTag())));
        got.save(QStringLiteral("colourbutton-%1-got.png")
                     .arg(QString::fromLatin1(QTest::currentDataTag())));
    }
    // No tolerance: one differing pixel fails the row.
    QVERIFY(got == expected);
}

void TestColourButton::followsANewBackColour() {
    Shown reference;
    auto* sheet = new QPushButton(QStringLiteral("回 零"));
    sheet->setStyleSheet(SheetFor(BusyColour()));
    reference.show(sheet, State::Plain, SongFont(15.75, true), QSize(89, 33));
    const QImage expected = reference.picture();
    reference.window.reset();

    Shown drawn;
    auto* button = new ColourButton(QStringLiteral("回 零"), nullptr);
    button->setBackColour(IdleColour());
    drawn.show(button, State::Plain, SongFont(15.75, true), QSize(89, 33));
    const QImage idle = drawn.picture();
    // The button is already on show here; picture() renders it afresh, so the new colour is
    // compared without waiting for a paint event.
    button->setBackColour(BusyColour());
    QCOMPARE(button->backColour(), BusyColour());
    QVERIFY(drawn.picture() == expected);
    // Proves that the two colours give different pictures; otherwise the match above would say
    // nothing about the change.
    QVERIFY(idle != expected);
}

void TestColourButton::reportsMousePressAndRelease() {
    Shown shown;
    auto* button = new ColourButton(QStringLiteral("运 行"), nullptr);
    shown.show(button, State::Plain, SongFont(15.75, true), QSize(73, 33));
    QSignalSpy down(button, &ColourButton::mouseDown);
    QSignalSpy up(button, &ColourButton::mouseUp);
    QSignalSpy clicked(button, &QPushButton::clicked);
    // Both mouse buttons must be reported as down and up, hence two of each, but QPushButton makes
    // a click of the left one only, hence one. The point (20, 10) lies inside the 73 x 33 button,
    // as a click needs its release there.
    for (const Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(button, mouse, {}, QPoint(20, 10));
        QTest::mouseRelease(button, mouse, {}, QPoint(20, 10));
    }
    QCOMPARE(down.count(), 2);
    QCOMPARE(up.count(), 2);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestColourButton)
#include "tst_colourbutton.moc"
