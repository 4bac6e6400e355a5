// stepper-ctl stop M: motor M stops.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlStopWords {
    Q_DECLARE_TR_FUNCTIONS(CtlStopWords)
};

} // namespace

void Stop(Runner& r) {
    const int m = MotorArgument(r.options());
    r.sendEach({{CtlStopWords::tr("停止 电机 %1").arg(m),
                 Frames::Stop(Value(m, MotorNumberKey())).bytes()}});
}

} // namespace Ctl::Commands
