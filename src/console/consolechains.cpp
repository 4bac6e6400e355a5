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
#include "paneltext.h"

#include <utility>

namespace {

using ConsoleSteps::ChainButton;
using ConsoleSteps::Step;
using ConsoleSteps::TickSend;

constexpr int StepConfigPeriodMs = 80;
// Every direction frame carries this 16-bit value.
constexpr std::int16_t DirectionValue = 50;

// The chain's button as the operator finds it on the console.
QString ButtonPlace(ChainButton button) {
    switch (button) {
    case ChainButton::StepConfig:
        return QStringLiteral("“步进电机参数设定”中的“确 定”");
    case ChainButton::Distance:
        return QStringLiteral("“运行距离”下方的“确 定”");
    case ChainButton::Speed:
        return QStringLiteral("“运行速度(RPM)”中的“确 定”");
    case ChainButton::None:
        break;
    }
    return QStringLiteral("该下载的“确 定”");
}

Failure ChainStopped(const Failure& failure, const Step& step) {
    return Failure(failure.kind(),
                   PanelText(failure) + QStringLiteral("\n下载已在电机 %1 处停止，其后的帧未发送。"
                                                       "改正后点击%2，从电机 1 重新下载。")
                                            .arg(step.sendsTo)
                                            .arg(ButtonPlace(ConsoleSteps::ChainOf(step.step))));
}

// The chain as the operator knows it, by what it downloads.
QString ChainName(ChainButton chain) {
    switch (chain) {
    case ChainButton::StepConfig:
        return QStringLiteral("步进电机参数（步进角、细分数）");
    case ChainButton::Distance:
        return QStringLiteral("方向和运行距离");
    case ChainButton::Speed:
        return QStringLiteral("运行速度");
    case ChainButton::None:
        break;
    }
    return QStringLiteral("参数");
}

// What the frame of a sending step carries.
QString FrameName(TickSend sends) {
    switch (sends) {
    case TickSend::StepConfig:
        return QStringLiteral("步进角和细分数");
    case TickSend::PulsesPerRev:
        return QStringLiteral("pulses_per_rev");
    case TickSend::Direction:
        return QStringLiteral("方向");
    case TickSend::Distance:
        return QStringLiteral("运行距离");
    case TickSend::Speed:
        return QStringLiteral("运行速度");
    case TickSend::None:
        break;
    }
    return QStringLiteral("参数");
}

// The report of a chain whose reply to `sent` has not come.
QString StalledText(const Step& sent) {
    const ChainButton chain = ConsoleSteps::ChainOf(sent.step);
    return QStringLiteral("“%1”的下载在电机 %2 处等待应答：%3帧已发出 %4 秒，控制器仍未应答"
                          "（等待第 3 字节为 %2 的应答帧）。\n请检查：串口连线是否插好、"
                          "“本站串口号”是否为控制器所接的串口、控制器是否已通电。\n"
                          "应答迟到时下载会自动继续，本提示随之关闭；点击%5从电机 1 重新下载。")
        .arg(ChainName(chain))
        .arg(sent.sendsTo)
        .arg(FrameName(sent.sends))
        .arg(ConsoleScreen::ReplyWaitMs / 1000)
        .arg(ButtonPlace(chain));
}

Frames::Int Motor(std::int16_t motor) {
    return {motor, ConsoleFields::Key(ConsoleField::MotorNumber)};
}

} // namespace

ColourButton* ConsoleScreen::chainButton(ChainButton button) const {
    switch (button) {
    case ChainButton::StepConfig:
        return stepConfigButton;
    case ChainButton::Distance:
        return distanceButton;
    case ChainButton::Speed:
        return speedButton;
    case ChainButton::None:
        break;
    }
    return nullptr;
}

void ConsoleScreen::sendStepConfig(std::int16_t motor) {
    const FieldNumber microsteps = convert(ConsoleField::Microsteps);
    // The frame carries the angle in hundredths of a degree, in one byte; a
    // value that does not fit is reported in degrees, as the operator typed it.
    const std::int16_t angleX100 = readWhole(ConsoleField::StepAngle);
    link.send(Frames::StepConfig(
        Motor(motor),
        {check(ConsoleField::Microsteps, microsteps), ConsoleFields::Key(ConsoleField::Microsteps)},
        {angleX100, QStringLiteral("step_angle_x100")}));
}

