// The single-frame motor commands of the console, and homing. Each reads the
// fields it needs at the click, through their rows of the field table, and
// hands them to one builder; none changes a colour or the sequencer's step.
#include "consolecommands.h"

#include "consolelayout.h"
#include "failure.h"
#include "paneltext.h"
#include "seriallink.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

struct ConsoleCommandWords {
    Q_DECLARE_TR_FUNCTIONS(ConsoleCommandWords)
};

constexpr int HomePauseMs = 100;

// A value as the builders take it, with the key of the field it came from.
Frames::Int Value(std::int16_t value, ConsoleField field) {
    return {value, ConsoleFields::Key(field)};
}

} // namespace

ConsoleCommands::ConsoleCommands(SerialLink& link, const ConsoleLayout& controls, Alarm& pause)
    : m_link(link), m_controls(controls), m_pause(pause) {}

void ConsoleCommands::run(int motor) {
    m_link.send(Frames::Run(Value(std::int16_t(motor), ConsoleField::MotorNumber)));
}

void ConsoleCommands::stop(int motor) {
    dropHoming(motor);
    m_link.send(Frames::Stop(Value(std::int16_t(motor), ConsoleField::MotorNumber)));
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
// every homing still waiting: no start frame goes out after the switch. A stop
// drops them too, before its own frame goes out, and whether or not that frame
// can go out: "全部停止" and Esc every homing, a motor's "停 止" that motor's.
void ConsoleCommands::home(int motor) {
    const auto m = std::int16_t(motor);
    const FieldNumber speed = m_controls.convert(ConsoleField::HomeSpeed, motor);
    const FieldNumber direction = m_controls.convert(ConsoleField::HomeDirection, motor);
    m_controls.read(ConsoleField::HomeSignal, motor);
    const std::int16_t speedValue = m_controls.check(ConsoleField::HomeSpeed, speed);
    const std::int16_t directionValue = m_controls.check(ConsoleField::HomeDirection, direction);
    m_link.send(Frames::HomeSetup(Value(m, ConsoleField::MotorNumber),
                                  Value(directionValue, ConsoleField::HomeDirection),
                                  Value(speedValue, ConsoleField::HomeSpeed)));
    m_pending.push_back({motor, m_pause.clock().nowMs() + HomePauseMs});
    if (!m_pause.isActive())
        startHomePause();
}

// The pause of the oldest homing still waiting: what is left of its 100 ms.
void ConsoleCommands::startHomePause() {
    if (m_pending.empty())
        m_pause.stop();
    else
        m_pause.startAt(m_pending.front().dueMs);
}

void ConsoleCommands::dropHomings() {
    m_pending.clear();
    m_pause.stop();
}

void ConsoleCommands::dropHoming(int motor) {
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [motor](const PendingHome& h) { return h.motor == motor; }),
                    m_pending.end());
    startHomePause();
}

void ConsoleCommands::homePauseOver() {
    if (m_pending.empty())
        return;
    const int motor = m_pending.front().motor;
    m_pending.pop_front();
    startHomePause(); // the next homing's pause runs on, whatever this one's start does
    const std::int16_t signal = m_controls.readWhole(ConsoleField::HomeSignal, motor);
    m_link.send(Frames::HomeStart(Value(std::int16_t(motor), ConsoleField::MotorNumber),
                                  Value(signal, ConsoleField::HomeSignal)));
}

void ConsoleCommands::runAll() {
    // The feedback is converted first, the motor selection checked first.
    const FieldNumber feedback = m_controls.convert(ConsoleField::AllFeedback);
    const FieldNumber motorSelect = m_controls.convert(ConsoleField::MotorSelect);
    const std::int16_t motorSelectValue = m_controls.check(ConsoleField::MotorSelect, motorSelect);
    const std::int16_t feedbackValue = m_controls.check(ConsoleField::AllFeedback, feedback);
    m_link.send(Frames::RunAll(Value(motorSelectValue, ConsoleField::MotorSelect),
                               Value(feedbackValue, ConsoleField::AllFeedback)));
}

void ConsoleCommands::stopAll() {
    dropHomings();
    m_link.send(Frames::StopAll(
        Value(m_controls.readWhole(ConsoleField::AllFeedback), ConsoleField::AllFeedback)));
}

// A stop must not fail on a typing error: a feedback text the field refuses
// gives 0 in the frame, and the report says so after the frame is out. Only a
// port that cannot send keeps the stop from going out, and the report says
// that nothing was sent and why.
void ConsoleCommands::stopAllByKey() {
    dropHomings();
    std::optional<Failure> refused;
    std::int16_t feedback = 0;
    try {
        feedback = m_controls.readWhole(ConsoleField::AllFeedback);
    } catch (const Failure& failure) {
        refused = failure;
    }
    try {
        m_link.send(Frames::StopAll(Value(feedback, ConsoleField::AllFeedback)));
    } catch (const Failure& failure) {
        throw Failure(failure.kind(),
                      ConsoleCommandWords::tr("按 Esc 键的“全部停止”未能发出，没有发送任何帧：\n%1")
                          .arg(PanelText(failure)));
    }
    if (refused)
        throw Failure(
            refused->kind(),
            ConsoleCommandWords::tr("已按 Esc 键发出“全部停止”，其中急停/到位反馈命令以 0 "
                                    "代替，因为该栏的内容不可用：\n%1\n"
                                    "请改正该栏；“全部停止”按钮仍使用该栏的值。")
                .arg(PanelText(*refused)),
            refused->field());
}

void ConsoleCommands::save() {
    m_link.send(Frames::SaveParams());
}

// The motor number field and `field`, as a command on one motor takes them:
// `field` is converted first, the motor number checked first.
std::pair<Frames::Int, Frames::Int> ConsoleCommands::motorAnd(ConsoleField field) const {
    const FieldNumber value = m_controls.convert(field);
    const FieldNumber motor = m_controls.convert(ConsoleField::MotorNumber);
    const std::int16_t motorValue = m_controls.check(ConsoleField::MotorNumber, motor);
    return {Value(motorValue, ConsoleField::MotorNumber),
            Value(m_controls.check(field, value), field)};
}

void ConsoleCommands::stopMode() {
    const auto [motor, mode] = motorAnd(ConsoleField::StopMode);
    m_link.send(Frames::StopMode(motor, mode));
}

void ConsoleCommands::feedback() {
    const auto [motor, value] = motorAnd(ConsoleField::Feedback);
    m_link.send(Frames::FeedbackMode(motor, value));
}
