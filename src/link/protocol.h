#pragma once
// The controller's line protocol, named once: the ten-byte frame's layout, its
// lead bytes, and the table of its commands. Commands and replies share the
// layout: FF AA 00, target, command, four data bytes, checksum (low 8 bits of
// the sum of bytes 0 to 8). Plain C++: the panel's link layer and the virtual
// controller both build on it.

#include <cstddef>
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

// The commands, one row each in the order of CommandId: code (byte 4), whom it
// addresses (byte 3: a motor's number, or the fixed byte of its kind), what the
// controller answers, and which values the virtual controller's log shows.
// To add a command: add its CommandId and its row here, its description in
// FrameDescription (framewords.cpp) and its builder in
// frames.h; the virtual controller then shows and answers it from the row (an
// effect on the modelled controller's state goes in ControllerModel::apply).
enum class CommandId : std::uint8_t {
    StepConfig,
    PulsesPerRev,
    Distance,
    Direction,
    Speed,
    Stop,
    Run,
    HomeSetup,
    Feedback,
    StopMode,
    HomeStart,
    RunAll,
    StopAll,
    ReadInput,
    WriteOutput,
    Save,
    InputStatus,
    OutputStatus,
    MotorStatus,
};

// Whom byte 3 names.
enum class TargetKind : std::uint8_t { Motor, AllMotors, Io, Save, Status };

// What the controller sends back: the frame itself, the state of the input the
// frame names (byte 6: 1 active, 0 inactive), or the status word of the query.
enum class Answer : std::uint8_t { Echo, InputState, StatusWord };

// How the controller's log shows a data value.
enum class Shown : std::uint8_t {
    None,
    Byte,          // the byte at pos
    Pair,          // bytes pos and pos + 1, low first
    Triple,        // bytes pos to pos + 2, low first
    DirectionWord, // the byte at pos: the word for forward (0) or reverse (1), else the number
    OnOffWord,     // the byte at pos: the word for off (0) or on (1), else the number
    StepAngle,     // the byte at pos in hundredths: "1.80"
};

struct ShownValue {
    Shown how = Shown::None;
    int pos = 0;
};

struct CommandRow {
    CommandId id;
    TargetKind kind;
    std::uint8_t target; // byte 3 for every kind but Motor
    std::uint8_t code;   // byte 4
    Answer answer;
    // The values the log shows, in the order of the row's description (%1,
    // %2; the words are FrameDescription's).
    ShownValue shown[2];
};

// Byte 3 of a motor's frame.
constexpr std::uint8_t FirstMotor = 1;
constexpr std::uint8_t LastMotor = 6;

// clang-format off
inline constexpr CommandRow Commands[] = {
    // id                     kind                   byte 3 code  answer
    {CommandId::StepConfig,   TargetKind::Motor,     0,    0x01, Answer::Echo,
     {{Shown::Pair, Pos::D0}, {Shown::StepAngle, Pos::D2}}},
    {CommandId::PulsesPerRev, TargetKind::Motor,     0,    0x02, Answer::Echo,
     {{Shown::Triple, Pos::D0}, {}}},
    {CommandId::Distance,     TargetKind::Motor,     0,    0x03, Answer::Echo,
     {{Shown::Triple, Pos::D0}, {}}},
    {CommandId::Direction,    TargetKind::Motor,     0,    0x04, Answer::Echo,
     {{Shown::DirectionWord, Pos::D0}, {Shown::Pair, Pos::D1}}},
    {CommandId::Speed,        TargetKind::Motor,     0,    0x05, Answer::Echo,
     {{Shown::Pair, Pos::D2}, {Shown::Pair, Pos::D0}}},
    {CommandId::Stop,         TargetKind::Motor,     0,    0x06, Answer::Echo,
     {}},
    {CommandId::Run,          TargetKind::Motor,     0,    0x09, Answer::Echo,
     {}},
    {CommandId::HomeSetup,    TargetKind::Motor,     0,    0x0A, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {Shown::Pair, Pos::D1}}},
    {CommandId::Feedback,     TargetKind::Motor,     0,    0x0D, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}}},
    {CommandId::StopMode,     TargetKind::Motor,     0,    0x0E, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}}},
    {CommandId::HomeStart,    TargetKind::Motor,     0,    0x0F, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}}},
    {CommandId::RunAll,       TargetKind::AllMotors, 0x09, 0x09, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {Shown::Byte, Pos::D1}}},
    {CommandId::StopAll,      TargetKind::AllMotors, 0x09, 0x06, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}}},
    {CommandId::ReadInput,    TargetKind::Io,        0x00, 0x0B, Answer::InputState,
     {{Shown::Byte, Pos::D0}, {}}},
    {CommandId::WriteOutput,  TargetKind::Io,        0x00, 0x0C, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {Shown::OnOffWord, Pos::D1}}},
    {CommandId::Save,         TargetKind::Save,      0xBC, 0x00, Answer::Echo,
     {}},
    {CommandId::InputStatus,  TargetKind::Status,    0xA5, 0x00, Answer::StatusWord,
     {}},
    {CommandId::OutputStatus, TargetKind::Status,    0xB5, 0x00, Answer::StatusWord,
     {}},
    {CommandId::MotorStatus,  TargetKind::Status,    0xC5, 0x00, Answer::StatusWord,
     {}},
};
// clang-format on

constexpr std::size_t CommandCount = sizeof(Commands) / sizeof(Commands[0]);

constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < CommandCount; ++i) {
        if (std::size_t(Commands[i].id) != i)
            return false;
    }
    return true;
}
static_assert(RowsInIdOrder(), "the rows of Commands follow the order of CommandId");

constexpr const CommandRow& Row(CommandId id) {
    return Commands[std::size_t(id)];
}

constexpr bool IsMotor(std::uint8_t target) {
    return target >= FirstMotor && target <= LastMotor;
}

// The motor command with this code, whatever byte 3 says; nullptr if none.
constexpr const CommandRow* FindMotorCommand(std::uint8_t code) {
    for (const CommandRow& row : Commands) {
        if (row.kind == TargetKind::Motor && row.code == code)
            return &row;
    }
    return nullptr;
}

// The command a frame's bytes 3 and 4 name; nullptr when the controller has no
// such addressee or command.
constexpr const CommandRow* FindCommand(std::uint8_t target, std::uint8_t code) {
    if (IsMotor(target))
        return FindMotorCommand(code);
    for (const CommandRow& row : Commands) {
        if (row.kind != TargetKind::Motor && row.target == target && row.code == code)
            return &row;
    }
    return nullptr;
}

// Every row is found by its own bytes 3 and 4: no two commands share them.
constexpr bool EachRowFoundByItsBytes() {
    for (const CommandRow& row : Commands) {
        const std::uint8_t target = row.kind == TargetKind::Motor ? FirstMotor : row.target;
        if (FindCommand(target, row.code) != &row)
            return false;
    }
    return true;
}
static_assert(EachRowFoundByItsBytes(), "two commands of the table share bytes 3 and 4");

// Byte 9 of a frame: the low 8 bits of the sum of bytes 0 to 8. The panel's
// frames and the virtual controller's replies and checks all use this one.
constexpr std::uint8_t Checksum(const std::uint8_t* frame) {
    unsigned sum = 0;
    for (int i = 0; i < Pos::Checksum; ++i)
        sum += frame[i];
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

} // namespace Protocol
