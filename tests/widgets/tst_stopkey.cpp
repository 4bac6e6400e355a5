// The stop key: Esc anywhere in its window calls the stop at most once per
// 100 ms, however the presses come, and the widget with the focus never sees it;
// in the window's report box it also closes the box; Esc in another window of
// the program is that window's own.

#include "clock.h"
#include "failure.h"
#include "focus.h"
#include "logbox.h"
#include "report.h"
#include "stopkey.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

class TestStopKey : public QObject {
    Q_OBJECT
private slots:
    void escFromEachFocus_data();
    void escFromEachFocus();
    void heldKey_data();
    void heldKey();
    void otherWindowKeepsItsEsc();
};

namespace {

// A field that counts the Esc presses that reach it.
class CountingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QLineEdit::keyPressEvent(event);
    }
};

// A window like a screen: a field, an editable combo box, the receive log, a
// shortcut on Esc, and the window's report box.
struct Window {
    QWidget window;
    CountingField* field = new CountingField(&window);
    QComboBox* combo = new QComboBox(&window);
    LogBox* log = new LogBox(&window);
    QAction* escAction = new QAction(&window);
    FailureReporter reporter{&window};
    int stops = 0;
    QList<StopKey::Where> where;
    int shortcuts = 0;
    ManualClock clock;
    StopKey stopKey{&window,
                    [this](StopKey::Where w) {
                        ++stops;
                        where.append(w);
                    },
                    clock};

    Window() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("0正向"), QStringLiteral("1反向")});
        layout->addWidget(combo);
        log->setFocusPolicy(Qt::StrongFocus);
        log->setMinimumHeight(60);
        layout->addWidget(log);
        escAction->setShortcut(Qt::Key_Escape);
        window.addAction(escAction);
        QObject::connect(escAction, &QAction::triggered, [this] { ++shortcuts; });
        window.show();
        window.activateWindow();
    }
    QMessageBox* reportBox() { return window.findChild<QMessageBox*>(); }
};

} // namespace

void TestStopKey::escFromEachFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("field") << "field";
    QTest::newRow("combo box's field") << "combo";
    QTest::newRow("combo box's open list") << "list";
    QTest::newRow("receive log") << "log";
    QTest::newRow("menu open") << "menu";
    QTest::newRow("report box") << "report";
}

void TestStopKey::escFromEachFocus() {
    QFETCH(QString, focus);
    Window w;
    QWidget* target = w.field;
    if (focus == QLatin1String("combo")) {
        target = w.combo; // its field passes the focus to the box
    } else if (focus == QLatin1String("log")) {
        target = w.log;
    } else if (focus == QLatin1String("list")) {
        QVERIFY(Focus(w.combo));
        w.combo->showPopup();
        QVERIFY(w.combo->view()->isVisible());
        target = QApplication::activePopupWidget()->focusWidget();
        QVERIFY(target);
    } else if (focus == QLatin1String("menu")) {
        QVERIFY(Focus(w.log));
        auto* menu = new QMenu(w.log);
        menu->addAction(QStringLiteral("复制全部"));
        menu->popup(w.log->mapToGlobal(QPoint(4, 4)));
        QCOMPARE(QApplication::activePopupWidget(), menu);
        target = menu;
    } else if (focus == QLatin1String("report")) {
        w.reporter.report(Failure(Failure::Kind::Port, QStringLiteral("串口未打开，无法发送。")));
        QVERIFY(w.reportBox() && w.reportBox()->isVisible());
        target = w.reportBox();
    }
    const bool popup = QApplication::activePopupWidget() != nullptr;
    if (!popup) {
        QVERIFY(Focus(target));
        target = QApplication::focusWidget();
    }

    const bool inReport = focus == QLatin1String("report");
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(w.stops, 1);
    QCOMPARE(w.where.value(0), inReport ? StopKey::Where::Dialog : StopKey::Where::Window);
    QCOMPARE(w.shortcuts, 0);
    QCOMPARE(w.field->escapes, 0);
    // A list or menu is closed so that the next click reaches the window; the
    // report box closes as a dialog does.
    QVERIFY(!w.combo->view()->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!w.reporter.isShown());

    w.clock.advance(1000);
    if (inReport)
        QVERIFY(Focus(w.field));
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(w.stops, 2);
}

void TestStopKey::heldKey_data() {
    // Key events at the given milliseconds: "p" a press, "r" an auto-repeat,
    // "u" a release.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("stops");

    QTest::newRow("repeats within 100 ms")
        << QStringList{"p0", "r30", "r60", "r90", "r99", "u99"} << 1;
    QTest::newRow("repeats every 33 ms for 200 ms")
        << QStringList{"p0", "r33", "r66", "r99", "r132", "r165", "r198", "u200"} << 2;
    QTest::newRow("a repeat 100 ms after the stop") << QStringList{"p0", "r100", "u100"} << 2;
    QTest::newRow("a long hold") << QStringList{"p0",   "r500", "r530", "r560",
                                                "r600", "r630", "r700", "u710"}
                                 << 4;
    QTest::newRow("two presses close together") << QStringList{"p0", "u20", "p50", "u70"} << 1;
    QTest::newRow("a held key delivered as presses every 40 ms")
        << QStringList{"p0",   "u1",   "p40",  "u41",  "p80", "u81",
                       "p120", "u121", "p160", "u161", "p200"}
        << 2;
    QTest::newRow("two presses 100 ms apart") << QStringList{"p0", "u20", "p100", "u120"} << 2;
    QTest::newRow("a release alone") << QStringList{"u0"} << 0;
}

void TestStopKey::heldKey() {
    QFETCH(QStringList, events);
    QFETCH(int, stops);
    Window w;
    QVERIFY(Focus(w.field));
    for (const QString& event : events) {
        w.clock.advanceTo(event.mid(1).toLongLong());
        const QChar kind = event.at(0);
        if (kind == QLatin1Char('p'))
            QTest::keyPress(w.field, Qt::Key_Escape);
        else if (kind == QLatin1Char('u'))
            QTest::keyRelease(w.field, Qt::Key_Escape);
        else
            QTest::simulateEvent(w.field, true, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    }
    QCOMPARE(w.stops, stops);
    QCOMPARE(w.field->escapes, 0);
    QCOMPARE(w.shortcuts, 0);
}

void TestStopKey::otherWindowKeepsItsEsc() {
    Window w;
    // Another window of the program, and a box that belongs to none.
    Window other;
    QMessageBox lonely(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("提示"),
                       QMessageBox::Ok);
    lonely.show();

    QVERIFY(Focus(other.field));
    QTest::keyClick(other.field, Qt::Key_Escape);
    QCOMPARE(w.stops, 0);
    QCOMPARE(other.stops, 1);

    QVERIFY(Focus(lonely.button(QMessageBox::Ok)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(w.stops, 0);
    QVERIFY(!lonely.isVisible()); // its Esc closed it as usual
}

QTEST_MAIN(TestStopKey)
#include "tst_stopkey.moc"
