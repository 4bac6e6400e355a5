#pragma once
// The protocol module: the one frame buffer, the checksum, the common send tail,
// the millisecond wait and one builder per kind of frame. Builders take the
// command's values, each with the caption of the field the screen read it from,
// split them into bytes (by floor division, never by masking), fill FrameBuffer
// and send it through the SerialLink of the screen they serve. A conversion that
// fails throws Failure before anything is written; the message names the field
// by the caption it came with and the range of the value's encoding.

#include "protocol.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class SerialLink;

namespace Module1 {

using Frame = std::array<std::uint8_t, Protocol::FrameSize>;

// The last frame built, checksum included. All zero when the program starts.
extern Frame FrameBuffer;
// The pause after every frame; nothing assigns it, so it stays 0.
extern std::int16_t FrameDelayMs;

// The port number last chosen on the console, and the flag a secondary screen
// sets after opening it so that the console reopens it on its next load. Device
// is what the number named when the console's port button resolved it: every
// later screen opens that device, even if plugging in an adapter meanwhile has
// given the number to another one. Empty: resolve the number at the opening.
struct PortHandoverData {
    std::int16_t PortNumber = 0;
    std::int16_t ReopenFlag = 0;
    QString Device;
};
extern PortHandoverData PortHandover;

// Byte 9 := low 8 bits of the sum of bytes 0..8.
void FillChecksum();
// FillChecksum, write the ten bytes to the port, WaitMs(FrameDelayMs).
void SendFrame(SerialLink& port);

// Returns once delayMs have passed, processing pending events meanwhile; a delay
// of 0 or less returns at once without processing any event.
void WaitMs(double delayMs);

// The millisecond clock WaitMs reads: a 32-bit count that wraps. Tests may
// replace it; an empty function restores the system clock.
using MsClock = std::function<std::uint32_t()>;
void SetClock(MsClock clock);
std::uint32_t NowMs();

// A value of a frame and the caption of the field the operator gave it in: a
// value that does not fit the frame is reported under that caption, with the
// range of its encoding.
template <typename T> struct Field {
    T value;
    QString caption;
};
using Int = Field<std::int16_t>;
using Real = Field<double>;

// The builders. A value with no field of its own (a fixed target) has no caption.
void SendStepConfig(SerialLink& port, Int motor, Int microsteps, Int stepAngleX100);
void SendPulsesPerRev(SerialLink& port, Int motor, Real pulses);
void SendDistance(SerialLink& port, Int motor, Real pulses);
void SendDirection(SerialLink& port, Int motor, Int direction, Int value);
void SendSpeed(SerialLink& port, Int motor, Real speed, Int accel);
void SendStop(SerialLink& port, Int motor);
void SendStopAll(SerialLink& port, Int feedback);
void SendRun(SerialLink& port, Int motor);
void SendRunAll(SerialLink& port, Int motorSelect, Int feedback);
void SendHomeSetup(SerialLink& port, Int motor, Int direction, Int speed);
void SendHomeStart(SerialLink& port, Int motor, Int signal);
void SendStopMode(SerialLink& port, Int motor, Int mode);
void SendFeedbackMode(SerialLink& port, Int motor, Int value);
void SendSaveParams(SerialLink& port);
void SendReadInput(SerialLink& port, Int input);
void SendWriteOutput(SerialLink& port, Int output, Int state, Int extra);

enum class StatusTarget : std::uint8_t {
    Inputs = Protocol::Target::InputStatus,
    Outputs = Protocol::Target::OutputStatus,
    Motors = Protocol::Target::MotorStatus
};
void SendStatusQuery(SerialLink& port, StatusTarget target);

} // namespace Module1
