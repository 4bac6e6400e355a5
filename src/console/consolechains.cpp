// The download chains of the console, driven by CaseTimer and the replies. The
// steps themselves are the tables of consolesteps.h; the tick and the reply
// look the current step up there.
//
// A sending step that fails (a field out of range, the port closed) sends
// nothing and stops its chain there: no later tick sends anything for it, so a
// field the operator is still correcting, key by key, never reaches a motor
// half typed. The frames already sent stay sent, the chain's button keeps its
// busy colour like any stalled chain, and the report says where the chain
// stopped and that a click on its button downloads it again from motor 1.
#include "consolescreen.h"

#include "consolefields.h"
#include "consolesteps.h"
#include "frames.h"
#include "look.h"
#include "numbers.h"

#include <cmath>

namespace {

using ConsoleSteps::ChainButton;
using ConsoleSteps::Step;
using ConsoleSteps::TickSend;

constexpr int StepConfigPeriodMs = 80;
// Every direction frame carries this 16-bit value.
constexpr std::int16_t DirectionValue = 50;

ConsoleScreen::MotorRow& RowOf(ConsoleScreen& console, std::uint8_t motor) {
    return console.rows.at(std::size_t(motor) - 1);
}

ColourButton* ButtonOf(ConsoleScreen& console, ChainButton button) {
    switch (button) {
    case ChainButton::Command16:
        return console.Command16;
    case ChainButton::Command8:
        return console.Command8;
    case ChainButton::Command15:
        return console.Command15;
    case ChainButton::None:
        break;
    }
    return nullptr;
}

void SendStepConfig(ConsoleScreen& c, std::int16_t motor) {
    const auto microsteps =
        RoundToInt16(TextNumber(c.Text3->text()), Caption::Microsteps, WordRange());
    // The frame carries the angle in hundredths of a degree, in one byte. A value
    // that does not fit is reported in degrees, as the operator typed it.
    const double degrees = TextNumber(c.Text1->text());
    const double hundredths = std::nearbyint(degrees * 100);
    if (!(hundredths >= 0 && hundredths <= 255))
        throw Failure::outOfRange(Caption::StepAngle, ShowValue(degrees),
                                  QStringLiteral("0～2.55"));
    const auto angleX100 =
        RoundToInt16(degrees * 100, Caption::StepAngle, QStringLiteral("0～2.55"));
    c.link.send(Frames::StepConfig({motor, Caption::MotorNumber}, {microsteps, Caption::Microsteps},
                                   {angleX100, QStringLiteral("步进角×100")}));
}

void SendPulsesPerRev(ConsoleScreen& c, std::int16_t motor) {
    c.link.send(
        Frames::PulsesPerRev({motor, Caption::MotorNumber},
                             {TextNumber(c.Text3->text()) * 200, QStringLiteral("每转脉冲数")}));
}

void SendDirection(ConsoleScreen& c, std::int16_t motor) {
    const QComboBox* box = RowOf(c, std::uint8_t(motor)).direction;
    const std::int16_t direction = box->currentText() == box->itemText(0) ? 0 : 1;
    c.link.send(Frames::Direction({motor, Caption::MotorNumber},
                                  {direction, QStringLiteral("方向")},
                                  {DirectionValue, QStringLiteral("方向值")}));
}

void SendDistance(ConsoleScreen& c, std::int16_t motor) {
    c.link.send(Frames::Distance(
        {motor, Caption::MotorNumber},
        {TextNumber(RowOf(c, std::uint8_t(motor)).distance->text()), Caption::Distance}));
}

// The slider takes the speed text first (its change handler writes the value
// back into Text7); the frame then carries Text7 as it reads after that.
void SendSpeed(ConsoleScreen& c, std::int16_t motor) {
    c.HScroll1->setValue(WholeTextToInt16(c.Text7->text(), 0, 3000, Caption::Speed));
    const double speed = TextNumber(c.Text7->text());
    const auto accel =
        RoundToInt16(TextNumber(c.Text13->text()), Caption::Acceleration, WordRange());
    c.link.send(Frames::Speed({motor, Caption::MotorNumber}, {speed, Caption::Speed},
                              {accel, Caption::Acceleration}));
}

// The chain's button as the operator finds it on the console.
QString ButtonPlace(ChainButton button) {
    switch (button) {
    case ChainButton::Command16:
        return QStringLiteral("“步进电机参数设定”中的“确 定”");
    case ChainButton::Command8:
        return QStringLiteral("“运行距离”下方的“确 定”");
    case ChainButton::Command15:
        return QStringLiteral("“运行速度(RPM)”中的“确 定”");
    case ChainButton::None:
        break;
    }
    return QStringLiteral("该下载的“确 定”");
}

Failure ChainStopped(const Failure& failure, const Step& step) {
    return Failure(failure.kind(),
                   failure.message() + QStringLiteral("\n下载已在电机 %1 处停止，其后的帧未发送。"
                                                      "改正后点击%2，从电机 1 重新下载。")
                                           .arg(step.sendsTo)
                                           .arg(ButtonPlace(ConsoleSteps::ChainOf(step.step))));
}

void SendFrameOf(ConsoleScreen& c, const Step& step) {
    const auto motor = std::int16_t(step.sendsTo);
    switch (step.sends) {
    case TickSend::StepConfig:
        return SendStepConfig(c, motor);
    case TickSend::PulsesPerRev:
        return SendPulsesPerRev(c, motor);
    case TickSend::Direction:
        return SendDirection(c, motor);
    case TickSend::Distance:
        return SendDistance(c, motor);
    case TickSend::Speed:
        return SendSpeed(c, motor);
    case TickSend::None:
        return;
    }
}

} // namespace

void ConsoleScreen::Command16_Click() {
    CaseTimer.stop();
    CaseTimer.setInterval(StepConfigPeriodMs);
    ConsoleStep = ConsoleSteps::StepConfigStart;
    Command16->setBackColour(BusyColour());
    CaseTimer.start();
}

void ConsoleScreen::Command8_Click() {
    ConsoleStep = ConsoleSteps::DirectionDistanceStart;
    Command8->setBackColour(BusyColour());
}

void ConsoleScreen::Command15_Click() {
    ConsoleStep = ConsoleSteps::SpeedStart;
    Command15->setBackColour(BusyColour());
}

void ConsoleScreen::CaseTimer_Timer() {
    const Step* step = ConsoleSteps::Find(ConsoleStep);
    if (step == nullptr || step->sends == TickSend::None)
        return;
    try {
        SendFrameOf(*this, *step);
    } catch (const Failure& failure) {
        ConsoleStep = 0;
        throw ChainStopped(failure, *step);
    }
    ConsoleStep = step->then;
}

void ConsoleScreen::ReplyStage(const ReplyBytes& reply) {
    const Step* step = ConsoleSteps::Find(ConsoleStep);
    if (step == nullptr || step->waitsFor == 0)
        return;
    // Byte 3 alone decides; a read too short to have one never matches.
    const auto byte3 = reply.at(Protocol::Pos::Target);
    if (!byte3 || *byte3 != step->waitsFor)
        return;
    ConsoleStep = step->then;
    if (ColourButton* button = ButtonOf(*this, step->button))
        button->setBackColour(IdleColour());
}
