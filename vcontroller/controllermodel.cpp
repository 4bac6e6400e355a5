/*
 * Turns command frames into changes of state and replies, and works out motor motion from elapsed
 * time. handle() finds the command's row in the protocol table, lets apply() change the state and
 * only then builds the reply, so a reply carries the state after the command. Run and home
 * commands merely put a motor into a moving state; its position changes in advance(), which calls
 * step() for each motor. The model holds no lock, so calls from several threads must be serialized
 * outside it.
 */
#include "controllermodel.h"

#include "controllerframe.h"

#include <algorithm>

using namespace VFrame;

namespace {

constexpr qint64 UnitsPerPulse = 60000; // rpm × pulses/rev per ms, in 1/60000 pulse
// The largest product, 65535 rpm × 16777215 pulses × 60000 ms, is about 6.6e16; the limit is about
// 9.2e18.
constexpr qint64 LongestStepMs = 60000; // keeps the products well inside 64 bits

// Low byte first: 2C 01 gives 44 + 1 × 256 = 300.
int Pair(const QByteArray& f, int low) {
    return At(f, low) + At(f, low + 1) * 256;
}

// Low byte first in D0 to D2: 40 0D 03 gives 64 + 13 × 256 + 3 × 65536 = 200000. The largest
// value, 16777215, still fits the int in which the sum is made.
quint32 Triple(const QByteArray& f) {
    return static_cast<quint32>(At(f, D0) + At(f, D1) * 256 + At(f, D2) * 65536);
}

// Rebuilt through Make(), so the checksum is computed anew and not copied from the request.
QByteArray Echo(const QByteArray& f) {
    return Make(At(f, TargetPos), At(f, CommandPos), At(f, D0), At(f, D1), At(f, D2), At(f, D3));
}

// Two motors per status byte: the odd motor in bit 4, the even one in bit 0; a
// bit is 1 while its motor is at rest.
quint8 MotorPairBits(const Motor& odd, const Motor& even) {
    const auto rest = [](const Motor& m) { return m.state == MotorState::Idle; };
    return static_cast<quint8>((rest(odd) ? 0x10 : 0) | (rest(even) ? 0x01 : 0));
}

// Point 1 is bit 0 of the last byte and point 9 is bit 0 of the middle one; input 13 alone gives
// 00 10 00. The first byte stays 0, as 16 bits hold all the points.
template <std::size_t N> std::array<quint8, 3> PointBits(const std::array<bool, N>& points) {
    unsigned word = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (points[i])
            word |= 1u << i;
    }
    return {0, static_cast<quint8>(word >> 8), static_cast<quint8>(word & 0xFFu)};
}

} // namespace

// Compares field by field, so a field added to MotorParams must be added here too, or a difference
// in it goes unnoticed.
bool MotorParams::operator==(const MotorParams& o) const {
    return microsteps == o.microsteps && stepAngleX100 == o.stepAngleX100 &&
           pulsesPerRev == o.pulsesPerRev && distance == o.distance && direction == o.direction &&
           directionValue == o.directionValue && speedRpm == o.speedRpm && accel == o.accel &&
           stopMode == o.stopMode && feedback == o.feedback && homeDirection == o.homeDirection &&
           homeSpeed == o.homeSpeed && homeSignal == o.homeSignal;
}

QByteArray ControllerModel::handle(const QByteArray& frame) {
    // Size and lead bytes are tested here, but not the checksum: that is the caller's part.
    if (frame.size() != Size || !frame.startsWith(Header()))
        return {};
    const Protocol::CommandRow* row =
        Protocol::FindCommand(At(frame, TargetPos), At(frame, CommandPos));
    if (row == nullptr)
        return {};
    apply(row->id, frame);
    switch (row->answer) {
    case Protocol::Answer::Echo:
        break;
    case Protocol::Answer::InputState: {
        const quint8 n = At(frame, D0);
        return Make(row->target, row->code, n, input(n) ? 1 : 0, 0, 0);
    }
    case Protocol::Answer::StatusWord: {
        const std::array<quint8, 3> word = statusWord(row->id);
        // The status bytes begin at byte 4, where other replies carry the command code.
        return Make(row->target, word[0], word[1], word[2], 0, 0);
    }
    }
    return Echo(frame);
}

