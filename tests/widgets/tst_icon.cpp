// The window icon comes from the icon file the desktop also shows: a window
// offers the window system the small sizes, any size asked for is drawn, and it
// shows the motor's face; the PNG icons the package installs and the window
// icon's built-in pixels are that same picture, size for size.

#include "look.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class TestIcon : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsDrawn_data();
    void everySizeIsDrawn();
    void windowsShowTheIcon();
    void installedPngsAreThePicture_data();
    void installedPngsAreThePicture();
};

void TestIcon::everySizeIsDrawn_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("offered");
    for (const int size : {16, 32, 48, 64})
        QTest::addRow("%d px", size) << size << true;
    // Large sizes are drawn when asked for, but not sent with every window.
    for (const int size : {128, 256})
        QTest::addRow("%d px", size) << size << false;
}

void TestIcon::everySizeIsDrawn() {
    QFETCH(int, size);
    QFETCH(bool, offered);
    const QIcon icon = PanelIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes().contains(QSize(size, size)), offered);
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

void TestIcon::installedPngsAreThePicture_data() {
    QTest::addColumn<int>("size");
    for (const int size : PanelIconSizes())
        QTest::addRow("%d px", size) << size;
}

void TestIcon::installedPngsAreThePicture() {
    QFETCH(int, size);
#ifndef PANEL_ICON_FOLDER
    QSKIP("No PNG icons are made for this system");
#else
    const QImage png(QStringLiteral(PANEL_ICON_FOLDER "/%1x%1/apps/stepper-panel.png").arg(size));
    QCOMPARE(png.size(), QSize(size, size));
    QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QSvgRenderer picture(QStringLiteral(PANEL_ICON_SVG));
    QVERIFY(picture.isValid());
    QPainter painter(&drawn);
    picture.render(&painter);
    painter.end();
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    // The window icon's built-in pixels are the same picture.
    QCOMPARE(PanelIcon()
                 .pixmap(size, size)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             drawn);
#endif
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
