// The single-frame motor commands of the console, and homing. Each reads the
// fields it needs at the click, converts them and hands them to one builder;
// none changes a colour or the sequencer's step.
#include "monitorfrm.h"

#include "module1.h"
#include "numbers.h"

#include <QPointer>

namespace {

// Captions of the fields the commands read; failures name the field by them.
const QString HomeDirectionCaption = QStringLiteral("回零方向");
const QString HomeSpeedCaption = QStringLiteral("回零速度");
const QString HomeSignalCaption = QStringLiteral("回零信号");
const QString MotorSelectCaption = QStringLiteral("3或5电机选择");
const QString AllFeedbackCaption = QStringLiteral("全部控制指令时，急停/到位反馈命令");
const QString MotorNumberCaption = QStringLiteral("电机号");
const QString StopModeCaption = QStringLiteral("停止模式");
const QString FeedbackCaption = QStringLiteral("急停/到位反馈命令");

// What the fields accept: a failure names this range, whichever conversion
// step refuses the value first.
const QString ByteRange = QStringLiteral("0～255");
const QString PairRange = QStringLiteral("0～32767");

constexpr double HomePauseMs = 100;

// A value that goes out as one byte of the frame. The builder checks it too;
// checking here first names the field the operator typed it into.
void RequireByte(std::int16_t value, const QString& caption) {
    ToByte(value, caption);
}

// The motor number typed into Text10, as the builders take it.
Module1::Int MotorField(double motor) {
    return {RoundToInt16(motor, MotorNumberCaption, ByteRange), MotorNumberCaption};
}

} // namespace

void Monitorfrm::Run_Click(int motor) {
    Module1::SendRun(MSComm, {std::int16_t(motor), MotorNumberCaption});
}

void Monitorfrm::Stop_Click(int motor) {
    Module1::SendStop(MSComm, {std::int16_t(motor), MotorNumberCaption});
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
void Monitorfrm::Home_Click(int motor) {
    const QPointer<Monitorfrm> self(this);
    const auto m = std::int16_t(motor);
    const MotorRow& row = rows.at(std::size_t(motor) - 1);
    const double direction = TextNumber(row.homeDirection->text());
    const std::int16_t speed =
        RoundToInt16(TextNumber(row.homeSpeed->text()), HomeSpeedCaption, PairRange);
    const std::int16_t directionValue = RoundToInt16(direction, HomeDirectionCaption, ByteRange);
    RequireByte(RoundToInt16(TextNumber(row.homeSignal->text()), HomeSignalCaption, ByteRange),
                HomeSignalCaption);
    Module1::SendHomeSetup(MSComm, {m, MotorNumberCaption}, {directionValue, HomeDirectionCaption},
                           {speed, HomeSpeedCaption});

    Module1::WaitMs(HomePauseMs);
    // Nothing of this console may be touched before this test has passed.
    if (self.isNull() || !self->isLoaded())
        return;

    const std::int16_t signal =
        RoundToInt16(TextNumber(row.homeSignal->text()), HomeSignalCaption, ByteRange);
    Module1::SendHomeStart(MSComm, {m, MotorNumberCaption}, {signal, HomeSignalCaption});
}

void Monitorfrm::Stcmd_Click() {
    const double select = TextNumber(Text19->text());
    const std::int16_t feedback =
        RoundToInt16(TextNumber(Text20->text()), AllFeedbackCaption, ByteRange);
    const std::int16_t motorSelect = RoundToInt16(select, MotorSelectCaption, ByteRange);
    RequireByte(motorSelect, MotorSelectCaption);
    RequireByte(feedback, AllFeedbackCaption);
    Module1::SendRunAll(MSComm, {motorSelect, MotorSelectCaption}, {feedback, AllFeedbackCaption});
}

void Monitorfrm::Ticmd_Click() {
    const std::int16_t feedback =
        RoundToInt16(TextNumber(Text20->text()), AllFeedbackCaption, ByteRange);
    RequireByte(feedback, AllFeedbackCaption);
    Module1::SendStopAll(MSComm, {feedback, AllFeedbackCaption});
}

void Monitorfrm::Command14_Click() {
    Module1::SendSaveParams(MSComm);
}

void Monitorfrm::Command13_Click() {
    const double motor = TextNumber(Text10->text());
    const std::int16_t mode = RoundToInt16(TextNumber(Text11->text()), StopModeCaption, ByteRange);
    Module1::SendStopMode(MSComm, MotorField(motor), {mode, StopModeCaption});
}

void Monitorfrm::Command18_Click() {
    const double motor = TextNumber(Text10->text());
    const std::int16_t value = RoundToInt16(TextNumber(Text14->text()), FeedbackCaption, ByteRange);
    Module1::SendFeedbackMode(MSComm, MotorField(motor), {value, FeedbackCaption});
}
