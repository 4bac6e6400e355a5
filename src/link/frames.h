#pragma once
// The frames the panel sends, as values. Each builder takes the command's values,
// each with the key of the field the screen read it from, splits them into
// bytes (by floor division, never by masking) and returns the ten-byte frame,
// checksum filled in; the screen sends it with SerialLink::send. A conversion
// that fails throws Failure and builds nothing; the failure names the field by
// the key it came with and the range of the value's encoding.

#include "protocol.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// One frame: ten bytes, the checksum always matching bytes 0 to 8.
class CommandFrame {
public:
    using Head = std::array<std::uint8_t, Protocol::FrameSize - 1>;

    // Bytes 0 to 8 as given, then their checksum.
    explicit CommandFrame(const Head& head);

    std::uint8_t operator[](int pos) const { return m_bytes[std::size_t(pos)]; }
    // The ten bytes as they go out on the line.
    QByteArray bytes() const;

    friend bool operator==(const CommandFrame& a, const CommandFrame& b) {
        return a.m_bytes == b.m_bytes;
    }

private:
    std::array<std::uint8_t, Protocol::FrameSize> m_bytes{};
};

namespace Frames {

// A value of a frame and the key of the field the operator gave it in: a
// value that does not fit the frame is reported under that field, with the
// range of its encoding.
template <typename T> struct Field {
    T value;
    QString field;
};
using Int = Field<std::int16_t>;
using Real = Field<double>;

// The builders. A value with no field of its own (a fixed target) has no key.
CommandFrame StepConfig(Int motor, Int microsteps, Int stepAngleX100);
CommandFrame PulsesPerRev(Int motor, Real pulses);
CommandFrame Distance(Int motor, Real pulses);
CommandFrame Direction(Int motor, Int direction, Int value);
CommandFrame Speed(Int motor, Real speed, Int accel);
CommandFrame Stop(Int motor);
CommandFrame StopAll(Int feedback);
CommandFrame Run(Int motor);
CommandFrame RunAll(Int motorSelect, Int feedback);
CommandFrame HomeSetup(Int motor, Int direction, Int speed);
CommandFrame HomeStart(Int motor, Int signal);
CommandFrame StopMode(Int motor, Int mode);
CommandFrame FeedbackMode(Int motor, Int value);
CommandFrame SaveParams();
CommandFrame ReadInput(Int input);
CommandFrame WriteOutput(Int output, Int state, Int extra);

enum class StatusTarget : std::uint8_t {
    Inputs = Protocol::Row(Protocol::CommandId::InputStatus).target,
    Outputs = Protocol::Row(Protocol::CommandId::OutputStatus).target,
    Motors = Protocol::Row(Protocol::CommandId::MotorStatus).target
};
CommandFrame StatusQuery(StatusTarget target);

} // namespace Frames
