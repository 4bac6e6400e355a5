// stepper-ctl feedback: a motor's emergency-stop / in-position feedback.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlFeedbackWords {
    Q_DECLARE_TR_FUNCTIONS(CtlFeedbackWords)
};

} // namespace

void Feedback(Runner& r) {
    const Options& o = r.options();
    ExpectArgs(o, 0, CtlFeedbackWords::tr("无（--motor、--value）"));
    // Motor numbers span a whole byte here, wider than the 1 to 6 that the monitor's run and stop
    // accept; without --motor it is 1.
    const int m = OptionNumber(o, QStringLiteral("motor"), 1, 0, 255, MotorNumberCaption());
    const int value = OptionNumber(o, QStringLiteral("value"), 0, 0, 255,
                                   CtlFeedbackWords::tr("急停/到位反馈命令"));
    // The frame is built while the argument is evaluated, so if building it throws, sendEach is
    // not entered.
    r.sendEach(
        {{CtlFeedbackWords::tr("急停/到位反馈 电机 %1").arg(m),
          Frames::FeedbackMode(Value(m, MotorNumberKey()), Value(value, QStringLiteral("feedback")))
              .bytes()}});
}

} // namespace Ctl::Commands
