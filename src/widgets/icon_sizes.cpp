// Draws the panel's icon file at build time: PNG pictures for the hicolor theme
// (installed), and the same pixels as they lie in memory for the window icon
// (built into the panel, read without decoding):
// icon_sizes <icon.svg> <folder> <size>... gives <folder>/<n>x<n>/apps/stepper-panel.png
// and <folder>/pixels/<n>.argb (n x n premultiplied ARGB32, in this machine's byte order).

#include <QDir>
#include <QFile>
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
        const QString pixelFolder = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/pixels");
        QFile pixels(QStringLiteral("%1/%2.argb").arg(pixelFolder).arg(size));
        if (!QDir().mkpath(pixelFolder) || !pixels.open(QIODevice::WriteOnly) ||
            pixels.write(reinterpret_cast<const char*>(drawn.constBits()), drawn.sizeInBytes()) !=
                drawn.sizeInBytes()) {
            std::fprintf(stderr, "icon_sizes: cannot write %s\n", qPrintable(pixels.fileName()));
            return 1;
        }
    }
    return 0;
}
