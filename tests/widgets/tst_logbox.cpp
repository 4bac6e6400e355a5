// The receive log's box as the operator reads it: it follows the newest bytes,
// the wheel scrolls back through the whole log and holds the view while bytes
// come in, scrolling to the end follows again; the right button's menu and
// Ctrl+C copy the whole log; only the left button's click clears.

#include "accessible.h"
#include "logbox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// A box the size of the console's log, over a text that grows as replies come in.
struct Rig {
    QString text;
    LogBox box{nullptr};
    int replies = 0;

    Rig() {
        box.resize(160, 120);
        box.setSource(&text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    }
    // One reply whose fifth byte counts the replies, so each is told apart.
    void reply() {
        text += QStringLiteral("FF AA 0 1 A %1 0 0 0 B4 ").arg(replies++, 4, 16, QLatin1Char('0'));
        box.sourceChanged();
    }
    void replies_(int n) {
        for (int i = 0; i < n; ++i)
            reply();
    }
    void wheel(int notches) { // positive: away from the operator, back in the log
        const QPointF at(20, 20);
        QWheelEvent event(at, box.mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &event);
    }
    QString shown() const { return box.shownLines().join(QString()); }
    QString newest() const {
        return QStringLiteral("%1").arg(replies - 1, 4, 16, QLatin1Char('0'));
    }
};

} // namespace

class TestLogBox : public QObject {
    Q_OBJECT
private slots:
    void followsTheNewestBytes();
    void wheelScrollsBackAndHoldsTheView();
    void wheelReachesTheOldestByte();
    void scrolledToTheEndFollowsAgain();
    void clearedWhileScrolledBackFollows();
    void clearedAndRefilledWithinOneFrameShowsOnlyTheNewBytes();
    void firstChangeIsPaintedAtOnceAndMergedOnesLater();
    void windowShowsWhatAWholePaintDraws_data();
    void windowShowsWhatAWholePaintDraws();
    void trimmedKeepsTheTextOnView();
    void shortLogDoesNotScroll();
    void rightButtonOpensMenuAndDoesNotClear();
    void ctrlCCopiesWholeLogWhenFocused();
    void assistiveTechnologyReadsTheWholeLog();
};

void TestLogBox::followsTheNewestBytes() {
    Rig rig;
    rig.replies_(200);
    QVERIFY(rig.box.isFollowing());
    QVERIFY2(rig.shown().contains(rig.newest() + " 0 0 0 B4 "), qPrintable(rig.shown()));
    QVERIFY(!rig.shown().contains(QStringLiteral(" 0000 ")));
}

void TestLogBox::wheelScrollsBackAndHoldsTheView() {
    Rig rig;
    rig.replies_(200);
    const qsizetype followed = rig.box.firstShown();
    rig.wheel(2);
    QVERIFY(!rig.box.isFollowing());
    QVERIFY(rig.box.firstShown() < followed);
    const QStringList view = rig.box.shownLines();
    QCOMPARE(view.size(), rig.box.shownLines().size());

    // New bytes do not pull the view down.
    rig.replies_(50);
    QCOMPARE(rig.box.shownLines(), view);
    QVERIFY(!rig.shown().contains(rig.newest()));

    // Each notch moves three lines.
    const qsizetype before = rig.box.firstShown();
    rig.wheel(1);
    const QStringList further = rig.box.shownLines();
    QVERIFY(rig.box.firstShown() < before);
    QCOMPARE(further.mid(LogBox::LinesPerWheelStep),
             view.mid(0, view.size() - LogBox::LinesPerWheelStep));
}

void TestLogBox::wheelReachesTheOldestByte() {
    Rig rig;
    rig.replies_(3000); // far more than one layout of the box holds
    for (int i = 0; i < 3000 && rig.box.firstShown() > 0; ++i)
        rig.wheel(5);
    QCOMPARE(rig.box.firstShown(), qsizetype(0));
    QVERIFY2(rig.shown().startsWith(QStringLiteral("FF AA 0 1 A 0000 ")), qPrintable(rig.shown()));
    rig.wheel(3); // no further back than the oldest byte
    QCOMPARE(rig.box.firstShown(), qsizetype(0));
}

void TestLogBox::scrolledToTheEndFollowsAgain() {
    Rig rig;
    rig.replies_(200);
    rig.wheel(4);
    QVERIFY(!rig.box.isFollowing());
    rig.replies_(5);
    for (int i = 0; i < 200 && !rig.box.isFollowing(); ++i)
        rig.wheel(-1);
    QVERIFY(rig.box.isFollowing());
    rig.reply();
    QVERIFY2(rig.shown().contains(rig.newest() + " 0 0 0 B4 "), qPrintable(rig.shown()));
}

