// How long the panel's application object takes to make, the choice of whole
// scales included, and whether it had to be made twice (a display whose scale,
// as the desktop sets it, is not the whole scale the panel draws at). One
// choice a process, as at the panel's start: run it a few times on the display
// the panel would use, e.g.
// `for i in 1 2 3 4 5; do xvfb-run -a build/bench/bench_scaleprobe; done`;
// prints the time in µs and "once" or "twice".
#include "panelapplication.h"

#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    int toolkitArgc = argc > 0 ? 1 : 0;
    const bool toldBefore = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    QElapsedTimer clock;
    clock.start();
    const auto app = PanelApplication::create(toolkitArgc, argv);
    const long long us = clock.nsecsElapsed() / 1000;
    const bool twice = !toldBefore && qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    std::printf("%lld %s\n", us, twice ? "twice" : "once");
    return 0;
}
