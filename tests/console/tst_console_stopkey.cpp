// Esc on the console: wherever the focus is, one press sends the frame of
// "全部停止" once, a held key no more than once per 100 ms; a feedback text the
// field refuses gives 0 in the frame and a report; a port that cannot send sends
// nothing and says why. In the report box Esc also closes the box, and adds no
// report of its own.
#include "clock.h"
#include "colourbutton.h"
#include "consolerig.h"
#include "fields.h"
#include "focus.h"
#include "frames.h"
#include "testports.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

QByteArray StopAllFrame(std::int16_t feedback) {
    return Frames::StopAll(Whole(feedback, "全部控制指令时，急停/到位反馈命令")).bytes();
}

// A field emptied and typed into key by key, as the operator does it.
void TypeInto(QLineEdit* field, const QString& text) {
    QVERIFY(Focus(field));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QCOMPARE(field->text(), text);
}

// The console shown, on a clock the test moves.
struct ShownConsole : ConsoleRig {
    ManualClock clock;
    ShownConsole() {
        console->setClock(clock);
        console->show();
    }
    QMessageBox* reportBox() const { return console->findChild<QMessageBox*>(); }
    // A refused port number: a report on view, the focus in the console.
    void refusePortNumber() {
        TypeInto(Control<QLineEdit>(console, "Text2"), QStringLiteral("0"));
        auto* portButton = Control<ColourButton>(console, "Command1");
        QTest::mousePress(portButton, Qt::LeftButton);
        QTest::mouseRelease(portButton, Qt::LeftButton);
        QVERIFY(console->reporter.isShown());
    }
    // The report box's Ok, pressed and released.
    void closeReport() {
        QAbstractButton* ok = reportBox()->button(QMessageBox::Ok);
        QTest::mousePress(ok, Qt::LeftButton);
        QTest::mouseRelease(ok, Qt::LeftButton);
        QVERIFY(!console->reporter.isShown());
    }
};

} // namespace

class TestConsoleStopKey : public QObject {
    Q_OBJECT
private slots:
    void escFromEachFocus_data();
    void escFromEachFocus();
    void heldKey_data();
    void heldKey();
    void refusedFeedbackSendsZero_data();
    void refusedFeedbackSendsZero();
    void portThatCannotSend_data();
    void portThatCannotSend();
    void escInReportBox_data();
    void escInReportBox();
    void escBesideReport();
    void buttonTooltipNamesTheKey();
};

void TestConsoleStopKey::escFromEachFocus_data() {
    QTest::addColumn<QString>("focus");    // a control's name, or "list" or "report"
    QTest::addColumn<QString>("feedback"); // typed into the feedback field first
    QTest::addColumn<int>("inFrame");
    QTest::newRow("speed field") << "Text7" << QString() << 0;
    QTest::newRow("feedback field itself") << "Text20"
                                           << "7" << 7;
    QTest::newRow("a motor's distance") << "Text4"
                                        << "255" << 255;
    QTest::newRow("direction box") << "Combo1" << QString() << 0;
    QTest::newRow("direction box's open list") << "list"
                                               << "3" << 3;
    QTest::newRow("receive log") << "Text12" << QString() << 0;
    QTest::newRow("a button") << "Command8" << QString() << 0;
    QTest::newRow("the console's report box") << "report" << QString() << 0;
}

