#include "look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QWidget>
#include <QtGlobal>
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

namespace {

// The Song face the screens are drawn in, or the first of its stand-ins this
// system has, looked up once: asked for by that one name, a font needs no look-up
// of the faces before it in the list. With none of them installed, the whole list
// is asked for and the font system's own fallback applies.
const QStringList& SongFamilies() {
    static const QStringList chosen = [] {
        const QStringList wanted{
            QStringLiteral("SimSun"),           QStringLiteral("宋体"),
            QStringLiteral("NSimSun"),          QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : wanted)
            if (installed.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        return wanted;
    }();
    return chosen;
}

} // namespace

QFont SongFont(double points, bool bold) {
    QFont font;
    font.setFamilies(SongFamilies());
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

namespace {

// The style keeps pictures of the controls it has drawn, keyed by the palette's
// identity (QPalette::cacheKey()), not by its colours. Every control of a newly
// loaded screen has a palette of its own, so without help each load would add
// pictures, and their keys, that are never used again: the keys stay even once
// the pictures are dropped. Here every palette is drawn as the first palette of
// the same colours that was seen, so that the pictures of one screen serve all
// later loads of it. The colours drawn are the same.
class SharedPaletteStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const Shared shared(*this, option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const Shared shared(*this, option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const Shared shared(*this, option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // The first palette seen with the colours of `palette`.
    const QPalette& firstOfItsColours(const QPalette& palette) const {
        const auto seen = m_byKey.constFind(palette.cacheKey());
        if (seen != m_byKey.constEnd())
            return m_palettes[*seen];
        qsizetype index = m_palettes.indexOf(palette);
        if (index < 0) {
            index = m_palettes.size();
            m_palettes.append(palette);
        }
        // Identities of palettes that are gone are never asked for again: the
        // look-up starts afresh now and then, so it stays small.
        if (m_byKey.size() >= 1024)
            m_byKey.clear();
        m_byKey.insert(palette.cacheKey(), index);
        return m_palettes[index];
    }

    // Swaps the option's palette for the shared one of the same colours while a
    // drawing call runs. (The options handed to a style are the caller's own
    // objects; the colours do not change.)
    class Shared {
    public:
        Shared(const SharedPaletteStyle& style, const QStyleOption* option)
            : m_option(const_cast<QStyleOption*>(option)) {
            if (!m_option)
                return;
            m_own = m_option->palette;
            m_option->palette = style.firstOfItsColours(m_own);
        }
        ~Shared() {
            if (m_option)
                m_option->palette = m_own;
        }
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

    private:
        QStyleOption* m_option;
        QPalette m_own;
    };

    mutable QList<QPalette> m_palettes;
    mutable QHash<qint64, qsizetype> m_byKey;
};

} // namespace

void ApplyPanelLook() {
    QApplication::setStyle(new SharedPaletteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setWindowIcon(PanelIcon());
}
