// stepper-ctl output K 0|1: output K set to OF or ON.
#include "commands.h"

#include "decode.h"
#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlOutputWords {
    Q_DECLARE_TR_FUNCTIONS(CtlOutputWords)
};

} // namespace

// Both arguments go through their bounds before a frame is built: `output 3 1` becomes
// WriteOutput(3, 1, 0).
void Output(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 2, CtlOutputWords::tr("K 0|1（输出 1～12，状态 0 为 OF、1 为 ON）"));
    const int k = Number(o.args.at(0), 1, 12, CtlOutputWords::tr("输出号"));
    const int state = Number(o.args.at(1), 0, 1, CtlOutputWords::tr("输出状态"));
    const QByteArray frame = Frames::WriteOutput(Value(k), Value(state), Value(0)).bytes();
    // Set before the exchange, so that a command ending short in it can report its frames against
    // a total of 1; RecordText leaves the total out while planned is 0.
    r.record().planned = 1;
    const QString what = CtlOutputWords::tr("输出 %1 设为 %2").arg(k).arg(OnOrOf(state == 1));
    r.printExchange(what, frame, r.exchange(frame, what));
    r.printExchanges({{QStringLiteral("output"), PointJson(k, state == 1, state)}});
}

} // namespace Ctl::Commands
