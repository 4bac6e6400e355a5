// The single-frame motor commands of the console, and homing. Each reads the
// fields it needs at the click, converts them and hands them to one builder;
// none changes a colour or the sequencer's step.
#include "consolescreen.h"

#include "consolefields.h"

#include "frames.h"
#include "numbers.h"

#include <algorithm>

namespace {

constexpr int HomePauseMs = 100;

// A value that goes out as one byte of the frame. The builder checks it too;
// checking here first names the field the operator typed it into.
void RequireByte(std::int16_t value, const QString& caption) {
    ToByte(value, caption);
}

// The motor number typed into Text10, as the builders take it.
Frames::Int MotorField(double motor) {
    return {RoundToInt16(motor, Caption::MotorNumber, ByteRange()), Caption::MotorNumber};
}

} // namespace

void ConsoleScreen::Run_Click(int motor) {
    link.send(Frames::Run({std::int16_t(motor), Caption::MotorNumber}));
}

void ConsoleScreen::Stop_Click(int motor) {
    link.send(Frames::Stop({std::int16_t(motor), Caption::MotorNumber}));
}

// Homing sends the set-up frame and, after a pause of 100 ms on homePause
// (other events run meanwhile), the start frame with the home signal.
//
// The home signal is checked before the set-up frame goes out, so that a bad
// signal sends nothing at all: an operator expects a rejected command to do
// nothing, not to leave a motor set up for a homing that never starts. The field
// is still read again when the pause is over and that value is sent, so an edit
// made during the pause takes effect; if the value read then is bad, the start
// frame is not sent and the failure is reported.
//
// A second home click during the pause is a homing of its own: its set-up frame
// goes out at once, and its start frame 100 ms later, after the first one's.
// A switch to another screen during the pause unloads the console, which drops
// every homing still waiting: no start frame goes out after the switch.
void ConsoleScreen::Home_Click(int motor) {
    const auto m = std::int16_t(motor);
    const MotorRow& row = rows.at(std::size_t(motor) - 1);
    const double direction = TextNumber(row.homeDirection->text());
    const std::int16_t speed =
        RoundToInt16(TextNumber(row.homeSpeed->text()), Caption::HomeSpeed, WordRange());
    const std::int16_t directionValue =
        RoundToInt16(direction, Caption::HomeDirection, ByteRange());
    RequireByte(RoundToInt16(TextNumber(row.homeSignal->text()), Caption::HomeSignal, ByteRange()),
                Caption::HomeSignal);
    link.send(Frames::HomeSetup({m, Caption::MotorNumber}, {directionValue, Caption::HomeDirection},
                                {speed, Caption::HomeSpeed}));
    pendingHomes.push_back({motor, QDeadlineTimer(HomePauseMs, Qt::PreciseTimer)});
    if (!homePause.isActive())
        startHomePause();
}

// The pause of the oldest homing still waiting: what is left of its 100 ms.
void ConsoleScreen::startHomePause() {
    if (!pendingHomes.empty())
        homePause.start(int(std::max<qint64>(0, pendingHomes.front().due.remainingTime())));
}

void ConsoleScreen::homePause_Timer() {
    if (pendingHomes.empty())
        return;
    const int motor = pendingHomes.front().motor;
    pendingHomes.pop_front();
    startHomePause(); // the next homing's pause runs on, whatever this one's start does
    const MotorRow& row = rows.at(std::size_t(motor) - 1);
    const std::int16_t signal =
        RoundToInt16(TextNumber(row.homeSignal->text()), Caption::HomeSignal, ByteRange());
    link.send(Frames::HomeStart({std::int16_t(motor), Caption::MotorNumber},
                                {signal, Caption::HomeSignal}));
}

void ConsoleScreen::Stcmd_Click() {
    const double select = TextNumber(Text19->text());
    const std::int16_t feedback =
        RoundToInt16(TextNumber(Text20->text()), Caption::AllFeedback, ByteRange());
    const std::int16_t motorSelect = RoundToInt16(select, Caption::MotorSelect, ByteRange());
    RequireByte(motorSelect, Caption::MotorSelect);
    RequireByte(feedback, Caption::AllFeedback);
    link.send(
        Frames::RunAll({motorSelect, Caption::MotorSelect}, {feedback, Caption::AllFeedback}));
}

void ConsoleScreen::Ticmd_Click() {
    const std::int16_t feedback =
        RoundToInt16(TextNumber(Text20->text()), Caption::AllFeedback, ByteRange());
    RequireByte(feedback, Caption::AllFeedback);
    link.send(Frames::StopAll({feedback, Caption::AllFeedback}));
}

void ConsoleScreen::Command14_Click() {
    link.send(Frames::SaveParams());
}

void ConsoleScreen::Command13_Click() {
    const double motor = TextNumber(Text10->text());
    const std::int16_t mode =
        RoundToInt16(TextNumber(Text11->text()), Caption::StopMode, ByteRange());
    link.send(Frames::StopMode(MotorField(motor), {mode, Caption::StopMode}));
}

void ConsoleScreen::Command18_Click() {
    const double motor = TextNumber(Text10->text());
    const std::int16_t value =
        RoundToInt16(TextNumber(Text14->text()), Caption::Feedback, ByteRange());
    link.send(Frames::FeedbackMode(MotorField(motor), {value, Caption::Feedback}));
}
