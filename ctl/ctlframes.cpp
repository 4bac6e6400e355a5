// The link layer's builders, their frames as the bytes that go out on the line.
#include "ctlframes.h"

#include "frames.h"
#include "motorparameters.h"

namespace CtlFrames {

namespace {

// Pairs a plain int with the caption a Failure would show. The cast narrows to 16 bits explicitly,
// since braces refuse an implicit narrowing. Without a second argument the caption stays empty.
Frames::Int I(int value, const QString& caption = {}) {
    return {static_cast<std::int16_t>(value), caption};
}

// Both captions are built during static initialisation, so no other file's static initialiser may
// call the functions below.
const QString MotorNumber = QStringLiteral("电机号");
const QString AllFeedback = QStringLiteral("全部控制指令时，急停/到位反馈命令");

} // namespace

namespace MP = MotorParameters;

// The step angle is in hundredths, so 1.8 is passed as 180.
QByteArray stepConfig(int motor, int microsteps, int stepAngleX100) {
    return Frames::StepConfig(I(motor, MotorNumber), I(microsteps, MP::Caption(MP::Microsteps)),
                              I(stepAngleX100, QStringLiteral("步进角×100")))
        .bytes();
}

// The pulses skip I() and go over as a double, unrounded, so they aren't cut to 16 bits; Decode()
// reads them back from three bytes.
QByteArray pulsesPerRev(int motor, double pulses) {
    return Frames::PulsesPerRev(I(motor, MotorNumber), {pulses, QStringLiteral("每转脉冲数")})
        .bytes();
}

// The third field is a fixed constant; the caller chooses only the motor and the direction.
QByteArray direction(int motor, int direction) {
    return Frames::Direction(I(motor, MotorNumber), I(direction, QStringLiteral("方向")),
                             I(MP::DirectionValue, QStringLiteral("方向值")))
        .bytes();
}

QByteArray distance(int motor, double pulses) {
    return Frames::Distance(I(motor, MotorNumber), {pulses, MP::Caption(MP::Distance)}).bytes();
}

// The builder takes the speed first, though in the frame the acceleration precedes it, as Decode()
// shows.
QByteArray speed(int motor, double speed, int acceleration) {
    return Frames::Speed(I(motor, MotorNumber), {speed, MP::Caption(MP::Speed)},
                         I(acceleration, MP::Caption(MP::Acceleration)))
        .bytes();
}

QByteArray run(int motor) {
    return Frames::Run(I(motor, MotorNumber)).bytes();
}

QByteArray stop(int motor) {
    return Frames::Stop(I(motor, MotorNumber)).bytes();
}

// No motor number here: the selection takes the first data byte and the feedback the second,
// whereas stopAll() has its feedback in the first.
QByteArray runAll(int motorSelect, int feedback) {
    return Frames::RunAll(I(motorSelect, QStringLiteral("3或5电机选择")), I(feedback, AllFeedback))
        .bytes();
}

QByteArray stopAll(int feedback) {
    return Frames::StopAll(I(feedback, AllFeedback)).bytes();
}

QByteArray homeSetup(int motor, int direction, int speed) {
    return Frames::HomeSetup(I(motor, MotorNumber), I(direction, QStringLiteral("回零方向")),
                             I(speed, QStringLiteral("回零速度")))
        .bytes();
}

QByteArray homeStart(int motor, int signal) {
    return Frames::HomeStart(I(motor, MotorNumber), I(signal, QStringLiteral("回零信号"))).bytes();
}

QByteArray stopMode(int motor, int mode) {
    return Frames::StopMode(I(motor, MotorNumber), I(mode, QStringLiteral("停止模式"))).bytes();
}

QByteArray feedback(int motor, int value) {
    return Frames::FeedbackMode(I(motor, MotorNumber),
                                I(value, QStringLiteral("急停/到位反馈命令")))
        .bytes();
}

QByteArray save() {
    return Frames::SaveParams().bytes();
}

// No caption is given, so a Failure about the input number can't name a console field.
QByteArray readInput(int input) {
    return Frames::ReadInput(I(input)).bytes();
}

// The last argument is always 0 and isn't offered to callers.
QByteArray writeOutput(int output, int state) {
    return Frames::WriteOutput(I(output), I(state), I(0)).bytes();
}

// Translates the header's own enum, so callers needn't include the link layer. Motors is the
// fallback: a new Status value would query the motors until it gets a branch here.
QByteArray statusQuery(Status which) {
    const auto target = which == Status::Inputs    ? Frames::StatusTarget::Inputs
                        : which == Status::Outputs ? Frames::StatusTarget::Outputs
                                                   : Frames::StatusTarget::Motors;
    return Frames::StatusQuery(target).bytes();
}

} // namespace CtlFrames