void TestLogBox::clearedWhileScrolledBackFollows() {
    Rig rig;
    rig.replies_(200);
    rig.wheel(3);
    rig.text = QStringLiteral(" ");
    rig.box.sourceChanged();
    QVERIFY(rig.box.isFollowing());
    rig.reply();
    QVERIFY(rig.shown().contains(rig.newest()));
}

void TestLogBox::clearedAndRefilledWithinOneFrameShowsOnlyTheNewBytes() {
    Rig rig;
    rig.replies_(200);
    QVERIFY(rig.shown().contains(rig.newest())); // on view, as after a paint
    // Cleared, then more bytes than it held before, with no paint in between.
    const qsizetype held = rig.text.size();
    rig.text = QStringLiteral(" ");
    rig.box.sourceChanged();
    const QString refill = QStringLiteral("0 1 2 3 4 5 6 7 8 9 ").repeated(int(held / 20) + 10);
    for (const QString& piece : {refill.left(17), refill.mid(17, 300), refill.mid(317)}) {
        rig.text += piece;
        rig.box.sourceChanged();
    }
    // Laid out as a box that got the new text at once would lay it out.
    QString same = rig.text;
    LogBox fresh{nullptr};
    fresh.resize(rig.box.size());
    fresh.setSource(&same);
    QVERIFY(rig.box.isFollowing());
    QCOMPARE(rig.box.shownLines(), fresh.shownLines());
    QVERIFY(!rig.shown().contains(QStringLiteral("FF AA")));
    for (int i = 0; i < 1000 && rig.box.firstShown() > 0; ++i)
        rig.wheel(5);
    fresh.scrollLines(1000000);
    QCOMPARE(rig.box.shownLines(), fresh.shownLines());
}

// Counts the paints of the box.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void TestLogBox::firstChangeIsPaintedAtOnceAndMergedOnesLater() {
    Rig rig;
    PaintCount count;
    rig.box.installEventFilter(&count);
    QCoreApplication::processEvents();
    const int quiet = count.paints;
    // A reply after a quiet spell is painted by the next pass of the event loop.
    rig.reply();
    QCoreApplication::processEvents();
    QVERIFY(count.paints > quiet);
    // Replies in quick succession are all shown, at the latest when the frame ends.
    const int first = count.paints;
    rig.replies_(30);
    QTRY_VERIFY(count.paints > first);
    QVERIFY2(rig.shown().contains(rig.newest() + " 0 0 0 B4 "), qPrintable(rig.shown()));
}

