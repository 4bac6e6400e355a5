// The controller's window: switches reach the engine's inputs, the model shows,
// the log keeps the newest lines; where the launcher puts the two windows; and
// the window in English: its texts, its captions in their boxes, and the same
// bytes on the line as in Chinese.

#include "chinese.h"
#include "controllerengine.h"
#include "controllerwindow.h"
#include "lampwidget.h"
#include "ptyreader.h"
#include "speak.h"
#include "windowplacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

namespace {

// Every text the window shows or tells: its title, captions, cells, choices,
// tooltips, accessible names and log.
QStringList WindowTexts(const ControllerWindow& window) {
    QStringList texts{window.windowTitle(), window.frameLog()->toPlainText()};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        texts << box->title();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    for (int i = 0; i < window.adapterChooser()->count(); ++i)
        texts << window.adapterChooser()->itemText(i);
    const QTableWidget* table = window.motorTable();
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    for (int r = 0; r < table->rowCount(); ++r) {
        texts << table->verticalHeaderItem(r)->text();
        for (int c = 0; c < table->columnCount(); ++c)
            texts << table->item(r, c)->text();
    }
    texts.removeAll(QString());
    return texts;
}

// The log's lines without their time stamps.
QStringList LogLines(const ControllerWindow& window) {
    QStringList lines;
    const QStringList stamped =
        window.frameLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : stamped)
        lines << line.section(QLatin1Char(' '), 1);
    return lines;
}

// As the panel writes: the first bytes, a pause, the rest.
void WriteInPieces(PtyReader& panel, const QByteArray& bytes) {
    panel.write(bytes.left(4));
    QTest::qWait(20);
    panel.write(bytes.mid(4));
}

void Press(QWidget* widget) {
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

// What the panel sends after the operator has switched input 5 on, and what
// the controller answers (nothing: an empty reply), in any language.
struct Exchange {
    const char* frame;
    const char* reply;
};
constexpr Exchange Exchanges[] = {
    {"0506ffaa00000b05000000b9", "ffaa00000b05010000ba"}, // junk, then read input 5
    {"ffaa00a500000000004e", "ffaa00a500001000005e"},     // input status
    {"ffaa00030401320000e3", "ffaa00030401320000e3"},     // motor 3 reverse, value 50
    {"ffaa00000c03010000b9", "ffaa00000c03010000b9"},     // output 3 on
    {"ffaa00010900000000b4", ""},                         // a wrong checksum
};

enum class Caption { Title, Label, RowHeader, ColumnHeader, Cell, Chooser };

// The room a caption has in its box and the room its text needs there.
struct Fit {
    QSize room;
    QSize needs;
    QFont font;
};

Fit TextFit(const QWidget* widget, const QString& text, const QSize& room, int margin) {
    const QFontMetrics metrics(widget->font());
    return {room, metrics.size(0, text) + QSize(2 * margin, 0), widget->font()};
}

Fit CaptionFit(const ControllerWindow& window, Caption kind, int row, int column,
               const QString& text) {
    const QTableWidget* table = window.motorTable();
    switch (kind) {
    case Caption::Title:
        for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
            if (box->title() != text)
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            return TextFit(box, text, label.intersected(box->rect()).size(), 0);
        }
        break;
    case Caption::Label:
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() == text)
                return TextFit(label, text, label->contentsRect().size(), 0);
        }
        break;
    case Caption::RowHeader:
        if (table->verticalHeaderItem(row)->text() == text) {
            const QHeaderView* header = table->verticalHeader();
            return TextFit(header, text, {header->width(), header->sectionSize(row)},
                           header->style()->pixelMetric(QStyle::PM_HeaderMargin));
        }
        break;
    case Caption::ColumnHeader:
        if (table->horizontalHeaderItem(column)->text() == text) {
            const QHeaderView* header = table->horizontalHeader();
            return TextFit(header, text, {header->sectionSize(column), header->height()},
                           header->style()->pixelMetric(QStyle::PM_HeaderMargin));
        }
        break;
    case Caption::Cell:
        if (table->item(row, column)->text() == text) {
            const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
            return TextFit(table, text, {table->columnWidth(column), table->rowHeight(row)},
                           margin);
        }
        break;
    case Caption::Chooser: {
        const QComboBox* chooser = window.adapterChooser();
        if (chooser->findText(text) >= 0)
            return {chooser->size(), chooser->sizeHint(), chooser->font()};
        break;
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(UiLanguage)
Q_DECLARE_METATYPE(Caption)

class TestControllerWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { SpeakLanguage(*qApp, UiLanguage::Chinese); }
    void switchSetsEngineInput();
    void adapterChooserSetsEngineAdapter();
    void showsModel();
    void logKeepsNewestLines();
    void placement_data();
    void placement();
    void closedWindowComesBack();
    void speaksOverTheLine_data();
    void speaksOverTheLine();
    void englishCaptionsFit_data();
    void englishCaptionsFit();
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

void TestControllerWindow::speaksOverTheLine_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("direction"); // motor 3's direction cell

    QTest::newRow("Chinese") << UiLanguage::Chinese
                             << QStringList{"无效字节: 05 06",
                                            "读输入 5",
                                            "读输入状态",
                                            "电机3 方向：反转 值 50",
                                            "设置输出 3 为 开",
                                            "校验错误: FF AA 00 01 09 00 00 00 00 B4"}
                             << QStringLiteral("反转 (50)");
    QTest::newRow("English") << UiLanguage::English
                             << QStringList{"Invalid bytes: 05 06",
                                            "Read input 5",
                                            "Read input status",
                                            "Motor 3: Direction: reverse, value 50",
                                            "Set output 3 to on",
                                            "Checksum error: FF AA 00 01 09 00 00 00 00 B4"}
                             << QStringLiteral("rev (50)");
}