void TestConsoleStopKey::escFromEachFocus() {
    QFETCH(QString, focus);
    QFETCH(QString, feedback);
    QFETCH(int, inFrame);
    ShownConsole rig;
    rig.openPort();
    if (!feedback.isEmpty())
        TypeInto(Control<QLineEdit>(rig.console, "Text20"), feedback);

    QWidget* target = nullptr;
    if (focus == QLatin1String("list")) {
        auto* combo = Control<QComboBox>(rig.console, "Combo1");
        QVERIFY(Focus(combo));
        combo->showPopup();
        QVERIFY(combo->view()->isVisible());
        target = QApplication::activePopupWidget()->focusWidget();
    } else if (focus == QLatin1String("report")) {
        rig.refusePortNumber();
        QMessageBox* box = rig.reportBox();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY(Focus(box->button(QMessageBox::Ok)));
        target = QApplication::focusWidget();
    } else {
        QWidget* control = Control<QWidget>(rig.console, focus);
        QVERIFY(Focus(control));
        target = QApplication::focusWidget();
    }
    QVERIFY(target);
    const int reports = rig.reports();
    rig.sent->clear();

    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(*rig.sent, QList<QByteArray>{StopAllFrame(std::int16_t(inFrame))});
    QCOMPARE(rig.reports(), reports);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!rig.console->reporter.isShown()); // the report box closes on Esc

    // The next press is a stop of its own.
    rig.clock.advance(1000);
    if (!QApplication::focusWidget())
        QVERIFY(Focus(Control<QLineEdit>(rig.console, "Text7")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rig.sent->size(), 2);
}

void TestConsoleStopKey::heldKey_data() {
    // Key events at the given milliseconds: "p" a press, "r" an auto-repeat,
    // "u" the release.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("frames");
    QTest::newRow("held for 90 ms") << QStringList{"p0", "r30", "r60", "r90", "u95"} << 1;
    QTest::newRow("held for 250 ms")
        << QStringList{"p0", "r33", "r66", "r99", "r132", "r165", "r198", "r235", "u250"} << 3;
    // A loaded system may hand the repeats on as presses and releases.
    QTest::newRow("held for 250 ms, repeats as presses every 40 ms")
        << QStringList{"p0",   "u1",   "p40",  "u41",  "p80",  "u81",  "p120",
                       "u121", "p160", "u161", "p200", "u201", "p240", "u250"}
        << 3;
}

void TestConsoleStopKey::heldKey() {
    QFETCH(QStringList, events);
    QFETCH(int, frames);
    ShownConsole rig;
    rig.openPort();
    QLineEdit* field = Control<QLineEdit>(rig.console, "Text7");
    QVERIFY(Focus(field));
    for (const QString& event : events) {
        rig.clock.advanceTo(event.mid(1).toLongLong());
        const QChar kind = event.at(0);
        if (kind == QLatin1Char('p'))
            QTest::keyPress(field, Qt::Key_Escape);
        else if (kind == QLatin1Char('u'))
            QTest::keyRelease(field, Qt::Key_Escape);
        else
            QTest::simulateEvent(field, true, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    }
    QCOMPARE(*rig.sent, QList<QByteArray>(frames, StopAllFrame(0)));
    QCOMPARE(rig.reports(), 0);
}

void TestConsoleStopKey::refusedFeedbackSendsZero_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // how the report quotes it
    QTest::newRow("above a byte") << "256"
                                  << "256";
    QTest::newRow("negative") << "-1"
                              << "-1";
    QTest::newRow("beyond a double") << "1e400"
                                     << "∞";
}

void TestConsoleStopKey::refusedFeedbackSendsZero() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ShownConsole rig;
    rig.openPort();
    TypeInto(Control<QLineEdit>(rig.console, "Text20"), typed);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(*rig.sent, QList<QByteArray>{StopAllFrame(0)});
    QCOMPARE(rig.reports(), 1);
    const QString report = rig.console->reporter.shownText();
    QVERIFY2(
        report.startsWith(QStringLiteral("已按 Esc 键发出“全部停止”，其中急停/到位反馈命令以 0 "
                                         "代替")),
        qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("全部控制指令时，急停/到位反馈命令")) &&
                 report.contains(shown) && report.contains(QStringLiteral("0～255")),
             qPrintable(report));

    // The button keeps to the field: it refuses and sends nothing.
    auto* stopAll = Control<ColourButton>(rig.console, "Ticmd");
    QTest::mousePress(stopAll, Qt::LeftButton);
    QTest::mouseRelease(stopAll, Qt::LeftButton);
    QCOMPARE(rig.sent->size(), 1);
}