void ControllerModel::apply(Protocol::CommandId id, const QByteArray& f) {
    using Id = Protocol::CommandId;
    const quint8 target = At(f, TargetPos);
    // The motor the frame names; a frame for another target leaves it untouched.
    Motor& m = m_motors[Protocol::IsMotor(target) ? target - 1 : 0];
    MotorParams& p = m.params;
    switch (id) {
    case Id::StepConfig:
        p.microsteps = Pair(f, D0);
        p.stepAngleX100 = At(f, D2);
        break;
    case Id::PulsesPerRev:
        p.pulsesPerRev = Triple(f);
        break;
    case Id::Distance:
        p.distance = Triple(f);
        break;
    case Id::Direction:
        p.direction = At(f, D0);
        p.directionValue = Pair(f, D1);
        break;
    case Id::Speed:
        p.accel = Pair(f, D0);
        p.speedRpm = Pair(f, D2);
        break;
    case Id::Stop:
        // Position and moved stay as they are, but a later Run counts its distance from 0 again
        // and does not finish the stopped run.
        m.state = MotorState::Idle;
        break;
    case Id::Run:
        startRun(m);
        break;
    case Id::HomeSetup:
        p.homeDirection = At(f, D0);
        p.homeSpeed = Pair(f, D1);
        break;
    case Id::Feedback:
        p.feedback = At(f, D0);
        break;
    case Id::StopMode:
        p.stopMode = At(f, D0);
        break;
    case Id::HomeStart:
        p.homeSignal = At(f, D0);
        m.state = MotorState::Homing;
        m.fraction = 0;
        break;
    case Id::RunAll: {
        // Motors 3 and 5 must not run together: a run-all naming 3 leaves 5 at
        // rest and one naming 5 leaves 3 at rest; any other choice runs all six.
        m_runAllSelect = At(f, D0);
        m_allFeedback = At(f, D1);
        const int leftOut = m_runAllSelect == 3 ? 5 : m_runAllSelect == 5 ? 3 : 0;
        for (int n = 1; n <= MotorCount; ++n) {
            if (n != leftOut)
                startRun(m_motors[n - 1]);
        }
        break;
    }
    case Id::StopAll:
        m_allFeedback = At(f, D0);
        for (Motor& each : m_motors)
            each.state = MotorState::Idle;
        break;
    case Id::WriteOutput: {
        const int n = At(f, D0);
        const int state = At(f, D1);
        // A number out of range or a state above 1 changes no output; handle() still replies as
        // the command's row says.
        if (n >= 1 && n <= OutputCount && state <= 1)
            m_outputs[static_cast<std::size_t>(n - 1)] = state == 1;
        break;
    }
    // Only the parameters are copied, for all six motors; motion and outputs are not part of the
    // saved copy.
    case Id::Save:
        for (int i = 0; i < MotorCount; ++i)
            m_saved[static_cast<std::size_t>(i)] = m_motors[static_cast<std::size_t>(i)].params;
        ++m_saveCount;
        break;
    // These only read. They are listed without a default so that a compiler's switch warning can
    // point out a new command id.
    case Id::ReadInput:
    case Id::InputStatus:
    case Id::OutputStatus:
    case Id::MotorStatus:
        break;
    }
}

std::array<quint8, 3> ControllerModel::statusWord(Protocol::CommandId id) const {
    switch (id) {
    case Protocol::CommandId::InputStatus:
        return inputStatus();
    case Protocol::CommandId::OutputStatus:
        return outputStatus();
    default:
        return motorStatus();
    }
}

// Each run starts from zero pulses done, even if the motor was already moving. With no distance
// set there is nothing to travel and the motor goes to rest at once.
void ControllerModel::startRun(Motor& m) {
    m.moved = 0;
    m.fraction = 0;
    m.state = m.params.distance > 0 ? MotorState::Running : MotorState::Idle;
}

// Converts time to whole pulses and carries the rest, so short ticks lose nothing. At 100 rpm and
// 1600 pulses per revolution, 1 ms adds 160000: 2 pulses, 40000 carried; the next ms makes 200000:
// 3 pulses, 20000 carried.
void ControllerModel::step(Motor& m, qint64 ms) {
    const MotorParams& p = m.params;
    const qint64 perRev = p.pulsesPerRev > 0 ? p.pulsesPerRev : DefaultPulsesPerRev;
    if (m.state == MotorState::Running) {
        m.fraction += static_cast<qint64>(p.speedRpm) * perRev * ms;
        const qint64 due = m.fraction / UnitsPerPulse;
        m.fraction %= UnitsPerPulse;
        // The last step is cut to what is left: with 32 pulses due and 10 to go, it moves 10.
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
        // Homing heads for position 0 from either side and is cut so as not to pass it; the
        // downloaded home direction plays no part. A motor already at 0 comes to rest in its first
        // step.
        const qint64 pulses = std::min<qint64>(due, m.position < 0 ? -m.position : m.position);
        m.position += m.position < 0 ? pulses : -pulses;
        if (m.position == 0)
            m.state = MotorState::Idle;
    }
}

// Long spans are cut up, 150000 ms into 60000, 60000 and 30000, to keep step() within its number
// range. Zero or negative time does nothing.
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

// Returns a reference into the model, which later commands change and which must not outlive it; a
// number out of range gives a shared motor at rest with zero parameters.
const Motor& ControllerModel::motor(int n) const {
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
    return n >= 1 && n <= InputCount && m_inputs[static_cast<std::size_t>(n - 1)];
}

void ControllerModel::setInput(int n, bool active) {
    if (n >= 1 && n <= InputCount)
        m_inputs[static_cast<std::size_t>(n - 1)] = active;
}

bool ControllerModel::output(int n) const {
    return n >= 1 && n <= OutputCount && m_outputs[static_cast<std::size_t>(n - 1)];
}

std::array<quint8, 3> ControllerModel::inputStatus() const {
    return PointBits(m_inputs);
}

std::array<quint8, 3> ControllerModel::outputStatus() const {
    return PointBits(m_outputs);
}

std::array<quint8, 3> ControllerModel::motorStatus() const {
    return {MotorPairBits(m_motors[0], m_motors[1]), MotorPairBits(m_motors[2], m_motors[3]),
            MotorPairBits(m_motors[4], m_motors[5])};
}