namespace {

// The box's window after the paints a busy line causes, each of only a part of
// the box; it must look as one paint of the whole box does.
QImage OnWindow(const LogBox& box) {
    return box.screen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
QImage WholePaint(LogBox& box) {
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

enum class Then { Follow, ScrollBack, ScrollBackWhileBusy, ScrollBackAndOn, Clear, Trim, Focus };

} // namespace

Q_DECLARE_METATYPE(Then)

void TestLogBox::windowShowsWhatAWholePaintDraws_data() {
    QTest::addColumn<Then>("then");
    QTest::newRow("following") << Then::Follow;
    QTest::newRow("scrolled back") << Then::ScrollBack;
    QTest::newRow("scrolled back, more bytes") << Then::ScrollBackWhileBusy;
    QTest::newRow("scrolled back, more bytes, scrolled to the end") << Then::ScrollBackAndOn;
    QTest::newRow("cleared") << Then::Clear;
    QTest::newRow("oldest bytes dropped") << Then::Trim;
    QTest::newRow("focused") << Then::Focus;
}

void TestLogBox::windowShowsWhatAWholePaintDraws() {
    QFETCH(Then, then);
    Rig rig;
    // Replies in pieces, with passes of the event loop between them, so some are
    // painted at once and others merged into the next frame.
    auto feed = [&rig](int count) {
        for (int i = 0; i < count; ++i) {
            rig.reply();
            QCoreApplication::processEvents();
            if (i % 7 == 0)
                QTest::qWait(LogBox::FrameIntervalMs / 2);
        }
    };
    feed(40);
    QTRY_COMPARE(OnWindow(rig.box), WholePaint(rig.box)); // quiet again, all shown
    switch (then) {
    case Then::Follow:
        break;
    case Then::ScrollBack:
        rig.wheel(2);
        break;
    case Then::ScrollBackWhileBusy:
        rig.wheel(2);
        feed(5);
        break;
    case Then::ScrollBackAndOn:
        rig.wheel(2);
        feed(5);
        rig.wheel(-5);
        feed(3);
        break;
    case Then::Clear:
        rig.text = QStringLiteral(" ");
        rig.box.sourceChanged();
        feed(1);
        break;
    case Then::Trim: {
        const qsizetype drop = rig.text.indexOf(QStringLiteral("FF AA 0 1 A 0014 "));
        rig.text.remove(0, drop);
        rig.box.sourceTrimmed(drop);
        rig.box.sourceChanged();
        feed(2);
        break;
    }
    case Then::Focus:
        rig.box.setFocus(Qt::TabFocusReason);
        feed(6);
        break;
    }
    QTRY_COMPARE(OnWindow(rig.box), WholePaint(rig.box));
}

void TestLogBox::trimmedKeepsTheTextOnView() {
    Rig rig;
    rig.replies_(400);
    rig.wheel(20);
    const QStringList view = rig.box.shownLines();
    // The oldest replies are dropped, as the log does past its limit.
    const qsizetype drop = rig.text.indexOf(QStringLiteral("FF AA 0 1 A 0064 "));
    rig.text.remove(0, drop);
    rig.box.sourceTrimmed(drop);
    rig.box.sourceChanged();
    QCOMPARE(rig.box.shownLines(), view);
}

void TestLogBox::shortLogDoesNotScroll() {
    Rig rig;
    rig.replies_(1);
    rig.wheel(3);
    QVERIFY(rig.box.isFollowing());
    QCOMPARE(rig.box.firstShown(), qsizetype(0));
}

void TestLogBox::rightButtonOpensMenuAndDoesNotClear() {
    Rig rig;
    rig.replies_(20);
    QSignalSpy clicks(&rig.box, &LogBox::clicked);
    QTest::mousePress(&rig.box, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    QTest::mouseRelease(&rig.box, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(clicks.count(), 0);
    auto* menu = rig.box.findChild<QMenu*>(QStringLiteral("logMenu"));
    if (!menu) { // the platform opens context menus on another event
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30),
                                rig.box.mapToGlobal(QPoint(30, 30)));
        QApplication::sendEvent(&rig.box, &event);
        menu = rig.box.findChild<QMenu*>(QStringLiteral("logMenu"));
    }
    QVERIFY(menu);
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("复制全部"), QStringLiteral("清除")}));

    QGuiApplication::clipboard()->clear();
    menu->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), rig.text);
    QCOMPARE(clicks.count(), 0);
    menu->actions().at(1)->trigger();
    QCOMPARE(clicks.count(), 1); // the screen clears the log as for a click

    // The left button's click is the one that clears.
    QTest::mousePress(&rig.box, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QTest::mouseRelease(&rig.box, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(clicks.count(), 2);
}

void TestLogBox::ctrlCCopiesWholeLogWhenFocused() {
    Rig rig;
    rig.replies_(500); // much more than is on view
    QGuiApplication::clipboard()->clear();
    rig.box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&rig.box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), rig.text);
    QVERIFY(rig.text.size() > 10000);
}

// A screen reader reads the log as text: all of it, the newest bytes last and
// the reading point after them, also once the oldest were dropped; it is told
// nothing as replies come in.
void TestLogBox::assistiveTechnologyReadsTheWholeLog() {
    int told = 0;
    SetAccessibleListenerForTests([&told](QAccessibleEvent&) { ++told; });
    Rig rig;
    rig.box.setAccessibleName(QStringLiteral("接收区"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&rig.box);
    QVERIFY(face);
    QAccessibleTextInterface* text = face->textInterface();
    QVERIFY(text);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("接收区"));
    QVERIFY(face->state().readOnly && face->state().multiLine);
    QCOMPARE(text->characterCount(), 0);
    QCOMPARE(text->text(0, 0), QString());

    rig.replies_(300);
    QCOMPARE(text->characterCount(), rig.text.size());
    QCOMPARE(text->text(0, text->characterCount()), rig.text);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    const int count = text->characterCount();
    QCOMPARE(text->text(count - 14, count), rig.newest() + QStringLiteral(" 0 0 0 B4 "));
    QCOMPARE(text->text(count - 5, count + 50), rig.text.right(5)); // ends clamped
    QCOMPARE(face->text(QAccessible::Value), rig.text);

    rig.text.remove(0, 100);
    rig.box.sourceTrimmed(100);
    rig.reply();
    QCOMPARE(text->text(0, text->characterCount()), rig.text);
    QCOMPARE(told, 0);
    SetAccessibleListenerForTests({});
}

QTEST_MAIN(TestLogBox)
#include "tst_logbox.moc"
