// stepper-ctl run-all: the motors run together.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlRunAllWords {
    Q_DECLARE_TR_FUNCTIONS(CtlRunAllWords)
};

} // namespace

// The command takes no positional arguments; both settings come as options, each bounded to 0 to
// 255.
void RunAll(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 0, CtlRunAllWords::tr("无（--select、--feedback）"));
    const int select =
        OptionNumber(o, QStringLiteral("select"), 0, 0, 255, CtlRunAllWords::tr("3或5电机选择"));
    const int feedback =
        OptionNumber(o, QStringLiteral("feedback"), 0, 0, 255, AllFeedbackCaption());
    // The key given with each value is the one CtlFrames::runAll uses, "motor_select" for the
    // first, so a failure can name the field at fault.
    r.sendEach({{CtlRunAllWords::tr("全部运行"),
                 Frames::RunAll(Value(select, QStringLiteral("motor_select")),
                                Value(feedback, AllFeedbackKey()))
                     .bytes()}});
}

} // namespace Ctl::Commands
