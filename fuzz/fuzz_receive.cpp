// The receive path of all three screens fed the same arbitrary bytes in
// arbitrary pieces. Each screen starts in a step its input chooses (a chain
// waiting for a motor, a scan waiting for an input, a row due for painting),
// so the reply handling meets every kind of step. After every piece: the log is
// exactly the hex of the bytes logged, the bytes handed over did to the step
// what the screen's rules say, and the step still holds one of its values.
#include "consolescreen.h"
#include "fuzzsupport.h"
#include "iotestscreen.h"
#include "screenwatch.h"
#include "statusscreen.h"
#include "steprules.h"

#include <QCoreApplication>
#include <cstdint>

namespace {

// Mostly short pieces, as a line delivers them; now and then one of more than
// 256 bytes, more than a secondary screen's byte-sized index would hold.
std::size_t PieceLength(Fuzz::Input& in) {
    const unsigned n = in.byte();
    return n < 224 ? n % 20 : 256 + (n - 224) * 8;
}

// The three screens, each on its own line with the port open, kept from input
// to input (a console takes long to build) and started afresh for each.
struct Screens {
    Fuzz::ConsoleWatch console;
    Fuzz::IoTestWatch iotest;
    Fuzz::StatusWatch status;
};

Screens& TheScreens() {
    static Screens screens;
    return screens;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartApplication();
    TheScreens();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Input in(data, size);
    auto& [console, iotest, status] = TheScreens();

    const int row = in.pick(int(StepRules::ConsoleRows.size()) + 1);
    console.screen().ConsoleStep = row == 0 ? 0 : StepRules::ConsoleRows[std::size_t(row - 1)].step;
    iotest.screen().ScanStep = std::int16_t(in.byte() % 28);
    status.screen().StatusKind = std::int16_t(in.byte() % 4);
    console.check();
    iotest.check();
    status.check();

    while (!in.done()) {
        const QByteArray piece = in.bytes(PieceLength(in));
        for (Fuzz::Watch* watch :
             {static_cast<Fuzz::Watch*>(&console), static_cast<Fuzz::Watch*>(&iotest),
              static_cast<Fuzz::Watch*>(&status)}) {
            watch->receive(piece);
            const QList<QByteArray> frames = watch->check();
            Fuzz::Check(frames.isEmpty(), "receiving sends nothing");
        }
    }
    // Ready for the next input, within this one (see Watch::restart).
    // The console keeps its port; its step is set anew at the start.
    console.Watch::restart();
    iotest.restart();
    status.restart();
    QCoreApplication::sendPostedEvents();
    return 0;
}