void TestConsoleStopKey::portThatCannotSend_data() {
    QTest::addColumn<bool>("opened"); // opened and then lost, or never opened
    QTest::addColumn<QString>("why");
    QTest::newRow("never opened") << false << "串口未打开，无法发送";
    QTest::newRow("line lost") << true << "串口 1（fake）的连接已断开";
}

// With no report on view, Esc says that nothing went out and why.
void TestConsoleStopKey::portThatCannotSend() {
    QFETCH(bool, opened);
    QFETCH(QString, why);
    ShownConsole rig;
    if (opened) {
        rig.openPort();
        rig.line->hangUp(QStringLiteral("Input/output error"));
        rig.closeReport(); // the loss report, read and closed
    }
    const int reports = rig.reports();
    QVERIFY(Focus(Control<QLineEdit>(rig.console, "Text7")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(rig.sent->isEmpty());
    QCOMPARE(rig.line->writesWhileClosed(), 0);
    QCOMPARE(rig.reports(), reports + 1);
    const QString report = rig.console->reporter.shownText();
    QVERIFY2(report.startsWith(QStringLiteral("按 Esc 键的“全部停止”未能发出，没有发送任何帧")) &&
                 report.contains(why),
             qPrintable(report));
}

void TestConsoleStopKey::escInReportBox_data() {
    QTest::addColumn<QString>("port"); // "open", "closed" or "lost"
    QTest::addColumn<int>("frames");
    QTest::newRow("port open") << "open" << 1;
    QTest::newRow("no port open") << "closed" << 0;
    QTest::newRow("after a loss") << "lost" << 0;
}

// Esc in the report box closes it as a dialog does; with a port open it also
// stops all motors, once. Nothing could go out otherwise, and no new report
// comes: the box on view said what the operator needs.
void TestConsoleStopKey::escInReportBox() {
    QFETCH(QString, port);
    QFETCH(int, frames);
    ShownConsole rig;
    if (port == QLatin1String("lost")) {
        rig.openPort();
        rig.line->hangUp(QStringLiteral("Input/output error"));
    } else {
        if (port == QLatin1String("open"))
            rig.openPort();
        rig.refusePortNumber();
    }
    QMessageBox* box = rig.reportBox();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(Focus(box->button(QMessageBox::Ok)));
    const int reports = rig.reports();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(*rig.sent, QList<QByteArray>(frames, StopAllFrame(0)));
    QVERIFY(!rig.console->reporter.isShown());
    QCOMPARE(rig.reports(), reports);
    QCOMPARE(rig.line->writesWhileClosed(), 0);
}

// Esc on the console while a report stays open beside it: the stop goes out
// and the report stays as it was, also when the stop cannot go out.
void TestConsoleStopKey::escBesideReport() {
    ShownConsole rig;
    rig.openPort();
    rig.refusePortNumber();
    const QString shown = rig.console->reporter.shownText();
    QVERIFY(Focus(Control<QLineEdit>(rig.console, "Text7")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(*rig.sent, QList<QByteArray>{StopAllFrame(0)});
    QCOMPARE(rig.console->reporter.shownText(), shown);

    rig.line->hangUp(QStringLiteral("Input/output error"));
    const QString loss = rig.console->reporter.shownText();
    rig.clock.advance(1000);
    QVERIFY(Focus(Control<QLineEdit>(rig.console, "Text7")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rig.sent->size(), 1);
    QCOMPARE(rig.console->reporter.shownText(), loss);
}

void TestConsoleStopKey::buttonTooltipNamesTheKey() {
    ConsoleRig rig;
    QVERIFY(Control<ColourButton>(rig.console, "Ticmd")->toolTip().contains(QStringLiteral("Esc")));
}

QTEST_MAIN(TestConsoleStopKey)
#include "tst_console_stopkey.moc"