void ConsoleScreen::sendPulsesPerRev(std::int16_t motor) {
    link.send(Frames::PulsesPerRev(Motor(motor), {TextNumber(microstepsField->text()) * 200,
                                                  QStringLiteral("pulses_per_rev")}));
}

void ConsoleScreen::sendDirection(std::int16_t motor) {
    const QComboBox* box = directionBoxes.at(std::size_t(motor) - 1);
    const std::int16_t direction = box->currentText() == box->itemText(0) ? 0 : 1;
    link.send(Frames::Direction(Motor(motor), {direction, QStringLiteral("turn")},
                                {DirectionValue, QStringLiteral("direction_value")}));
}

void ConsoleScreen::sendDistance(std::int16_t motor) {
    link.send(Frames::Distance(Motor(motor), {read(ConsoleField::Distance, motor),
                                              ConsoleFields::Key(ConsoleField::Distance)}));
}

// The slider takes the speed text first (its change handler writes the value
// back into the speed field); the frame then carries the field as it reads
// after that.
void ConsoleScreen::sendSpeed(std::int16_t motor) {
    speedSlider->setValue(readWhole(ConsoleField::Speed));
    const double speed = TextNumber(speedField->text());
    const std::int16_t accel = readWhole(ConsoleField::Acceleration);
    link.send(Frames::Speed(Motor(motor), {speed, ConsoleFields::Key(ConsoleField::Speed)},
                            {accel, ConsoleFields::Key(ConsoleField::Acceleration)}));
}

void ConsoleScreen::sendFrameOf(const Step& step) {
    const auto motor = std::int16_t(step.sendsTo);
    switch (step.sends) {
    case TickSend::StepConfig:
        return sendStepConfig(motor);
    case TickSend::PulsesPerRev:
        return sendPulsesPerRev(motor);
    case TickSend::Direction:
        return sendDirection(motor);
    case TickSend::Distance:
        return sendDistance(motor);
    case TickSend::Speed:
        return sendSpeed(motor);
    case TickSend::None:
        return;
    }
}

void ConsoleScreen::stepConfigButtonClicked() {
    setTickPeriod(StepConfigPeriodMs);
    ConsoleStep = ConsoleSteps::StepConfigStart;
    stepConfigButton->setBackColour(BusyColour());
    restartTicks();
}

void ConsoleScreen::distanceButtonClicked() {
    ConsoleStep = ConsoleSteps::DirectionDistanceStart;
    distanceButton->setBackColour(BusyColour());
}

void ConsoleScreen::speedButtonClicked() {
    ConsoleStep = ConsoleSteps::SpeedStart;
    speedButton->setBackColour(BusyColour());
}

// A sending step is due at the next tick; a waiting step needs none.
bool ConsoleScreen::tickDue() const {
    const Step* step = ConsoleSteps::Find(ConsoleStep);
    return step != nullptr && step->sends != TickSend::None;
}

void ConsoleScreen::CaseTimer_Timer() {
    const Step* step = ConsoleSteps::Find(ConsoleStep);
    if (step == nullptr || step->sends == TickSend::None)
        return;
    try {
        sendFrameOf(*step);
    } catch (const Failure& failure) {
        ConsoleStep = 0;
        throw ChainStopped(failure, *step);
    }
    ConsoleStep = step->then;
    awaitReplyTo(*step);
}

void ConsoleScreen::awaitReplyTo(const Step& sent) {
    awaitedAfter = &sent;
    replyWait.start(ReplyWaitMs);
}

// Said once per stall: the wait is single-shot and starts again only with the
// next frame sent.
void ConsoleScreen::replyWaitTimedOut() {
    const Step* sent = std::exchange(awaitedAfter, nullptr);
    if (sent == nullptr || ConsoleStep != sent->then)
        return;
    stallMessage = StalledText(*sent);
    throw Failure(Failure::Kind::Port, stallMessage);
}

void ConsoleScreen::endReplyWait() {
    replyWait.stop();
    awaitedAfter = nullptr;
    if (!stallMessage.isEmpty())
        reporter.withdraw(std::exchange(stallMessage, QString()));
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
    endReplyWait();
    if (ColourButton* button = chainButton(step->button))
        button->setBackColour(IdleColour());
}
