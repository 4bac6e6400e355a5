#pragma once
// The protocol module: the one frame buffer, the checksum, the common send tail,
// the millisecond wait and one builder per kind of frame. Builders take the
// command's values, split them into bytes (by floor division, never by masking),
// fill FrameBuffer and send it through the MSComm of the screen they serve.
// A conversion that fails throws Failure before anything is written.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class MSComm;

namespace Module1 {

using Frame = std::array<std::uint8_t, 10>;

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
void SendFrame(MSComm& port);

// Returns once delayMs have passed, processing pending events meanwhile; a delay
// of 0 or less returns at once without processing any event.
void WaitMs(double delayMs);

// The millisecond clock WaitMs reads: a 32-bit count that wraps. Tests may
// replace it; an empty function restores the system clock.
using MsClock = std::function<std::uint32_t()>;
void SetClock(MsClock clock);
std::uint32_t NowMs();

// The builders. Arguments are 16-bit integers unless they are doubles.
void SendStepConfig(MSComm& port, std::int16_t motor, std::int16_t microsteps,
                    std::int16_t stepAngleX100);
void SendPulsesPerRev(MSComm& port, std::int16_t motor, double pulses);
void SendDistance(MSComm& port, std::int16_t motor, double pulses);
void SendDirection(MSComm& port, std::int16_t motor, std::int16_t direction, std::int16_t value);
void SendSpeed(MSComm& port, std::int16_t motor, double speed, std::int16_t accel);
void SendStop(MSComm& port, std::int16_t motor);
void SendStopAll(MSComm& port, std::int16_t feedback);
void SendRun(MSComm& port, std::int16_t motor);
void SendRunAll(MSComm& port, std::int16_t motorSelect, std::int16_t feedback);
void SendHomeSetup(MSComm& port, std::int16_t motor, std::int16_t direction, std::int16_t speed);
void SendHomeStart(MSComm& port, std::int16_t motor, std::int16_t signal);
void SendStopMode(MSComm& port, std::int16_t motor, std::int16_t mode);
void SendFeedbackMode(MSComm& port, std::int16_t motor, std::int16_t value);
void SendSaveParams(MSComm& port);
void SendReadInput(MSComm& port, std::int16_t input);
void SendWriteOutput(MSComm& port, std::int16_t output, std::int16_t state, std::int16_t extra);

enum class StatusTarget : std::uint8_t { Inputs = 0xA5, Outputs = 0xB5, Motors = 0xC5 };
void SendStatusQuery(MSComm& port, StatusTarget target);

} // namespace Module1
