#include "download.h"

#include "ctlframes.h"
#include "decode.h"
#include "downloadchains.h"
#include "motorparameters.h"
#include "numbers.h"

#include <cmath>

namespace {

using DownloadChains::TickSend;

QByteArray FrameOf(const ParameterSet& set, TickSend sends, int motor) {
    namespace MP = MotorParameters;
    const MotorSetting& own = *set.motors.at(std::size_t(motor) - 1);
    switch (sends) {
    case TickSend::StepConfig: {
        const auto angleX100 = RoundToInt16(
            set.stepAngle * 100, QString::fromUtf8(MP::StepAngle.key), MP::Range(MP::StepAngle));
        return CtlFrames::stepConfig(motor, set.microsteps, angleX100);
    }
    case TickSend::PulsesPerRev:
        return CtlFrames::pulsesPerRev(motor, set.microsteps * MP::PulsesPerRevPerMicrostep);
    case TickSend::Direction:
        return CtlFrames::direction(motor, own.direction);
    case TickSend::Distance:
        return CtlFrames::distance(motor, own.distance);
    case TickSend::Speed:
        return CtlFrames::speed(motor, set.speed, set.acceleration);
    case TickSend::None:
        break;
    }
    return {};
}

template <std::size_t N>
void Append(QList<PlannedFrame>& plan, const ParameterSet& set,
            const std::array<DownloadChains::Step, N>& chain, int number, int periodMs) {
    for (const DownloadChains::Step& step : chain) {
        if (step.sends == TickSend::None || !set.motors.at(std::size_t(step.sendsTo) - 1))
            continue;
        PlannedFrame frame;
        frame.motor = step.sendsTo;
        frame.bytes = FrameOf(set, step.sends, step.sendsTo);
        const DecodedFrame decoded = Decode(frame.bytes, false);
        frame.kind = decoded.command;
        frame.caption = decoded.caption;
        frame.periodMs = periodMs;
        frame.chain = number;
        plan.append(frame);
    }
}

} // namespace

QList<PlannedFrame> DownloadPlan(const ParameterSet& set) {
    QList<PlannedFrame> plan;
    Append(plan, set, DownloadChains::StepConfigChain, 1, DownloadPacing::StepConfigPeriodMs);
    Append(plan, set, DownloadChains::DirectionDistanceChain, 2, DownloadPacing::OtherPeriodMs);
    Append(plan, set, DownloadChains::SpeedChain, 3, DownloadPacing::OtherPeriodMs);
    return plan;
}
