// Where a failure report goes: never over the field in use, beside the window
// when there is room, always inside the desktop; one box, never modal.

#include "report.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

Q_DECLARE_METATYPE(QRect)

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void reportOnScreenAvoidsTheField();
    void reportAvoidsTheFieldsItNames();
    void repeatsCountInPlace();
};

void TestReport::place_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<bool>("besideWindow"); // expected to cover nothing of the window

    const QRect fullHd(0, 0, 1920, 1040);
    QTest::newRow("room on the right") << fullHd << QRect(300, 200, 900, 600) << QSize(400, 160)
                                       << QRect(320, 260, 80, 20) << true;
    QTest::newRow("window at the right edge: left")
        << fullHd << QRect(1000, 200, 900, 600) << QSize(400, 160) << QRect(1020, 260, 80, 20)
        << true;
    QTest::newRow("window as wide as the desktop: below")
        << fullHd << QRect(0, 0, 1920, 700) << QSize(400, 160) << QRect(10, 600, 80, 20) << true;
    QTest::newRow("window at the bottom: above")
        << fullHd << QRect(0, 500, 1920, 540) << QSize(400, 160) << QRect(10, 600, 80, 20) << true;
    // 150 % on 1920 x 1080: the console fills the desktop. The field near the
    // bottom stays clear.
    const QRect scaled(0, 0, 1280, 693);
    QTest::newRow("150 %, field at the bottom")
        << scaled << QRect(0, 0, 1280, 693) << QSize(420, 170) << QRect(600, 600, 90, 22) << false;
    QTest::newRow("150 %, field at the top")
        << scaled << QRect(0, 0, 1280, 693) << QSize(420, 170) << QRect(600, 30, 90, 22) << false;
    QTest::newRow("small desktop, field in the middle")
        << QRect(0, 0, 800, 600) << QRect(-20, -10, 900, 640) << QSize(380, 150)
        << QRect(350, 280, 100, 24) << false;
    QTest::newRow("desktop with a panel on the left")
        << QRect(64, 0, 1856, 1040) << QRect(64, 100, 1400, 700) << QSize(400, 160)
        << QRect(80, 120, 80, 20) << true;
}

void TestReport::place() {
    QFETCH(QRect, available);
    QFETCH(QRect, window);
    QFETCH(QSize, box);
    QFETCH(QRect, field);
    QFETCH(bool, besideWindow);
    const QRect at(ReportPlace(available, window, box, {field}), box);
    QVERIFY2(available.contains(at), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    QVERIFY(!at.intersects(field));
    QCOMPARE(!at.intersects(window), besideWindow);
}

// The box of a real report, raised while the operator types into a field of a
// window that fills the screen.
void TestReport::reportOnScreenAvoidsTheField() {
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    window.setGeometry(available);
    auto* field = new QLineEdit(&window);
    field->setGeometry(available.width() / 2 - 50, available.height() / 2 - 12, 100, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("40000"));

    FailureReporter reporter(&window);
    for (int i = 0; i < 3; ++i)
        reporter.report(Failure::outOfRange(QStringLiteral("速度"), QStringLiteral("40000"),
                                            QStringLiteral("0～32767")));
    const QList<QMessageBox*> boxes = window.findChildren<QMessageBox*>();
    QCOMPARE(boxes.size(), 1);
    QMessageBox* box = boxes.front();
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    const QRect frame = box->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    QVERIFY(!frame.intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())));
}

// The operator clicked a button (it has the focus); the failure names the
// "回零速度" fields of all motors, which stand in one column of a window that
// fills the desktop: the report covers none of them.
void TestReport::reportAvoidsTheFieldsItNames() {
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    window.setGeometry(available);
    QList<QLineEdit*> fields;
    const QStringList motors{"一", "二", "三", "四", "五", "六"};
    for (int i = 0; i < 6; ++i) {
        auto* field = new QLineEdit(&window);
        field->setAccessibleName(QStringLiteral("步进电机%1：回零速度").arg(motors[i]));
        MarkField(field, QStringLiteral("home_speed"));
        // A column down the middle of the desktop, to its bottom edge.
        field->setGeometry(available.width() / 2 - 40,
                           available.height() - 40 - (5 - i) * available.height() / 7, 80, 24);
        fields << field;
    }
    auto* button = new QPushButton(QStringLiteral("确 定"), &window);
    button->setGeometry(10, 10, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();

    FailureReporter reporter(&window);
    reporter.report(Failure::outOfRange(QStringLiteral("home_speed"), QStringLiteral("40000"),
                                        QStringLiteral("0～32767")));
    QMessageBox* box = window.findChild<QMessageBox*>();
    QVERIFY(box && box->isVisible());
    const QRect frame = box->frameGeometry();
    QVERIFY(available.contains(frame));
    for (QLineEdit* field : fields)
        QVERIFY2(!frame.intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())),
                 qPrintable(field->accessibleName()));
}

// The same failure again and again (a burst of refused presses): the one box
// keeps its place, even where the operator moved it, and its count catches up
// by the next refresh; another failure takes the box over, placed anew.
void TestReport::repeatsCountInPlace() {
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FailureReporter reporter(&window);
    const Failure refused(Failure::Kind::Port, QStringLiteral("串口已打开，不能更改端口号。"));
    reporter.report(refused);
    QMessageBox* box = window.findChild<QMessageBox*>();
    QVERIFY(box && box->isVisible());
    const QPoint placed = box->pos();
    const QPoint moved = placed + QPoint(37, 23);
    box->move(moved);

    for (int i = 0; i < 10000; ++i)
        reporter.report(refused);
    QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
    QCOMPARE(box->pos(), moved);
    QCOMPARE(reporter.shownText(),
             QStringLiteral("串口已打开，不能更改端口号。\n（同一提示已出现 10001 次）"));
    QTRY_COMPARE(box->text(), reporter.shownText());
    QCOMPARE(reporter.reportCount(), 10001);

    reporter.report(Failure(Failure::Kind::Port, QStringLiteral("串口未打开，无法发送。")));
    QCOMPARE(box->text(), QStringLiteral("串口未打开，无法发送。"));
    QCOMPARE(box->pos(), placed);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
