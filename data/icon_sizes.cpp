// Writes the panel's icon as PNG files for the hicolor theme, drawn as the
// window icon is: icon_sizes <folder> <size>... gives <folder>/<n>x<n>/apps/stepper-panel.png.

#include "look.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // A build tool: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QGuiApplication app(toolkitArgc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_sizes <folder> <size>...\n");
        return 2;
    }
    const QIcon icon = PanelIcon();
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = folder + QStringLiteral("/stepper-panel.png");
        if (size <= 0 || !QDir().mkpath(folder) ||
            !icon.pixmap(size, size).toImage().save(file, "PNG")) {
            std::fprintf(stderr, "icon_sizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
