// The virtual controller on its own: an engine on a pseudo-terminal and its
// window. The slave path goes to standard output, so another program can be
// pointed at it.

#include "controllerengine.h"
#include "controllerwindow.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ControllerEngine engine;
    if (!engine.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(engine.errorString()));
        return 1;
    }
    ControllerWindow window;
    ConnectEngine(window, engine);
    QObject::connect(&engine, &ControllerEngine::lineChanged, &window,
                     [](const QString& path, bool connected) {
                         if (connected)
                             std::printf("%s\n", qPrintable(path));
                         std::fflush(stdout);
                     });
    std::printf("%s\n", qPrintable(engine.slavePath()));
    std::fflush(stdout);
    window.show();
    return app.exec();
}
