/*
 * Turns each incoming frame into a change of state and a reply, and moves the motors as time is
 * fed in. handle() looks up the command row, lets apply() change the state and then builds the
 * reply from the new state. Commands only set parameters and motor states; the pulses are counted
 * in step(), which advance() calls for each motor. Both sides share the Motor records, so a
 * downloaded parameter counts from the next step on.
 */
#include "controllermodel.h"

#include "controllerframe.h"

#include <algorithm>

using namespace VFrame;

namespace {

constexpr qint64 UnitsPerPulse = 60000; // rpm × pulses/rev per ms, in 1/60000 pulse
constexpr qint64 LongestStepMs = 60000; // keeps the products well inside 64 bits

// apply() uses target minus FirstMotor as an index into m_motors, so both counts have to agree.
static_assert(ControllerModel::MotorCount == Protocol::LastMotor - Protocol::FirstMotor + 1,
              "the motor status word has a point for every motor a frame can name");

} // namespace

// Compares all thirteen fields; a field added to MotorParams has to be added here too, or a
// difference in it goes unnoticed.
bool MotorParams::operator==(const MotorParams& o) const {
    return microsteps == o.microsteps && stepAngleX100 == o.stepAngleX100 &&
           pulsesPerRev == o.pulsesPerRev && distance == o.distance && direction == o.direction &&
           directionValue == o.directionValue && speedRpm == o.speedRpm && accel == o.accel &&
           stopMode == o.stopMode && feedback == o.feedback && homeDirection == o.homeDirection &&
           homeSpeed == o.homeSpeed && homeSignal == o.homeSignal;
}

QByteArray ControllerModel::handle(const QByteArray& frame) {
    if (frame.size() != Protocol::FrameSize || !frame.startsWith(Header()))
        return {};
    const Protocol::CommandRow* row =
        Protocol::FindCommand(At(frame, Protocol::Pos::Target), At(frame, Protocol::Pos::Command));
    if (row == nullptr)
        return {};
    // Applied before the reply is built, so that a reply reports the state after the command.
    apply(*row, frame);
    switch (row->answer) {
    case Protocol::Answer::Echo:
        break;
    case Protocol::Answer::InputState: {
        // A number outside the inputs is sent back as it came, with state 0, because input() reads
        // it as inactive.
        const int n = Value(frame, *row, "input");
        QByteArray reply = Make(row->target, row->code);
        Put(reply, Data(*row, "input"), n);
        Put(reply, Data(*row, "state"), input(n) ? 1 : 0);
        return reply;
    }
    case Protocol::Answer::StatusWord: {
        QByteArray reply = Make(row->target, row->code);
        for (int n = 1; n <= Protocol::StatusPointCount(row->id); ++n)
            PutStatusPoint(reply, row->id, n, pointLit(row->id, n));
        return reply;
    }
    }
    // The echo carries the data as received, even where apply() ignored them, such as a write to
    // an output that does not exist.
    QByteArray echo = frame;
    FixChecksum(echo);
    return echo;
}

void ControllerModel::apply(const Protocol::CommandRow& row, const QByteArray& f) {
    using Id = Protocol::CommandId;
    const auto value = [&row, &f](const char* name) { return Value(f, row, name); };
    // For a target that is no motor, m falls back to the first motor only because a reference must
    // bind to something; a case for such a target must not write through m.
    const quint8 target = At(f, Protocol::Pos::Target);
    // The motor the frame names; a frame for another target leaves it untouched.
    Motor& m = m_motors[Protocol::IsMotor(target) ? target - Protocol::FirstMotor : 0];
    MotorParams& p = m.params;
    switch (row.id) {
    case Id::StepConfig:
        p.microsteps = value("microsteps");
        p.stepAngleX100 = value("step_angle_x100");
        break;
    case Id::PulsesPerRev:
        p.pulsesPerRev = static_cast<quint32>(value("pulses"));
        break;
    case Id::Distance:
        p.distance = static_cast<quint32>(value("pulses"));
        break;
    case Id::Direction:
        p.direction = value("direction");
        p.directionValue = value("value");
        break;
    // The acceleration is only stored: step() moves at the full speed from the first millisecond.
    case Id::Speed:
        p.accel = value("acceleration");
        p.speedRpm = value("speed");
        break;
    // Position and pulses done stay as they are; the next run counts its distance from 0 again.
    case Id::Stop:
        m.state = MotorState::Idle;
        break;
    case Id::Run:
        startRun(m);
        break;
    case Id::HomeSetup:
        p.homeDirection = value("direction");
        p.homeSpeed = value("speed");
        break;
    case Id::Feedback:
        p.feedback = value("value");
        break;
    case Id::StopMode:
        p.stopMode = value("value");
        break;
    case Id::HomeStart:
        p.homeSignal = value("signal");
        m.state = MotorState::Homing;
        // Drops the part pulse left from a run, so that it does not count towards homing.
        m.fraction = 0;
        break;
    case Id::RunAll: {
        // Motors 3 and 5 must not run together: a run-all naming 3 leaves 5 at
        // rest and one naming 5 leaves 3 at rest; any other choice runs all six.
        m_runAllSelect = value("select");
        m_allFeedback = value("feedback");
        // 0 matches no motor, since n counts from 1.
        const int leftOut = m_runAllSelect == 3 ? 5 : m_runAllSelect == 5 ? 3 : 0;
        for (int n = 1; n <= MotorCount; ++n) {
            if (n != leftOut)
                startRun(m_motors[static_cast<std::size_t>(n - 1)]);
        }
        break;
    }
    case Id::StopAll:
        m_allFeedback = value("feedback");
        for (Motor& each : m_motors)
            each.state = MotorState::Idle;
        break;
    case Id::WriteOutput: {
        const int n = value("output");
        const int state = value("state");
        // A state above 1 changes nothing; it is not taken as on.
        if (n >= 1 && n <= OutputCount && state <= 1)
            m_outputs[static_cast<std::size_t>(n - 1)] = state == 1;
        break;
    }
    // Copies the parameters of every motor, whichever target the frame names; position and motion
    // are not saved.
    case Id::Save:
        for (int i = 0; i < MotorCount; ++i)
            m_saved[static_cast<std::size_t>(i)] = m_motors[static_cast<std::size_t>(i)].params;
        ++m_saveCount;
        break;
    case Id::ReadInput:
    case Id::InputStatus:
    case Id::OutputStatus:
    case Id::MotorStatus:
        break;
    }
}

