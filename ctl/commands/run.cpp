// stepper-ctl run M: motor M runs.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlRunWords {
    Q_DECLARE_TR_FUNCTIONS(CtlRunWords)
};

} // namespace

void Run(Runner& r) {
    const int m = MotorArgument(r.options());
    r.sendEach({{CtlRunWords::tr("运行 电机 %1").arg(m),
                 Frames::Run(Value(m, MotorNumberKey())).bytes()}});
}

} // namespace Ctl::Commands
