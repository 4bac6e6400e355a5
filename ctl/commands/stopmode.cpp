// stepper-ctl stop-mode: how a motor stops.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlStopModeWords {
    Q_DECLARE_TR_FUNCTIONS(CtlStopModeWords)
};

} // namespace

void StopMode(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 0, CtlStopModeWords::tr("无（--motor、--mode）"));
    // Motor and mode are options, not positional arguments. Without --motor the value is 1 and
    // without --mode it is 0, and each is bounded to 0 to 255 before the frame is built.
    const int m = OptionNumber(o, QStringLiteral("motor"), 1, 0, 255, MotorNumberCaption());
    const int mode =
        OptionNumber(o, QStringLiteral("mode"), 0, 0, 255, CtlStopModeWords::tr("停止模式"));
    r.sendEach(
        {{CtlStopModeWords::tr("停止模式 电机 %1").arg(m),
          Frames::StopMode(Value(m, MotorNumberKey()), Value(mode, QStringLiteral("stop_mode")))
              .bytes()}});
}

} // namespace Ctl::Commands