bool ControllerModel::pointLit(Protocol::CommandId status, int n) const {
    switch (status) {
    case Protocol::CommandId::InputStatus:
        return input(n);
    case Protocol::CommandId::OutputStatus:
        return output(n);
    // Motor status: homing counts as lit, just like running.
    default:
        return motor(n).state != MotorState::Idle;
    }
}

// Starts the whole distance afresh, even for a motor already running. The position is kept, so
// runs add up. With distance 0 the motor goes idle at once.
void ControllerModel::startRun(Motor& m) {
    m.moved = 0;
    m.fraction = 0;
    m.state = m.params.distance > 0 ? MotorState::Running : MotorState::Idle;
}

// The fraction carries what is less than a pulse to the next step. At 60 rpm and 1600 pulses per
// revolution, 1 ms adds 96000 units: one pulse, 36000 left; the next makes 132000: two pulses,
// 12000 left.
void ControllerModel::step(Motor& m, qint64 ms) {
    const MotorParams& p = m.params;
    const qint64 perRev = p.pulsesPerRev > 0 ? p.pulsesPerRev : DefaultPulsesPerRev;
    if (m.state == MotorState::Running) {
        m.fraction += static_cast<qint64>(p.speedRpm) * perRev * ms;
        const qint64 due = m.fraction / UnitsPerPulse;
        m.fraction %= UnitsPerPulse;
        // Cuts the last step to what remains: distance 100 with 90 done and 16 due gives 10.
        const qint64 pulses = std::min<qint64>(due, p.distance - m.moved);
        m.moved += static_cast<quint32>(pulses);
        m.position += p.direction == 0 ? pulses : -pulses;
        if (m.moved >= p.distance)
            m.state = MotorState::Idle;
    } else if (m.state == MotorState::Homing) {
        const qint64 rpm = p.homeSpeed > 0 ? p.homeSpeed : DefaultHomeRpm;
        m.fraction += rpm * perRev * ms;
        const qint64 due = m.fraction / UnitsPerPulse;
        m.fraction %= UnitsPerPulse;
        // The distance to the origin caps the step, so homing stops at 0 and does not cross it.
        // The sign of the position picks the way; homeDirection and homeSignal play no part.
        const qint64 pulses = std::min<qint64>(due, m.position < 0 ? -m.position : m.position);
        m.position += m.position < 0 ? pulses : -pulses;
        if (m.position == 0)
            m.state = MotorState::Idle;
    }
}

// Splits a long time into pieces: 150000 ms becomes 60000, 60000 and 30000. Zero or negative time
// does nothing.
void ControllerModel::advance(qint64 ms) {
    while (ms > 0) {
        const qint64 piece = std::min(ms, LongestStepMs);
        for (Motor& m : m_motors)
            step(m, piece);
        ms -= piece;
    }
}

bool ControllerModel::anyMoving() const {
    return std::any_of(m_motors.begin(), m_motors.end(),
                       [](const Motor& m) { return m.state != MotorState::Idle; });
}

const Motor& ControllerModel::motor(int n) const {
    // Static, so that the reference returned for a bad number stays valid.
    static const Motor none;
    if (n < 1 || n > MotorCount)
        return none;
    return m_motors[static_cast<std::size_t>(n - 1)];
}

const MotorParams& ControllerModel::savedParams(int n) const {
    static const MotorParams none;
    if (n < 1 || n > MotorCount)
        return none;
    return m_saved[static_cast<std::size_t>(n - 1)];
}

bool ControllerModel::input(int n) const {
    // The range tests come first and keep a bad number from reaching the array.
    return n >= 1 && n <= InputCount && m_inputs[static_cast<std::size_t>(n - 1)];
}

void ControllerModel::setInput(int n, bool active) {
    if (n >= 1 && n <= InputCount)
        m_inputs[static_cast<std::size_t>(n - 1)] = active;
}

bool ControllerModel::output(int n) const {
    return n >= 1 && n <= OutputCount && m_outputs[static_cast<std::size_t>(n - 1)];
}
