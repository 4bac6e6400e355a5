// stepper-ctl stop-all: every motor stops.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlStopAllWords {
    Q_DECLARE_TR_FUNCTIONS(CtlStopAllWords)
};

} // namespace

void StopAll(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 0, CtlStopAllWords::tr("无（--feedback）"));
    // The only setting is the optional feedback value, bounded to 0 to 255; StopAll takes no motor
    // number, since its frame addresses all of them.
    const int feedback =
        OptionNumber(o, QStringLiteral("feedback"), 0, 0, 255, AllFeedbackCaption());
    r.sendEach({{CtlStopAllWords::tr("全部停止"),
                 Frames::StopAll(Value(feedback, AllFeedbackKey())).bytes()}});
}

} // namespace Ctl::Commands
