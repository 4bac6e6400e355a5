// The link layer's builders, their frames as the bytes that go out on the line.
#include "ctlframes.h"

#include "frames.h"
#include "motorparameters.h"

namespace CtlFrames {

namespace {

// Pairs a value, as the 16-bit number the builders take, with the key of its console field, from
// which a failure gets its caption. The key stays empty for values given without a field, as in
// readInput and writeOutput.
Frames::Int I(int value, const QString& field = {}) {
    return {static_cast<std::int16_t>(value), field};
}

// One spelling of each key for all the functions below, so the same field is named alike whichever
// frame fails.
const QString MotorNumber = QStringLiteral("motor_number");
const QString AllFeedback = QStringLiteral("all_feedback");

// Takes the key from the parameter table, so that a parameter's name here follows the one defined
// there.
QString Key(const MotorParameters::Field& field) {
    return QString::fromUtf8(field.key);
}

} // namespace

namespace MP = MotorParameters;

// The angle must come in already scaled by 100, as nothing is scaled here: 1.8 degrees is passed
// as 180.
QByteArray stepConfig(int motor, int microsteps, int stepAngleX100) {
    return Frames::StepConfig(I(motor, MotorNumber), I(microsteps, Key(MP::Microsteps)),
                              I(stepAngleX100, QStringLiteral("step_angle_x100")))
        .bytes();
}

// The pulses go in as a double without passing through I, so a fraction or a number beyond 16 bits
// reaches the builder as it was given.
QByteArray pulsesPerRev(int motor, double pulses) {
    return Frames::PulsesPerRev(I(motor, MotorNumber), {pulses, QStringLiteral("pulses_per_rev")})
        .bytes();
}

// Only the turn comes from the caller; the frame's third value is the constant DirectionValue.
QByteArray direction(int motor, int direction) {
    return Frames::Direction(I(motor, MotorNumber), I(direction, QStringLiteral("turn")),
                             I(MP::DirectionValue, QStringLiteral("direction_value")))
        .bytes();
}

QByteArray distance(int motor, double pulses) {
    return Frames::Distance(I(motor, MotorNumber), {pulses, Key(MP::Distance)}).bytes();
}

QByteArray speed(int motor, double speed, int acceleration) {
    return Frames::Speed(I(motor, MotorNumber), {speed, Key(MP::Speed)},
                         I(acceleration, Key(MP::Acceleration)))
        .bytes();
}

QByteArray run(int motor) {
    return Frames::Run(I(motor, MotorNumber)).bytes();
}

QByteArray stop(int motor) {
    return Frames::Stop(I(motor, MotorNumber)).bytes();
}

QByteArray runAll(int motorSelect, int feedback) {
    return Frames::RunAll(I(motorSelect, QStringLiteral("motor_select")), I(feedback, AllFeedback))
        .bytes();
}

QByteArray stopAll(int feedback) {
    return Frames::StopAll(I(feedback, AllFeedback)).bytes();
}

QByteArray homeSetup(int motor, int direction, int speed) {
    return Frames::HomeSetup(I(motor, MotorNumber), I(direction, QStringLiteral("home_direction")),
                             I(speed, QStringLiteral("home_speed")))
        .bytes();
}

QByteArray homeStart(int motor, int signal) {
    return Frames::HomeStart(I(motor, MotorNumber), I(signal, QStringLiteral("home_signal")))
        .bytes();
}

QByteArray stopMode(int motor, int mode) {
    return Frames::StopMode(I(motor, MotorNumber), I(mode, QStringLiteral("stop_mode"))).bytes();
}

QByteArray feedback(int motor, int value) {
    return Frames::FeedbackMode(I(motor, MotorNumber), I(value, QStringLiteral("feedback")))
        .bytes();
}

QByteArray save() {
    return Frames::SaveParams().bytes();
}

QByteArray readInput(int input) {
    return Frames::ReadInput(I(input)).bytes();
}

// The third value is fixed at 0, as in the output command, so both build the same frame for the
// same output and state.
QByteArray writeOutput(int output, int state) {
    return Frames::WriteOutput(I(output), I(state), I(0)).bytes();
}

// The last arm takes whatever is neither Inputs nor Outputs, so a value added to Status needs an
// arm of its own or it will query the motors.
QByteArray statusQuery(Status which) {
    const auto target = which == Status::Inputs    ? Frames::StatusTarget::Inputs
                        : which == Status::Outputs ? Frames::StatusTarget::Outputs
                                                   : Frames::StatusTarget::Motors;
    return Frames::StatusQuery(target).bytes();
}

} // namespace CtlFrames
