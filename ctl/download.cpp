/*
 * Turns a parameter set into the ordered list of frames a download sends. DownloadPlan walks three
 * fixed chains in turn; Append drops the steps for motors the set leaves out, has FrameOf build
 * the bytes of the others, and decodes those bytes again to label the entry. Nothing is sent here:
 * the caller gets the whole list or, when a value is refused, an exception.
 */
#include "download.h"

#include "decode.h"
#include "downloadchains.h"
#include "motorparameters.h"
#include "numbers.h"
#include "runner.h"

#include <cmath>

namespace {

using DownloadChains::TickSend;

QByteArray FrameOf(const ParameterSet& set, TickSend sends, int motor) {
    namespace MP = MotorParameters;
    using Ctl::Value;
    // Motors count from 1, the array from 0. The dereference needs a motor the set names, which
    // Append checks before it calls.
    const MotorSetting& own = *set.motors.at(std::size_t(motor) - 1);
    const Frames::Int target = Value(motor, Ctl::MotorNumberKey());
    const auto key = [](const MP::Field& field) { return QString::fromUtf8(field.key); };
    switch (sends) {
    case TickSend::StepConfig: {
        // 1.8 degrees becomes 180 here; the rounding takes off the small error a binary
        // multiplication can leave.
        const auto angleX100 =
            RoundToInt16(set.stepAngle * 100, key(MP::StepAngle), MP::Range(MP::StepAngle));
        return Frames::StepConfig(target, Value(set.microsteps, key(MP::Microsteps)),
                                  Value(angleX100, QStringLiteral("step_angle_x100")))
            .bytes();
    }
    case TickSend::PulsesPerRev:
        // Multiplied as double, so that the product cannot overflow an int.
        return Frames::PulsesPerRev(target, {double(set.microsteps) * MP::PulsesPerRevPerMicrostep,
                                             QStringLiteral("pulses_per_rev")})
            .bytes();
    case TickSend::Direction:
        return Frames::Direction(target, Value(own.direction, QStringLiteral("turn")),
                                 Value(MP::DirectionValue, QStringLiteral("direction_value")))
            .bytes();
    case TickSend::Distance:
        return Frames::Distance(target, {double(own.distance), key(MP::Distance)}).bytes();
    case TickSend::Speed:
        return Frames::Speed(target, {double(set.speed), key(MP::Speed)},
                             Value(set.acceleration, key(MP::Acceleration)))
            .bytes();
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
        // Kind and caption are read back from the finished bytes, so the labels describe the frame
        // itself, not the step that asked for it.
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
