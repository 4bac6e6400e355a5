#include "wholescale.h"

#include "look.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

int WholeScale(double asked, const QSize& available, const QSize& window) {
    const double whole = std::floor(asked);
    int scale = int(asked - whole >= 0.75 ? whole + 1 : whole);
    const auto fits = [&](int s) {
        return s * window.width() + FrameAllowanceWidth <= available.width() &&
               s * window.height() + FrameAllowanceHeight <= available.height();
    };
    while (scale > 1 && !fits(scale))
        --scale;
    return std::max(scale, 1);
}

double ToolkitScreenFactor(int scale) {
    return scale * (1.0 / ToolkitOverallFactor);
}

QStringList WholeScaleFactors() {
    // What the desktop asks for, unrounded: the display's own scale times any
    // scale given to the toolkit.
    const QSize window(Px(LargestWindowWidthTwips), Px(LargestWindowHeightTwips));
    QStringList factors;
    bool drawnWhole = true;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double asked = screen->devicePixelRatio();
        const QSize available(int(std::lround(screen->availableGeometry().width() * asked)),
                              int(std::lround(screen->availableGeometry().height() * asked)));
        const int scale = WholeScale(asked, available, window);
        drawnWhole = drawnWhole && asked == scale;
        factors << QString::number(ToolkitScreenFactor(scale), 'g', 17);
    }
    return drawnWhole ? QStringList() : factors;
}

void GiveToolkitScaleFactors(const QStringList& factors) {
    // The toolkit reads both when the application object is made. Its
    // per-display factors, in the order it lists the displays, replace the
    // display's own scale, and the text keeps 96 dots per inch at that scale;
    // but a factor of exactly 1 would mean "the display's own" instead. So
    // each whole scale is given divided by an overall factor a hair below 1,
    // and the two multiply back to the whole scale exactly. A display that
    // comes later is drawn at its own scale.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ToolkitOverallFactor, 'g', 17));
    qputenv("QT_SCREEN_SCALE_FACTORS", factors.join(QLatin1Char(';')).toLatin1());
}
