// The panel's three screens, each with the virtual controller's window placed
// beside it as the launcher places it, shown one after the other on the
// display, for tools/scale-check to measure with the window system's own
// tools. Made with the panel's own application object, so each display draws
// at the scale the panel chooses. For each screen it prints one line:
//   <screen's object name> <its window id> <the controller's window id>
// and waits for a line on its standard input before it goes on to the next
// screen; after the last it ends.

#include "controllerwindow.h"
#include "panelapplication.h"
#include "portmap.h"
#include "screenhost.h"
#include "switcher.h"
#include "windowplacement.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    int toolkitArgc = argc > 0 ? 1 : 0;
    const auto app = PanelApplication::create(toolkitArgc, argv);
    app->setQuitOnLastWindowClosed(false);
    ControllerWindow controller;
    controller.showRecallHint(); // as the launcher shows it
    controller.show();
    PortMap ports;
    Switcher switcher(ports, MakeSerialPortLine);
    const ScreenId order[] = {ScreenId::Console, ScreenId::IoTest, ScreenId::Status};
    int next = 0;

    const auto announce = [&] {
        QWidget* screen = switcher.loaded();
        PlaceWindowsSideBySide(screen, &controller);
        // After the window system has taken the places.
        QTimer::singleShot(400, app.get(), [&app, &controller, screen = QPointer<QWidget>(screen)] {
            if (!screen) {
                app->exit(1);
                return;
            }
            std::printf("%s %llu %llu\n", qPrintable(screen->objectName()),
                        static_cast<unsigned long long>(screen->winId()),
                        static_cast<unsigned long long>(controller.winId()));
            std::fflush(stdout);
        });
    };
    QObject::connect(&switcher, &Switcher::screenLoaded, app.get(),
                     [&](QWidget*) { QTimer::singleShot(0, app.get(), announce); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, app.get(), [&] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0 || ++next == 3) {
            app->quit();
            return;
        }
        switcher.switchTo(order[next], switcher.loaded());
    });
    switcher.start();
    return app->exec();
}
