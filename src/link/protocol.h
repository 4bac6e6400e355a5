#pragma once
// The controller's line protocol, named once: the ten-byte frame's layout, its
// lead bytes, its targets and its command codes. Commands and replies share the
// layout: FF AA 00, target, command, four data bytes, checksum (low 8 bits of
// the sum of bytes 0 to 8). Plain C++: the panel's link layer and the virtual
// controller both build on it.

#include <cstdint>

namespace Protocol {

// Positions of the bytes in a frame.
namespace Pos {
constexpr int Lead0 = 0;
constexpr int Lead1 = 1;
constexpr int Lead2 = 2;
constexpr int Target = 3;
constexpr int Command = 4;
constexpr int D0 = 5;
constexpr int D1 = 6;
constexpr int D2 = 7;
constexpr int D3 = 8;
constexpr int Checksum = 9;
} // namespace Pos

constexpr int FrameSize = 10;

// The three bytes every frame starts with.
constexpr std::uint8_t Lead0 = 0xFF;
constexpr std::uint8_t Lead1 = 0xAA;
constexpr std::uint8_t Lead2 = 0x00;

// Byte 3 of a frame: a motor number 1 to 6, or one of these.
namespace Target {
constexpr std::uint8_t Io = 0x00;
constexpr std::uint8_t AllMotors = 0x09;
constexpr std::uint8_t Save = 0xBC;
constexpr std::uint8_t InputStatus = 0xA5;
constexpr std::uint8_t OutputStatus = 0xB5;
constexpr std::uint8_t MotorStatus = 0xC5;
} // namespace Target

// Byte 4 of a frame.
namespace Command {
constexpr std::uint8_t SaveOrStatus = 0x00;
constexpr std::uint8_t StepConfig = 0x01;
constexpr std::uint8_t PulsesPerRev = 0x02;
constexpr std::uint8_t Distance = 0x03;
constexpr std::uint8_t Direction = 0x04;
constexpr std::uint8_t Speed = 0x05;
constexpr std::uint8_t Stop = 0x06;
constexpr std::uint8_t Run = 0x09;
constexpr std::uint8_t HomeSetup = 0x0A;
constexpr std::uint8_t ReadInput = 0x0B;
constexpr std::uint8_t WriteOutput = 0x0C;
constexpr std::uint8_t Feedback = 0x0D;
constexpr std::uint8_t StopMode = 0x0E;
constexpr std::uint8_t HomeStart = 0x0F;
} // namespace Command

// Byte 9 of a frame: the low 8 bits of the sum of bytes 0 to 8. The panel's
// frames and the virtual controller's replies and checks all use this one.
constexpr std::uint8_t Checksum(const std::uint8_t* frame) {
    unsigned sum = 0;
    for (int i = 0; i < Pos::Checksum; ++i)
        sum += frame[i];
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

} // namespace Protocol
