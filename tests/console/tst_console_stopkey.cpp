// Esc on the console: wherever the focus is, one press sends the frame of
// "全部停止" once, a held key no more than once per 100 ms; a feedback text the
// field refuses gives 0 in the frame and a report; a port that cannot send sends
// nothing and says why. The I/O test and status screens take no stop from Esc.
#include "colourbutton.h"
#include "consolerig.h"
#include "fields.h"
#include "focus.h"
#include "frames.h"
#include "iotestscreen.h"
#include "statusscreen.h"
#include "stopkey.h"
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

// The console shown, its port open, on a clock the test moves.
struct ShownConsole : ConsoleRig {
    qint64 now = 0;
    ShownConsole() {
        console->show();
        console->findChild<StopKey*>()->setClock([this] { return now; });
    }
    QMessageBox* reportBox() const { return console->findChild<QMessageBox*>(); }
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
    void buttonTooltipNamesTheKey();
    void otherScreensTakeNoStop_data();
    void otherScreensTakeNoStop();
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
        // A report on view: a refused port number.
        TypeInto(Control<QLineEdit>(rig.console, "Text2"), QStringLiteral("0"));
        auto* portButton = Control<ColourButton>(rig.console, "Command1");
        QTest::mousePress(portButton, Qt::LeftButton);
        QTest::mouseRelease(portButton, Qt::LeftButton);
        QVERIFY(rig.console->reporter.isShown());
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
    QCOMPARE(rig.console->reporter.isShown(), focus == QLatin1String("report"));

    // The next press is a stop of its own.
    rig.now += 1000;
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
}

void TestConsoleStopKey::heldKey() {
    QFETCH(QStringList, events);
    QFETCH(int, frames);
    ShownConsole rig;
    rig.openPort();
    QLineEdit* field = Control<QLineEdit>(rig.console, "Text7");
    QVERIFY(Focus(field));
    for (const QString& event : events) {
        rig.now = event.mid(1).toLongLong();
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

void TestConsoleStopKey::portThatCannotSend() {
    QFETCH(bool, opened);
    QFETCH(QString, why);
    ShownConsole rig;
    if (opened) {
        rig.openPort();
        rig.line->hangUp(QStringLiteral("Input/output error"));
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

void TestConsoleStopKey::buttonTooltipNamesTheKey() {
    ConsoleRig rig;
    QVERIFY(Control<ColourButton>(rig.console, "Ticmd")->toolTip().contains(QStringLiteral("Esc")));
}

namespace {

// Esc on a loaded screen of kind S, its port open, from a control of it: what
// went out on its line.
template <class S> QList<QByteArray> EscOn() {
    ProgramPorts().bind(1, QStringLiteral("fake"));
    ScreenRig<S> rig;
    rig.host.keepPortState({1, {}, false, {}});
    rig.screen->load();
    rig.screen->stopTicks();
    rig.screen->show();
    QWidget* focusable = nullptr;
    for (QWidget* w : rig.screen->template findChildren<QWidget*>())
        if (!focusable && w->focusPolicy() != Qt::NoFocus && w->isVisible())
            focusable = w;
    if (!rig.screen->link.portOpen() || !focusable || !Focus(focusable))
        return {QByteArrayLiteral("not ready")};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    return rig.log->frames;
}

} // namespace

void TestConsoleStopKey::otherScreensTakeNoStop_data() {
    QTest::addColumn<bool>("ioTest");
    QTest::newRow("I/O test screen") << true;
    QTest::newRow("status screen") << false;
}

void TestConsoleStopKey::otherScreensTakeNoStop() {
    QFETCH(bool, ioTest);
    QCOMPARE(ioTest ? EscOn<IoTestScreen>() : EscOn<StatusScreen>(), QList<QByteArray>());
}

QTEST_MAIN(TestConsoleStopKey)
#include "tst_console_stopkey.moc"
