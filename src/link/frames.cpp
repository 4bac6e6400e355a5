#include "frames.h"

#include "failure.h"
#include "numbers.h"
#include "protocol.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <utility>

CommandFrame::CommandFrame(const Head& head) {
    for (std::size_t i = 0; i < head.size(); ++i)
        m_bytes[i] = head[i];
    m_bytes[Protocol::Pos::Checksum] = Protocol::Checksum(m_bytes.data());
}

QByteArray CommandFrame::bytes() const {
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()),
                      static_cast<qsizetype>(m_bytes.size()));
}

namespace Frames {

namespace {

// A value that a frame carries in more than one byte, with what the operator
// should be told when it does not fit: its name and the range of its encoding.
struct Wide {
    double value;
    const QString& field;
    const QString& range;
};

// One byte of a wide value's split. A part that does not fit a byte means the
// whole value is out of its encoding's range, and the message says so.
std::uint8_t PartOf(double part, const Wide& whole) {
    const double r = std::nearbyint(part);
    if (!(r >= 0.0 && r <= 255.0))
        throw Failure::outOfRange(whole.field, whole.value, whole.range);
    return ToByte(part, whole.field);
}

// The low byte of a wide value, the only part that is rounded. A value inside
// its range can still fail here: 255.5 leaves 255.5 below the next byte, which
// rounds (halves to even) up to 256, and no byte carries that.
std::uint8_t LowPartOf(double part, const Wide& whole) {
    if (std::nearbyint(part) == 256.0) {
        Failure::Facts facts;
        facts.field = whole.field;
        facts.number = whole.value;
        facts.range = whole.range;
        throw Failure(Failure::Fault::CarriedOver, std::move(facts));
    }
    return PartOf(part, whole);
}

// floor(v / d) for the splits. Dividing a negative value so small that the
// quotient underflows gives -0, whose floor is -0 and would pass as byte 0; the
// true quotient is below 0, so its floor is at most -1, which no byte carries.
double FloorQuotient(double v, double d) {
    const double q = Floor(v / d);
    return (v < 0.0 && q > -1.0) ? -1.0 : q;
}

struct Pair {
    std::uint8_t low;
    std::uint8_t high;
};

struct Triple {
    std::uint8_t b0;
    std::uint8_t b1;
    std::uint8_t b2;
};

// A 16-bit integer as low and high byte: high = floor(v / 256), low = v - high * 256.
Pair IntegerPair(std::int16_t v, const QString& field) {
    const Wide whole{double(v), field, WordRange()};
    const std::uint8_t high = PartOf(FloorQuotient(v, 256.0), whole);
    const std::uint8_t low = PartOf(v - high * 256.0, whole);
    return {low, high};
}

// The speed as low and high byte. high * 256 is a signed 16-bit product, so a
// high byte of 128 or more fails; the low remainder is rounded, halves to even.
Pair SpeedPair(double v, const QString& field) {
    const Wide whole{v, field, WordRange()};
    const std::uint8_t high = PartOf(FloorQuotient(v, 256.0), whole);
    if (high >= 128)
        throw Failure::outOfRange(field, v, WordRange());
    const auto highTimes256 = static_cast<std::int16_t>(high * 256);
    const std::uint8_t low = LowPartOf(v - highTimes256, whole);
    return {low, high};
}

// A 24-bit value as three bytes; only the low remainder is rounded.
Triple ByteTriple(double v, const QString& field) {
    const QString range = QStringLiteral("0～16777215");
    const Wide whole{v, field, range};
    const std::uint8_t b2 = PartOf(FloorQuotient(v, 65536.0), whole);
    const double r = v - b2 * 65536.0;
    const std::uint8_t b1 = PartOf(FloorQuotient(r, 256.0), whole);
    const std::uint8_t b0 = LowPartOf(r - b1 * 256.0, whole);
    return {b0, b1, b2};
}

// Whom a frame is for: its command, and byte 3 with the key it came with (a
// motor's number), or the fixed byte of the command's kind.
struct To {
    Protocol::CommandId id;
    double target;
    QString targetField;
};

To Motor(Protocol::CommandId id, const Int& motor) {
    return {id, double(motor.value), motor.field};
}

To Fixed(Protocol::CommandId id) {
    return {id, double(Protocol::Row(id).target), {}};
}

// Bytes 0..8 in order, each converted as it is placed; a value that fails
// builds nothing.
CommandFrame Put(const To& to, double d0, double d1, double d2, double d3,
                 const QString& d0Field = {}, const QString& d1Field = {},
                 const QString& d2Field = {}) {
    CommandFrame::Head head{};
    head[Protocol::Pos::Lead0] = Protocol::Lead0;
    head[Protocol::Pos::Lead1] = Protocol::Lead1;
    head[Protocol::Pos::Lead2] = Protocol::Lead2;
    head[Protocol::Pos::Target] = ToByte(to.target, to.targetField);
    head[Protocol::Pos::Command] = Protocol::Row(to.id).code;
    head[Protocol::Pos::D0] = ToByte(d0, d0Field);
    head[Protocol::Pos::D1] = ToByte(d1, d1Field);
    head[Protocol::Pos::D2] = ToByte(d2, d2Field);
    head[Protocol::Pos::D3] = ToByte(d3);
    return CommandFrame(head);
}

} // namespace

using Id = Protocol::CommandId;

namespace {

// A motor's frame whose data are one byte and a 16-bit value after it.
CommandFrame ByteAndPair(Id id, const Int& motor, const Int& byte, const Int& wide) {
    const Pair p = IntegerPair(wide.value, wide.field);
    return Put(Motor(id, motor), byte.value, p.low, p.high, 0, byte.field);
}

} // namespace

CommandFrame StepConfig(Int motor, Int microsteps, Int stepAngleX100) {
    const Pair m = IntegerPair(microsteps.value, microsteps.field);
    return Put(Motor(Id::StepConfig, motor), m.low, m.high, stepAngleX100.value, 0, {}, {},
               stepAngleX100.field);
}

CommandFrame PulsesPerRev(Int motor, Real pulses) {
    const Triple p = ByteTriple(pulses.value, pulses.field);
    return Put(Motor(Id::PulsesPerRev, motor), p.b0, p.b1, p.b2, 0);
}

CommandFrame Distance(Int motor, Real pulses) {
    const Triple p = ByteTriple(pulses.value, pulses.field);
    return Put(Motor(Id::Distance, motor), p.b0, p.b1, p.b2, 0);
}

CommandFrame Direction(Int motor, Int direction, Int value) {
    return ByteAndPair(Id::Direction, motor, direction, value);
}

CommandFrame Speed(Int motor, Real speed, Int accel) {
    const Pair a = IntegerPair(accel.value, accel.field);
    const Pair s = SpeedPair(speed.value, speed.field);
    return Put(Motor(Id::Speed, motor), a.low, a.high, s.low, s.high);
}

CommandFrame Stop(Int motor) {
    return Put(Motor(Id::Stop, motor), 0, 0, 0, 0);
}

CommandFrame StopAll(Int feedback) {
    return Put(Fixed(Id::StopAll), feedback.value, 0, 0, 0, feedback.field);
}

CommandFrame Run(Int motor) {
    return Put(Motor(Id::Run, motor), 0, 0, 0, 0);
}

CommandFrame RunAll(Int motorSelect, Int feedback) {
    return Put(Fixed(Id::RunAll), motorSelect.value, feedback.value, 0, 0, motorSelect.field,
               feedback.field);
}

CommandFrame HomeSetup(Int motor, Int direction, Int speed) {
    return ByteAndPair(Id::HomeSetup, motor, direction, speed);
}

CommandFrame HomeStart(Int motor, Int signal) {
    return Put(Motor(Id::HomeStart, motor), signal.value, 0, 0, 0, signal.field);
}

CommandFrame StopMode(Int motor, Int mode) {
    return Put(Motor(Id::StopMode, motor), mode.value, 0, 0, 0, mode.field);
}

CommandFrame FeedbackMode(Int motor, Int value) {
    return Put(Motor(Id::Feedback, motor), value.value, 0, 0, 0, value.field);
}

CommandFrame SaveParams() {
    return Put(Fixed(Id::Save), 0, 0, 0, 0);
}

CommandFrame ReadInput(Int input) {
    return Put(Fixed(Id::ReadInput), input.value, 0, 0, 0, input.field);
}

CommandFrame WriteOutput(Int output, Int state, Int extra) {
    return Put(Fixed(Id::WriteOutput), output.value, state.value, extra.value, 0, output.field,
               state.field, extra.field);
}

namespace {

Id StatusQueryOf(StatusTarget target) {
    switch (target) {
    case StatusTarget::Inputs:
        return Id::InputStatus;
    case StatusTarget::Outputs:
        return Id::OutputStatus;
    case StatusTarget::Motors:
        break;
    }
    return Id::MotorStatus;
}

} // namespace

CommandFrame StatusQuery(StatusTarget target) {
    return Put(Fixed(StatusQueryOf(target)), 0, 0, 0, 0);
}

} // namespace Frames
