#include "look.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>

namespace Palette {
QColor Lilac() {
    return QColor(0xC0, 0xC0, 0xFF);
}
QColor Violet() {
    return QColor(0x80, 0x80, 0xFF);
}
QColor Cyan() {
    return QColor(0x00, 0xFF, 0xFF);
}
QColor Orange() {
    return QColor(0xFF, 0x80, 0x00);
}
QColor Red() {
    return QColor(0xFF, 0x00, 0x00);
}
QColor Blue() {
    return QColor(0x00, 0x00, 0xFF);
}
QColor Green() {
    return QColor(0x00, 0xFF, 0x00);
}
QColor Pink() {
    return QColor(0xFF, 0x80, 0xFF);
}
QColor Yellow() {
    return QColor(0xFF, 0xFF, 0x00);
}
QColor PaleYellow() {
    return QColor(0xFF, 0xFF, 0x80);
}
QColor White() {
    return QColor(0xFF, 0xFF, 0xFF);
}
QColor LampBorder() {
    return QColor(0x40, 0x40, 0x40);
}
QColor Grey() {
    return QColor(0x80, 0x80, 0x80);
}
QColor FocusFrame() {
    return QColor(0x00, 0x00, 0x80);
}
} // namespace Palette

QColor BusyColour() {
    return Palette::Red();
}
QColor IdleColour() {
    return QApplication::palette().color(QPalette::HighlightedText);
}
QColor WindowBackground() {
    return QApplication::palette().color(QPalette::Window);
}
QColor WindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}

int Px(int twips) {
    return int(std::lround(double(twips) / TwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsRect(left, top, width, height));
}

QFont SongFont(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPoint CentredTopLeftTwips(int displayWidthTwips, int displayHeightTwips, int outerWidthTwips,
                           int outerHeightTwips) {
    // Halves go to the even neighbour.
    const double left = std::nearbyint((displayWidthTwips - outerWidthTwips) / 2.0);
    const double top = std::nearbyint((displayHeightTwips - outerHeightTwips) / 2.0);
    return QPoint(int(left), int(top));
}

namespace {

void MoveCentred(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect display = screen->geometry();
    const QRect outer = window->frameGeometry();
    const QPoint twips =
        CentredTopLeftTwips(display.width() * TwipsPerPixel, display.height() * TwipsPerPixel,
                            outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel);
    window->move(display.x() + Px(twips.x()), display.y() + Px(twips.y()));
}

// The outer size of a window is known only once it is shown; a window centred
// before that is centred again, once, on its first show.
class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            MoveCentred(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

void CentreWindow(QWidget* window) {
    MoveCentred(window);
    if (!window->isVisible())
        window->installEventFilter(new CentreOnFirstShow(window));
}

QIcon PanelIcon() {
    // Drawn from the icon file at the sizes window managers ask for, so that no
    // image plugin is needed at run time.
    QSvgRenderer picture(QStringLiteral(":/icons/stepper-panel.svg"));
    QIcon icon;
    if (!picture.isValid())
        return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void ApplyPanelLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(PanelIcon());
}
