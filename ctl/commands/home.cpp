// stepper-ctl home M: homing's set-up frame, the console's pause, its start
// frame.
#include "commands.h"

#include "runner.h"

namespace Ctl::Commands {

namespace {

struct CtlHomeWords {
    Q_DECLARE_TR_FUNCTIONS(CtlHomeWords)
};

// The console's pause between homing's set-up frame and its start frame.
constexpr int HomePauseMs = 100;

} // namespace

void Home(Runner& r) {
    const Options& o = r.options();
    const int m = MotorArgument(o);
    const int signal =
        OptionNumber(o, QStringLiteral("signal"), 0, 0, 255, CtlHomeWords::tr("回零信号"));
    const int direction =
        OptionNumber(o, QStringLiteral("home-direction"), 0, 0, 255, CtlHomeWords::tr("回零方向"));
    const int speed =
        OptionNumber(o, QStringLiteral("home-speed"), 0, 0, 32767, CtlHomeWords::tr("回零速度"));
    // Both frames are built before the first leaves: a bad value sends nothing.
    const Frames::Int motor = Value(m, MotorNumberKey());
    const QByteArray setup =
        Frames::HomeSetup(motor, Value(direction, QStringLiteral("home_direction")),
                          Value(speed, QStringLiteral("home_speed")))
            .bytes();
    const QByteArray start =
        Frames::HomeStart(motor, Value(signal, QStringLiteral("home_signal"))).bytes();
    r.record().planned = 2;
    const QString setupWhat = CtlHomeWords::tr("回零设置 电机 %1").arg(m);
    const QByteArray reply = r.exchange(setup, setupWhat);
    // The pause runs from the reply, so it is a floor whatever the reply's
    // speed: the controller has the set-up frame before its reply leaves.
    const QDeadlineTimer pauseEnd(HomePauseMs, Qt::PreciseTimer);
    r.printExchange(setupWhat, setup, reply);
    r.session().pauseUntil(pauseEnd);
    const QString startWhat = CtlHomeWords::tr("开始回零 电机 %1").arg(m);
    r.printExchange(startWhat, start, r.exchange(start, startWhat));
    r.printExchanges();
}

} // namespace Ctl::Commands
