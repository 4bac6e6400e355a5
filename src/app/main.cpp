// The panel: the console opens first; the switcher hands the one serial port
// from screen to screen. The panel reads no options of its own.
#include "look.h"
#include "panelapplication.h"
#include "switcher.h"

int main(int argc, char* argv[]) {
    // Only the program's name goes to the toolkit: no command-line option
    // changes the panel.
    int toolkitArgc = argc > 0 ? 1 : 0;
    // Fixed-size windows in pixels: a whole scale factor keeps them on a
    // 1920 x 1080 display at 150 % (shown at 100 %).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    PanelApplication app(toolkitArgc, argv);
    ApplyPanelLook();
    Switcher switcher(MakeSerialPortLine);
    switcher.start();
    return app.exec();
}
