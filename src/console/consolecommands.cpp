// The single-frame motor commands of the console, and homing. Each reads the
// fields it needs at the click, converts them and hands them to one builder;
// none changes a colour or the sequencer's step.
#include "consolescreen.h"

#include "consolefields.h"

#include "module1.h"
#include "numbers.h"

#include <QPointer>

namespace {

constexpr double HomePauseMs = 100;

// A value that goes out as one byte of the frame. The builder checks it too;
// checking here first names the field the operator typed it into.
void RequireByte(std::int16_t value, const QString& caption) {
    ToByte(value, caption);
}

// The motor number typed into Text10, as the builders take it.
Module1::Int MotorField(double motor) {
    return {RoundToInt16(motor, Caption::MotorNumber, ByteRange()), Caption::MotorNumber};
}

} // namespace

void ConsoleScreen::Run_Click(int motor) {
    Module1::SendRun(link, {std::int16_t(motor), Caption::MotorNumber});
}

void ConsoleScreen::Stop_Click(int motor) {
    Module1::SendStop(link, {std::int16_t(motor), Caption::MotorNumber});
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
void ConsoleScreen::Home_Click(int motor) {
    const QPointer<ConsoleScreen> self(this);
    const auto m = std::int16_t(motor);
    const MotorRow& row = rows.at(std::size_t(motor) - 1);
    const double direction = TextNumber(row.homeDirection->text());
    const std::int16_t speed =
        RoundToInt16(TextNumber(row.homeSpeed->text()), Caption::HomeSpeed, WordRange());
    const std::int16_t directionValue =
        RoundToInt16(direction, Caption::HomeDirection, ByteRange());
    RequireByte(RoundToInt16(TextNumber(row.homeSignal->text()), Caption::HomeSignal, ByteRange()),
                Caption::HomeSignal);
    Module1::SendHomeSetup(link, {m, Caption::MotorNumber},
                           {directionValue, Caption::HomeDirection}, {speed, Caption::HomeSpeed});

    Module1::WaitMs(HomePauseMs);
    // Nothing of this console may be touched before this test has passed.
    if (self.isNull() || !self->isLoaded())
        return;

    const std::int16_t signal =
        RoundToInt16(TextNumber(row.homeSignal->text()), Caption::HomeSignal, ByteRange());
    Module1::SendHomeStart(link, {m, Caption::MotorNumber}, {signal, Caption::HomeSignal});
}

void ConsoleScreen::Stcmd_Click() {
    const double select = TextNumber(Text19->text());
    const std::int16_t feedback =
        RoundToInt16(TextNumber(Text20->text()), Caption::AllFeedback, ByteRange());
    const std::int16_t motorSelect = RoundToInt16(select, Caption::MotorSelect, ByteRange());
    RequireByte(motorSelect, Caption::MotorSelect);
    RequireByte(feedback, Caption::AllFeedback);
    Module1::SendRunAll(link, {motorSelect, Caption::MotorSelect},
                        {feedback, Caption::AllFeedback});
}

void ConsoleScreen::Ticmd_Click() {
    const std::int16_t feedback =
        RoundToInt16(TextNumber(Text20->text()), Caption::AllFeedback, ByteRange());
    RequireByte(feedback, Caption::AllFeedback);
    Module1::SendStopAll(link, {feedback, Caption::AllFeedback});
}

void ConsoleScreen::Command14_Click() {
    Module1::SendSaveParams(link);
}

void ConsoleScreen::Command13_Click() {
    const double motor = TextNumber(Text10->text());
    const std::int16_t mode =
        RoundToInt16(TextNumber(Text11->text()), Caption::StopMode, ByteRange());
    Module1::SendStopMode(link, MotorField(motor), {mode, Caption::StopMode});
}

void ConsoleScreen::Command18_Click() {
    const double motor = TextNumber(Text10->text());
    const std::int16_t value =
        RoundToInt16(TextNumber(Text14->text()), Caption::Feedback, ByteRange());
    Module1::SendFeedbackMode(link, MotorField(motor), {value, Caption::Feedback});
}
