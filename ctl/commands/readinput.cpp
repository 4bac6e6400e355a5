// stepper-ctl read-input K: one read of input K, as the I/O test screen reads it.
#include "commands.h"

#include "decode.h"
#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlReadInputWords {
    Q_DECLARE_TR_FUNCTIONS(CtlReadInputWords)
};

} // namespace

void ReadInput(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 1, CtlReadInputWords::tr("K（输入号 1～13）"));
    const int k = Number(o.args.at(0), 1, 13, CtlReadInputWords::tr("输入号"));
    r.record().planned = 1;
    const bool on = ReadOneInput(r, k);
    if (o.json)
        r.put(Json({{QStringLiteral("input"), PointJson(k, on, int(on))}}));
    else
        r.put(QStringLiteral("%1:%2").arg(k).arg(OnOrOf(on)));
}

} // namespace Ctl::Commands
