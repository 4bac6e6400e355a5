// The controller's window: switches reach the engine's inputs, the model shows,
// the log keeps the newest lines; and where the launcher puts the two windows.

#include "controllerengine.h"
#include "controllerwindow.h"
#include "lampwidget.h"
#include "windowplacement.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

class TestControllerWindow : public QObject {
    Q_OBJECT
private slots:
    void switchSetsEngineInput();
    void adapterChooserSetsEngineAdapter();
    void showsModel();
    void logKeepsNewestLines();
    void placement_data();
    void placement();
    void closedWindowComesBack();
};

void TestControllerWindow::switchSetsEngineInput() {
    ControllerEngine engine;
    QVERIFY(engine.start());
    ControllerWindow window;
    ConnectEngine(window, engine);
    QVERIFY(window.lineLabel()->text().contains(engine.slavePath()));

    QTest::mouseClick(window.inputSwitch(7), Qt::LeftButton);
    QVERIFY(engine.snapshot().input(7));
    QVERIFY(!engine.snapshot().input(6));
    QTest::mouseClick(window.inputSwitch(7), Qt::LeftButton);
    QVERIFY(!engine.snapshot().input(7));
}

// The window names the adapter in use; a person picks another with the keys.
void TestControllerWindow::adapterChooserSetsEngineAdapter() {
    ControllerEngine engine;
    engine.setAdapter(AdapterModel::Usb(16));
    QVERIFY(engine.start());
    ControllerWindow window;
    ConnectEngine(window, engine);
    QCOMPARE(window.adapterChooser()->currentText(), AdapterModel::Usb(16).description());
    QVERIFY(window.adapterLabel()->text().contains(QStringLiteral("usb16")));

    QTest::keyClick(window.adapterChooser(), Qt::Key_Down);
    QCOMPARE(engine.adapter(), AdapterModel::Usb(32));
    QVERIFY(window.adapterLabel()->text().contains(QStringLiteral("usb32")));

    engine.setAdapter(AdapterModel::Fifo(8)); // set by the program: shown too
    QCOMPARE(window.adapterChooser()->currentText(), AdapterModel::Fifo(8).description());
    QVERIFY(window.adapterLabel()->text().contains(QStringLiteral("fifo8")));
}

void TestControllerWindow::showsModel() {
    ControllerModel model;
    model.handle(QByteArray::fromHex("ffaa00000c03010000b9")); // output 3 on
    model.handle(QByteArray::fromHex("ffaa000203800c00003a")); // motor 2 distance 3200
    model.handle(QByteArray::fromHex("ffaa00020900000000b4")); // motor 2 run
    model.setInput(13, true);

    ControllerWindow window;
    window.showModel(model);
    QVERIFY(window.outputLamp(3)->isLit());
    QCOMPARE(window.outputLamp(3)->colour(), QColor("#FF0000"));
    QVERIFY(!window.outputLamp(4)->isLit());
    QVERIFY(window.inputSwitch(13)->isChecked());
    QVERIFY(!window.inputSwitch(1)->isChecked());
    QTableWidget* table = window.motorTable();
    QCOMPARE(table->item(ControllerWindow::StateRow, 1)->text(), QStringLiteral("运行"));
    QCOMPARE(table->item(ControllerWindow::StateRow, 0)->text(), QStringLiteral("静止"));
    QCOMPARE(table->item(ControllerWindow::DistanceRow, 1)->text(), QStringLiteral("3200"));
}

void TestControllerWindow::logKeepsNewestLines() {
    ControllerWindow window;
    window.logJunk(QByteArray::fromHex("05"));
    for (int i = 0; i < ControllerWindow::LogLines + 100; ++i)
        window.logFrame(QByteArray::fromHex("ffaa00010900000000b3"));
    window.logFrame(QByteArray::fromHex("ffaa00bc000000000065"));
    QPlainTextEdit* log = window.frameLog();
    QCOMPARE(log->document()->blockCount(), ControllerWindow::LogLines);
    QVERIFY(log->document()->lastBlock().text().endsWith(QStringLiteral("参数保存")));
    QVERIFY(!log->toPlainText().contains(QStringLiteral("无效字节")));
}

void TestControllerWindow::placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("controller");
    QTest::addColumn<bool>("apart"); // room for both: no overlap, controller not shrunk

    // The console (1297 × 715 client area, 1299 × 745 with its frame) and the
    // controller's window (590 × 990 with its frame).
    const QSize console(1299, 745);
    QTest::newRow("1920 x 1080 at 100 %")
        << QRect(0, 0, 1920, 1040) << console << QSize(590, 990) << true;
    QTest::newRow("tall display: below")
        << QRect(0, 0, 1300, 1800) << console << QSize(590, 990) << true;
    QTest::newRow("2560 x 1440 at 150 %")
        << QRect(0, 0, 1707, 930) << console << QSize(590, 990) << false;
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 738) << console << QSize(590, 990) << false;
    QTest::newRow("1920 x 1080 at 150 %")
        << QRect(0, 0, 1280, 690) << console << QSize(590, 990) << false;
    QTest::newRow("desktop with a panel on the left")
        << QRect(70, 0, 1850, 1080) << console << QSize(500, 900) << true;
}

void TestControllerWindow::placement() {
    QFETCH(QRect, available);
    QFETCH(QSize, panel);
    QFETCH(QSize, controller);
    QFETCH(bool, apart);

    const WindowPlaces places =
        PlaceSideBySide(available, QRect(QPoint(300, 300), panel), controller);
    const QRect p(places.panel, panel);
    const QRect c(places.controller, places.controllerFrame);
    // Neither window is cut off where the display holds it whole.
    if (panel.width() <= available.width() && panel.height() <= available.height())
        QVERIFY(available.contains(p));
    else
        QCOMPARE(p.topLeft(), available.topLeft());
    QVERIFY2(
        available.contains(c),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height())));
    QVERIFY(c.width() >= std::min(360, available.width()));
    if (apart) {
        QVERIFY(!p.intersects(c));
        QCOMPARE(places.controllerFrame, controller);
        QVERIFY(!places.overlap);
    }
    // Not hidden: apart, or raised above the panel.
    QVERIFY(!p.intersects(c) || places.overlap);
}

// The controller's window closed while the panel runs comes back with the
// recall key pressed in the panel's window, beside the panel; the window says so.
// Alone (closing it ends the program) it says nothing of the kind.
void TestControllerWindow::closedWindowComesBack() {
    ControllerWindow window;
    QWidget panel;
    panel.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.recallHint()->isVisible());

    ControllerRecall recall(&window, [&panel] { return &panel; });
    window.showRecallHint();
    panel.show();
    QVERIFY(window.recallHint()->isVisible());
    QCOMPARE(window.recallHint()->text(),
             QStringLiteral("关闭本窗口只会隐藏它；在面板的任一窗口按 F12 可再次显示。"));
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());

    QTest::keyClick(&panel, Qt::Key_A); // other keys do nothing
    QVERIFY(!window.isVisible());
    QTest::keyClick(&panel, Qt::Key(RecallKey));
    QVERIFY(window.isVisible());
    QVERIFY(!window.frameGeometry().intersects(panel.frameGeometry()) ||
            window.frameGeometry().width() < 590);

    // Again, as often as the operator likes.
    QVERIFY(window.close());
    QTest::keyClick(&panel, Qt::Key(RecallKey));
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestControllerWindow)
#include "tst_controllerwindow.moc"
