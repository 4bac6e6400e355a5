// The whole scale a display draws the panel at: the desktop's scale rounded as
// the panel promises (up only from three quarters), made smaller while the
// largest window with its frame does not fit, never below 1; and the console
// is that largest window. How the scale is handed to the toolkit gives exactly
// the whole scale.

#include "consolescreen.h"
#include "iotestscreen.h"
#include "look.h"
#include "screenrig.h"
#include "statusscreen.h"
#include "wholescale.h"

#include <QTest>

class TestWholeScale : public QObject {
    Q_OBJECT
private slots:
    void scaleFitsTheDisplay_data();
    void scaleFitsTheDisplay();
    void toolkitFactorsGiveTheWholeScale_data();
    void toolkitFactorsGiveTheWholeScale();
    void consoleIsTheLargestWindow();
};

void TestWholeScale::scaleFitsTheDisplay_data() {
    QTest::addColumn<double>("asked");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("scale");
    const QSize hd(1920, 1080), qhd(2560, 1440), uhd(3840, 2160);
    // Just room for the console at 2, and one pixel less.
    const QSize exact(2 * 1297 + FrameAllowanceWidth, 2 * 715 + FrameAllowanceHeight);
    QTest::newRow("100 % on 1920x1080") << 1.0 << hd << 1;
    QTest::newRow("125 % drawn at 100 %") << 1.25 << uhd << 1;
    QTest::newRow("150 % drawn at 100 %") << 1.5 << uhd << 1;
    QTest::newRow("175 % drawn at 200 % where it fits") << 1.75 << uhd << 2;
    QTest::newRow("175 % on 1920x1080: 200 % does not fit") << 1.75 << hd << 1;
    QTest::newRow("200 % on 2560x1440: does not fit") << 2.0 << qhd << 1;
    QTest::newRow("200 % on 3840x2160") << 2.0 << uhd << 2;
    QTest::newRow("300 % on 3840x2160: 200 % fits") << 3.0 << uhd << 2;
    QTest::newRow("exact room at 200 %") << 2.0 << exact << 2;
    QTest::newRow("a pixel too narrow") << 2.0 << exact - QSize(1, 0) << 1;
    QTest::newRow("a pixel too low") << 2.0 << exact - QSize(0, 1) << 1;
    QTest::newRow("too small even at 100 %") << 2.0 << QSize(1024, 600) << 1;
    QTest::newRow("below 100 % asked") << 0.5 << hd << 1;
}

void TestWholeScale::scaleFitsTheDisplay() {
    QFETCH(double, asked);
    QFETCH(QSize, available);
    QFETCH(int, scale);
    QCOMPARE(WholeScale(asked, available, QSize(1297, 715)), scale);
}

void TestWholeScale::toolkitFactorsGiveTheWholeScale_data() {
    QTest::addColumn<int>("scale");
    for (const int scale : {1, 2, 3, 4, 5, 6, 8})
        QTest::addRow("%d", scale) << scale;
}

void TestWholeScale::toolkitFactorsGiveTheWholeScale() {
    // As the toolkit reads them back from their text and multiplies them: the
    // whole scale exactly, and never a per-display factor of exactly 1.
    QFETCH(int, scale);
    const double overall = QByteArray::number(ToolkitOverallFactor, 'g', 17).toDouble();
    const double screen = QString::number(ToolkitScreenFactor(scale), 'g', 17).toDouble();
    QVERIFY(screen != 1.0);
    QVERIFY(overall * screen == double(scale));
}

void TestWholeScale::consoleIsTheLargestWindow() {
    const QSize largest(Px(LargestWindowWidthTwips), Px(LargestWindowHeightTwips));
    ScreenRig<ConsoleScreen> console;
    ScreenRig<IoTestScreen> ioTest;
    ScreenRig<StatusScreen> status;
    QCOMPARE(console.screen->size(), largest);
    for (QWidget* screen :
         {static_cast<QWidget*>(ioTest.screen.get()), static_cast<QWidget*>(status.screen.get())}) {
        QVERIFY2(screen->width() <= largest.width() && screen->height() <= largest.height(),
                 qPrintable(screen->objectName()));
    }
}

QTEST_MAIN(TestWholeScale)
#include "tst_wholescale.moc"
