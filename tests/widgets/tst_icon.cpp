// The window icon comes from the icon file the desktop also shows: every size a
// window manager asks for is there, and it shows the motor's face.

#include "look.h"

#include <QApplication>
#include <QImage>
#include <QTest>

class TestIcon : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsDrawn_data();
    void everySizeIsDrawn();
    void windowsShowTheIcon();
};

void TestIcon::everySizeIsDrawn_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 256})
        QTest::addRow("%d px", size) << size;
}

void TestIcon::everySizeIsDrawn() {
    QFETCH(int, size);
    const QIcon icon = PanelIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(size, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The shaft is white, the rotor around it red, the corners outside the
    // rounded flange transparent (small sizes blend edges a little).
    const int c = size / 2;
    const QColor shaft = image.pixelColor(c, c);
    QVERIFY2(shaft.red() > 200 && shaft.green() > 200 && shaft.blue() > 200,
             qPrintable(shaft.name()));
    const QColor rotor = image.pixelColor(c + size / 5, c);
    QVERIFY2(rotor.red() > 200 && rotor.green() < 60 && rotor.blue() < 60,
             qPrintable(rotor.name()));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestIcon::windowsShowTheIcon() {
    ApplyPanelLook();
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(32, 32).toImage(), PanelIcon().pixmap(32, 32).toImage());
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
