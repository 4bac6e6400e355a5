#include "look.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <qdrawutil.h>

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
QColor Black() {
    return QColor(0x00, 0x00, 0x00);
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

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

} // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor IdleTextColour() {
    const QPalette palette = QApplication::palette();
    const QColor back = IdleColour();
    const QColor buttonText = palette.color(QPalette::ButtonText);
    if (Contrast(buttonText, back) >= ReadableContrast)
        return buttonText;
    // The theme's own colours, its texts first: the first that contrasts best.
    QColor best = buttonText;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::Window, QPalette::Base, QPalette::Button,
          QPalette::Dark, QPalette::Shadow, QPalette::Highlight}) {
        const QColor colour = palette.color(role);
        if (Contrast(colour, back) > Contrast(best, back))
            best = colour;
    }
    return best;
}

QColor ButtonTextOn(const QColor& back) {
    return back == IdleColour() ? IdleTextColour() : Palette::Black();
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
// is asked for, then DejaVu Sans (which every Debian desktop has), in which the
// English captions are drawn on a machine without a CJK face; the toolkit's
// own fallback would take the first face it knows, a mathematical one.
const QStringList& SongFamilies() {
    static const QStringList chosen = [] {
        const QStringList wanted{QStringLiteral("SimSun"),
                                 QStringLiteral("宋体"), // untranslated: a face's name
                                 QStringLiteral("NSimSun"),
                                 QStringLiteral("WenQuanYi Zen Hei"),
                                 QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("Noto Serif CJK SC")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : wanted)
            if (installed.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        return wanted + QStringList{QStringLiteral("DejaVu Sans")};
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

// The nearest start of a run of `length` inside [low, low + room); where it is
// longer than the room, `low`: its start stays on view.
int Inside(int at, int length, int low, int room) {
    return std::max(low, std::min(at, low + room - length));
}

void MoveCentred(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect display = screen->geometry();
    const QRect outer = window->frameGeometry();
    const QPoint twips =
        CentredTopLeftTwips(display.width() * TwipsPerPixel, display.height() * TwipsPerPixel,
                            outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel);
    // Centred on the display, then inside the part the desktop's panels leave
    // free; a window larger than that keeps its title bar and its top left
    // corner on view.
    const QRect free = screen->availableGeometry();
    window->move(Inside(display.x() + Px(twips.x()), outer.width(), free.x(), free.width()),
                 Inside(display.y() + Px(twips.y()), outer.height(), free.y(), free.height()));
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

namespace {

// The icon's pictures, drawn from the icon file at build time and built in as
// the pixels they are: taken the first time a size is asked for, and kept. A
// size between two pictures is the larger one made smaller. A window offers
// the window system the small sizes only (a window manager draws a window's
// icon small; the desktop's larger pictures come from the installed PNG
// icons): each offered size is sent as the window is made.
class PictureIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto drawn = m_drawn.constFind(side);
        if (drawn != m_drawn.constEnd())
            return *drawn;
        const QList<int> sizes = PanelIconSizes();
        const auto larger = std::lower_bound(sizes.begin(), sizes.end(), side);
        const int from = larger != sizes.end() ? *larger : sizes.last();
        QPixmap pixmap = QPixmap::fromImage(Picture(from));
        if (from != side)
            pixmap = pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_drawn.insert(side, pixmap);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : WindowIconSizes())
            sizes.append(QSize(side, side));
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }
    bool isNull() override { return !QFile::exists(PictureFile(PanelIconSizes().first())); }

private:
    static QString PictureFile(int side) { return QStringLiteral(":/icons/%1.argb").arg(side); }
    static QImage Picture(int side) {
        QFile file(PictureFile(side));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray pixels = file.readAll();
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        if (pixels.size() != picture.sizeInBytes())
            return {};
        std::memcpy(picture.bits(), pixels.constData(), std::size_t(pixels.size()));
        return picture;
    }

    QHash<int, QPixmap> m_drawn;
};

} // namespace

QList<int> PanelIconSizes() {
    return {PANEL_ICON_SIZES}; // the build's list, which the pictures were made at
}

QList<int> WindowIconSizes() {
    return {16, 22, 24, 32, 48, 64};
}

QIcon PanelIcon() {
    return QIcon(new PictureIconEngine);
}

QString CaptionSample() {
    // The characters of the window titles, the switch buttons and the port
    // field's caption: if these show, the rest of the captions do.
    return QStringLiteral( // untranslated: the glyphs the Chinese captions need
        "RS232串口通信控制器（5-6轴）本站号为确定回零输入测试读状态步进电机");
}

QString MissingGlyphsNotice(const QFont& font, UiLanguage language) {
    // English captions are Latin letters, which every face has.
    if (language == UiLanguage::English)
        return QString();
    const QFontMetrics metrics(font);
    const QString sample = CaptionSample();
    const auto shows = [&](const QFontMetrics& face) {
        return std::all_of(sample.cbegin(), sample.cend(),
                           [&](QChar c) { return c.isSpace() || face.inFont(c); });
    };
    if (shows(metrics))
        return QString();
    // The caption face lacks them; the toolkit draws a character from another
    // installed face that has it.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : chinese) {
        QFont other(family);
        other.setPointSizeF(font.pointSizeF());
        if (shows(QFontMetrics(other)))
            return QString();
    }
    const QString face = QFontInfo(font).family();
    // In both languages: without the glyphs, the Chinese half shows as boxes.
    return QStringLiteral( // untranslated: the notice is in English and in Chinese
               "No installed font has the glyphs of the panel's Chinese captions (the caption "
               "font resolves to \"%1\"): they show as empty boxes. Install the package "
               "fonts-wqy-zenhei (or fonts-noto-cjk) and start the panel again.\n"
               "没有安装含有面板中文字形的字体（界面字体为“%1”），文字将显示为空框。"
               "请安装软件包 fonts-wqy-zenhei（或 fonts-noto-cjk）后重新启动面板。")
        .arg(face.isEmpty() ? QStringLiteral("none") : face);
}

void WarnOfMissingGlyphs(UiLanguage language) {
    const QString notice = MissingGlyphsNotice(SongFont(9), language);
    if (notice.isEmpty())
        return;
    std::fprintf(stderr, "%s\n", qPrintable(notice));
    std::fflush(stderr);
    // On view at once, without holding up anything behind it.
    auto* box = new QMessageBox(QMessageBox::Warning,
                                QStringLiteral("Fonts / 字体"), // untranslated: both languages
                                notice, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("MissingGlyphsNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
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
        if (element == PE_FrameGroupBox && option && drawGroupBoxFrame(*option, painter, widget))
            return;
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
    // A group box's frame as the base style draws it, from the base style's own
    // picture; but the picture is read as the PNG it is, once. (Read by file
    // name, every image plugin installed would be loaded and asked whether it
    // knows the file, on the first paint of a screen.) False when the picture
    // is not there: the base style draws the frame then.
    bool drawGroupBoxFrame(const QStyleOption& option, QPainter* painter,
                           const QWidget* widget) const {
        if (!m_groupBoxPicture) {
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
                "png");
            reader.setAutoDetectImageFormat(false);
            m_groupBoxPicture = QPixmap::fromImage(reader.read());
        }
        if (m_groupBoxPicture->isNull())
            return false;
        // Below the title, if there is one; a hair below the top if not.
        constexpr int below = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int top = box && !box->isCheckable() && box->title().isEmpty()
                            ? below
                            : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                       option.fontMetrics.height()) +
                                  below;
        qDrawBorderPixmap(painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          *m_groupBoxPicture);
        return true;
    }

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
    mutable std::optional<QPixmap> m_groupBoxPicture; // read on the first frame drawn
};

} // namespace

void ApplyPanelLook() {
    QApplication::setStyle(new SharedPaletteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setWindowIcon(PanelIcon());
}
