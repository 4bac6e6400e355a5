// Draws the panel's icon file as PNG pictures at build time, for the window
// icon (built into the panel) and for the hicolor theme (installed):
// icon_sizes <icon.svg> <folder> <size>... gives <folder>/<n>x<n>/apps/stepper-panel.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // A build tool: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QGuiApplication app(toolkitArgc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_sizes <icon.svg> <folder> <size>...\n");
        return 2;
    }
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "icon_sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString file = folder + QStringLiteral("/stepper-panel.png");
        if (size <= 0 || !QDir().mkpath(folder)) {
            std::fprintf(stderr, "icon_sizes: cannot make %s\n", qPrintable(folder));
            return 1;
        }
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        picture.render(&painter);
        painter.end();
        if (!drawn.save(file, "PNG")) {
            std::fprintf(stderr, "icon_sizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
