// The panel: the console opens first; the switcher hands the one serial port
// from screen to screen. The panel reads no options of its own.
#include "panelapplication.h"
#include "portmap.h"
#include "switcher.h"

int main(int argc, char* argv[]) {
    // Only the program's name goes to the toolkit: no command-line option
    // changes the panel.
    int toolkitArgc = argc > 0 ? 1 : 0;
    const auto app = PanelApplication::create(toolkitArgc, argv);
    PortMap ports;
    Switcher switcher(ports, MakeSerialPortLine);
    switcher.start();
    return app->exec();
}