// The operator switches input 5 on and picks an adapter; the panel asks and
// sets over the line, each frame in two pieces. The replies are the same bytes
// in both languages, the log and the window speak the language, and in English
// no text of the window is left in Chinese.
void TestControllerWindow::speaksOverTheLine() {
    QFETCH(UiLanguage, language);
    QFETCH(QStringList, log);
    QFETCH(QString, direction);

    SpeakLanguage(*qApp, language);
    ControllerEngine engine;
    QVERIFY2(engine.start(), qPrintable(engine.errorString()));
    ControllerWindow window;
    ConnectEngine(window, engine);
    window.showRecallHint();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PtyReader panel(engine.slavePath());
    QVERIFY(panel.isOpen());

    Press(window.inputSwitch(5));
    QVERIFY(engine.snapshot().input(5));
    window.adapterChooser()->setFocus();
    QTest::keyClick(window.adapterChooser(), Qt::Key_Down);
    QCOMPARE(engine.adapter(), AdapterModel::Usb(1));
    engine.setAdapter(AdapterModel::Direct()); // replies as they leave, for the reads below

    for (const Exchange& exchange : Exchanges) {
        WriteInPieces(panel, QByteArray::fromHex(exchange.frame));
        const QByteArray reply = QByteArray::fromHex(exchange.reply);
        const QByteArray got = reply.isEmpty() ? PtyReader::Bytes(panel.readUntilQuiet(100, 1000))
                                               : PtyReader::Bytes(panel.read(10, 5000));
        QCOMPARE(got.toHex(), reply.toHex());
    }
    QTRY_COMPARE(LogLines(window), log);
    QTRY_COMPARE(window.motorTable()->item(ControllerWindow::DirectionRow, 2)->text(), direction);
    QVERIFY(window.outputLamp(3)->isLit());
    QVERIFY(window.adapterLabel()->text().endsWith(QStringLiteral("direct")));

    if (language == UiLanguage::English) {
        for (const QString& text : WindowTexts(window))
            QVERIFY2(!HasChinese(text), qPrintable(text));
    }
}

void TestControllerWindow::englishCaptionsFit_data() {
    QTest::addColumn<Caption>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    const auto caption = [](Caption kind, int row, int column, const char* text) {
        QTest::newRow(text) << kind << row << column << QString::fromUtf8(text);
    };
    caption(Caption::Title, 0, 0, "Motors");
    caption(Caption::Title, 0, 0, "Inputs (click to switch)");
    caption(Caption::Title, 0, 0, "Outputs");
    caption(Caption::Title, 0, 0, "Commands received");
    caption(Caption::Label, 0, 0, "Port: /dev/pts/99 (disconnected)");
    caption(Caption::Label, 0, 0, "Serial adapter:");
    caption(Caption::Label, 0, 0, "In use: fifo14");
    caption(Caption::Chooser, 0, 0, "UART FIFO, trigger at 14 bytes, timeout 4 characters");
    const char* const rows[ControllerWindow::RowCount] = {"Microsteps",
                                                          "Step angle",
                                                          "Pulses/rev",
                                                          "Direction",
                                                          "Distance",
                                                          "Speed (RPM)",
                                                          "Acceleration",
                                                          "Stop mode",
                                                          "E-stop/in-position\nfeedback",
                                                          "Homing (dir/speed/signal)",
                                                          "Position",
                                                          "State"};
    for (int r = 0; r < ControllerWindow::RowCount; ++r)
        caption(Caption::RowHeader, r, 0, rows[r]);
    caption(Caption::ColumnHeader, 0, 0, "Motor 1");
    caption(Caption::ColumnHeader, 0, 5, "Motor 6");
    // The words a cell shows, the widest first.
    caption(Caption::Cell, ControllerWindow::DirectionRow, 0, "rev (50)");
    caption(Caption::Cell, ControllerWindow::StateRow, 0, "homing");
    caption(Caption::Cell, ControllerWindow::StateRow, 1, "running");
}

// The window keeps its size in English, and each caption fits its box whole:
// no line of it wider or taller than the room it has, in a face of at least
// 9 pt.
void TestControllerWindow::englishCaptionsFit() {
    QFETCH(Caption, kind);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    SpeakLanguage(*qApp, UiLanguage::English);
    ControllerWindow window;
    ControllerModel model;
    model.handle(QByteArray::fromHex("ffaa00010401320000e1")); // motor 1 reverse, value 50
    model.handle(QByteArray::fromHex("ffaa00010f00000000b9")); // motor 1 homing
    model.handle(QByteArray::fromHex("ffaa000203800c00003a")); // motor 2 distance 3200
    model.handle(QByteArray::fromHex("ffaa00020900000000b4")); // motor 2 run
    window.showModel(model);
    window.showLine(QStringLiteral("/dev/pts/99"), false);
    window.showAdapter(AdapterModel::Fifo(14));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(580, 940));

    const Fit fit = CaptionFit(window, kind, row, column, text);
    QVERIFY2(fit.room.isValid(), "no caption with this text in its place");
    QVERIFY(fit.font.pointSizeF() >= 9);
    QVERIFY2(fit.needs.width() <= fit.room.width() && fit.needs.height() <= fit.room.height(),
             qPrintable(QStringLiteral("needs %1 x %2, has %3 x %4")
                            .arg(fit.needs.width())
                            .arg(fit.needs.height())
                            .arg(fit.room.width())
                            .arg(fit.room.height())));
}

QTEST_MAIN(TestControllerWindow)
#include "tst_controllerwindow.moc"
