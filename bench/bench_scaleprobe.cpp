// How long the choice of whole scales takes at start: the short-lived
// application object that asks the window system for its displays, made and
// gone before the panel's own. One choice a process, as at the panel's start:
// run it a few times on the display the panel would use, e.g.
// `for i in 1 2 3 4 5; do xvfb-run -a build/bench/bench_scaleprobe; done`;
// prints the time in µs.
#include "wholescale.h"

#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    int toolkitArgc = argc > 0 ? 1 : 0;
    QElapsedTimer clock;
    clock.start();
    ChooseWholeScales(toolkitArgc, argv);
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
    return 0;
}
