// The single-frame motor commands of the console, and homing. Each reads the
// fields it needs at the click, converts them and hands them to one builder;
// none changes a colour or the sequencer's step.
#include "consolescreen.h"

#include "consolefields.h"

#include "module1.h"

#include <QPointer>
#include <array>

namespace {

constexpr double HomePauseMs = 100;

// A value as the builders take it, with the caption of the field it came from.
Module1::Int Value(std::int16_t value, ConsoleField field) {
    return {value, ConsoleFields::Caption(field)};
}

} // namespace

void ConsoleScreen::runButtonClicked(int motor) {
    Module1::SendRun(link, Value(std::int16_t(motor), ConsoleField::MotorNumber));
}

void ConsoleScreen::stopButtonClicked(int motor) {
    Module1::SendStop(link, Value(std::int16_t(motor), ConsoleField::MotorNumber));
}

// Homing sends the set-up frame, pauses 100 ms (other events run meanwhile) and
// sends the start frame with the home signal.
//
// The home signal is checked before the set-up frame goes out, so that a bad
// signal sends nothing at all: an operator expects a rejected command to do
// nothing, not to leave a motor set up for a homing that never starts. The field
// is still read again after the pause and that value is sent, so an edit made
// during the pause takes effect; if the value read then is bad, the start frame
// is not sent and the failure is reported.
//
// A switch to another screen during the pause closes this console's port and
// unloads it, and may delete it: the homing then ends at once, touching neither
// the widgets nor the port that the other screen now holds.
void ConsoleScreen::homeButtonClicked(int motor) {
    const QPointer<ConsoleScreen> self(this);
    const auto m = std::int16_t(motor);
    const FieldNumber speed = convert(ConsoleField::HomeSpeed, motor);
    const FieldNumber direction = convert(ConsoleField::HomeDirection, motor);
    read(ConsoleField::HomeSignal, motor);
    const std::int16_t speedValue = check(ConsoleField::HomeSpeed, speed);
    const std::int16_t directionValue = check(ConsoleField::HomeDirection, direction);
    Module1::SendHomeSetup(link, Value(m, ConsoleField::MotorNumber),
                           Value(directionValue, ConsoleField::HomeDirection),
                           Value(speedValue, ConsoleField::HomeSpeed));

    Module1::WaitMs(HomePauseMs);
    // Nothing of this console may be touched before this test has passed.
    if (self.isNull() || !self->isLoaded())
        return;

    const std::int16_t signal = readWhole(ConsoleField::HomeSignal, motor);
    Module1::SendHomeStart(link, Value(m, ConsoleField::MotorNumber),
                           Value(signal, ConsoleField::HomeSignal));
}

void ConsoleScreen::runAllButtonClicked() {
    // The feedback is converted first, the motor selection checked first.
    const FieldNumber feedback = convert(ConsoleField::AllFeedback);
    const FieldNumber motorSelect = convert(ConsoleField::MotorSelect);
    const std::int16_t motorSelectValue = check(ConsoleField::MotorSelect, motorSelect);
    const std::int16_t feedbackValue = check(ConsoleField::AllFeedback, feedback);
    Module1::SendRunAll(link, Value(motorSelectValue, ConsoleField::MotorSelect),
                        Value(feedbackValue, ConsoleField::AllFeedback));
}

void ConsoleScreen::stopAllButtonClicked() {
    Module1::SendStopAll(link,
                         Value(readWhole(ConsoleField::AllFeedback), ConsoleField::AllFeedback));
}

void ConsoleScreen::saveButtonClicked() {
    Module1::SendSaveParams(link);
}

// The motor number field and `field`, as a command on one motor takes them:
// `field` is converted first, the motor number checked first.
std::pair<Module1::Int, Module1::Int> ConsoleScreen::motorAnd(ConsoleField field) const {
    const FieldNumber value = convert(field);
    const FieldNumber motor = convert(ConsoleField::MotorNumber);
    const std::int16_t motorValue = check(ConsoleField::MotorNumber, motor);
    return {Value(motorValue, ConsoleField::MotorNumber), Value(check(field, value), field)};
}

void ConsoleScreen::stopModeButtonClicked() {
    const auto [motor, mode] = motorAnd(ConsoleField::StopMode);
    Module1::SendStopMode(link, motor, mode);
}

void ConsoleScreen::feedbackButtonClicked() {
    const auto [motor, value] = motorAnd(ConsoleField::Feedback);
    Module1::SendFeedbackMode(link, motor, value);
}
