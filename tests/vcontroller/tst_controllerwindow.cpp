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
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QSize>("controller");
    QTest::addColumn<QPoint>("panelAt");
    QTest::addColumn<QPoint>("controllerAt");

    // The console (1297 × 715 client area) beside a 590-wide controller window.
    QTest::newRow("side by side, pair centred")
        << QRect(0, 0, 1920, 1040) << QRect(311, 150, 1299, 745) << QSize(590, 990)
        << QPoint(11, 25) << QPoint(1318, 25);
    QTest::newRow("too wide: below the panel")
        << QRect(0, 0, 1280, 1440) << QRect(0, 100, 1299, 745) << QSize(590, 500) << QPoint(0, 100)
        << QPoint(0, 853);
    QTest::newRow("no room: at the right edge")
        << QRect(0, 0, 1280, 1024) << QRect(0, 100, 1299, 745) << QSize(590, 500) << QPoint(0, 100)
        << QPoint(690, 0);
    QTest::newRow("no room, panel not at the edge: both to the edges")
        << QRect(0, 0, 1280, 1024) << QRect(200, 100, 1299, 745) << QSize(590, 500)
        << QPoint(0, 100) << QPoint(690, 0);
}

void TestControllerWindow::placement() {
    QFETCH(QRect, available);
    QFETCH(QRect, panel);
    QFETCH(QSize, controller);
    QFETCH(QPoint, panelAt);
    QFETCH(QPoint, controllerAt);

    const WindowPlaces places = PlaceSideBySide(available, panel, controller);
    QCOMPARE(places.panel, panelAt);
    QCOMPARE(places.controller, controllerAt);
}

QTEST_MAIN(TestControllerWindow)
#include "tst_controllerwindow.moc"
