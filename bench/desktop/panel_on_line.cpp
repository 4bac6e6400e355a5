// The panel as it starts for the operator, with its port 1 bound to the device
// given as the only argument (the desktop benchmark's pseudo-terminal feed).
// Each time a screen has been shown it prints, on one line, the screen's name
// and the centre of its switch and port buttons in display coordinates, so that
// the benchmark can click them as an operator would.

#include "look.h"
#include "panelapplication.h"
#include "portmap.h"
#include "switcher.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void PrintButtons(QWidget* screen) {
    QString line = screen->objectName();
    for (const char* name : {"Command1", "Srcmd", "Command17", "Bacmd", "exitcmd"})
        if (auto* button = screen->findChild<QWidget*>(QString::fromLatin1(name))) {
            const QPoint centre = button->mapToGlobal(button->rect().center());
            line += QStringLiteral(" %1 %2 %3")
                        .arg(QLatin1String(name))
                        .arg(centre.x())
                        .arg(centre.y());
        }
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    // The device is taken before the toolkit sees the arguments. (The display is
    // at 96 dpi: the panel's rounding policy of scale factors changes nothing.)
    const QString device = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int toolkitArgc = 1;
    const auto app = PanelApplication::create(toolkitArgc, argv);
    ApplyPanelLook();
    PortMap ports;
    if (!device.isEmpty())
        ports.bind(1, device, QStringLiteral("benchmark feed"));
    Switcher switcher(ports, MakeSerialPortLine);
    QObject::connect(&switcher, &Switcher::screenLoaded, &switcher, [](QWidget* screen) {
        QTimer::singleShot(0, screen, [screen = QPointer<QWidget>(screen)] {
            if (screen)
                PrintButtons(screen);
        });
    });
    switcher.start();
    return app->exec();
}
