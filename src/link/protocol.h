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

// How a data value is read from its bytes.
enum class Width : std::uint8_t {
    Byte,      // the byte at pos
    Pair,      // bytes pos and pos + 1, low first
    Triple,    // bytes pos to pos + 2, low first
    HighFirst, // bytes pos and pos + 1, high first (a status word)
};

// A value a frame carries: its name (the same in every language: it names
// the value in stepper-ctl's JSON), where it is, how it is read, and whether
// only the controller's reply carries it.
struct DataValue {
    const char* name = nullptr;
    int pos = 0;
    Width width = Width::Byte;
    bool replyOnly = false;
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
    // The command's name, the same in every language ("step-config").
    const char* name;
    // The values the frame carries, as a decoder reads them.
    DataValue data[3];
};

// Byte 3 of a motor's frame.
constexpr std::uint8_t FirstMotor = 1;
constexpr std::uint8_t LastMotor = 6;

// clang-format off
inline constexpr CommandRow Commands[] = {
    // id                     kind                   byte 3 code  answer
    //  the values the log shows
    //  the name, and the values a decoder reads
    {CommandId::StepConfig,   TargetKind::Motor,     0,    0x01, Answer::Echo,
     {{Shown::Pair, Pos::D0}, {Shown::StepAngle, Pos::D2}},
     "step-config", {{"microsteps", Pos::D0, Width::Pair}, {"step_angle_x100", Pos::D2, Width::Byte}}},
    {CommandId::PulsesPerRev, TargetKind::Motor,     0,    0x02, Answer::Echo,
     {{Shown::Triple, Pos::D0}, {}},
     "pulses-per-rev", {{"pulses", Pos::D0, Width::Triple}}},
    {CommandId::Distance,     TargetKind::Motor,     0,    0x03, Answer::Echo,
     {{Shown::Triple, Pos::D0}, {}},
     "distance", {{"pulses", Pos::D0, Width::Triple}}},
    {CommandId::Direction,    TargetKind::Motor,     0,    0x04, Answer::Echo,
     {{Shown::DirectionWord, Pos::D0}, {Shown::Pair, Pos::D1}},
     "direction", {{"direction", Pos::D0, Width::Byte}, {"value", Pos::D1, Width::Pair}}},
    {CommandId::Speed,        TargetKind::Motor,     0,    0x05, Answer::Echo,
     {{Shown::Pair, Pos::D2}, {Shown::Pair, Pos::D0}},
     "speed", {{"acceleration", Pos::D0, Width::Pair}, {"speed", Pos::D2, Width::Pair}}},
    {CommandId::Stop,         TargetKind::Motor,     0,    0x06, Answer::Echo,
     {},
     "stop", {}},
    {CommandId::Run,          TargetKind::Motor,     0,    0x09, Answer::Echo,
     {},
     "run", {}},
    {CommandId::HomeSetup,    TargetKind::Motor,     0,    0x0A, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {Shown::Pair, Pos::D1}},
     "home-setup", {{"direction", Pos::D0, Width::Byte}, {"speed", Pos::D1, Width::Pair}}},
    {CommandId::Feedback,     TargetKind::Motor,     0,    0x0D, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}},
     "feedback", {{"value", Pos::D0, Width::Byte}}},
    {CommandId::StopMode,     TargetKind::Motor,     0,    0x0E, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}},
     "stop-mode", {{"value", Pos::D0, Width::Byte}}},
    {CommandId::HomeStart,    TargetKind::Motor,     0,    0x0F, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}},
     "home-start", {{"signal", Pos::D0, Width::Byte}}},
    {CommandId::RunAll,       TargetKind::AllMotors, 0x09, 0x09, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {Shown::Byte, Pos::D1}},
     "run-all", {{"select", Pos::D0, Width::Byte}, {"feedback", Pos::D1, Width::Byte}}},
    {CommandId::StopAll,      TargetKind::AllMotors, 0x09, 0x06, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {}},
     "stop-all", {{"feedback", Pos::D0, Width::Byte}}},
    {CommandId::ReadInput,    TargetKind::Io,        0x00, 0x0B, Answer::InputState,
     {{Shown::Byte, Pos::D0}, {}},
     "read-input", {{"input", Pos::D0, Width::Byte}, {"state", Pos::D1, Width::Byte, true}}},
    {CommandId::WriteOutput,  TargetKind::Io,        0x00, 0x0C, Answer::Echo,
     {{Shown::Byte, Pos::D0}, {Shown::OnOffWord, Pos::D1}},
     "write-output", {{"output", Pos::D0, Width::Byte}, {"state", Pos::D1, Width::Byte}}},
    {CommandId::Save,         TargetKind::Save,      0xBC, 0x00, Answer::Echo,
     {},
     "save", {}},
    {CommandId::InputStatus,  TargetKind::Status,    0xA5, 0x00, Answer::StatusWord,
     {},
     "input-status", {{"word", Pos::D0, Width::HighFirst, true}}},
    {CommandId::OutputStatus, TargetKind::Status,    0xB5, 0x00, Answer::StatusWord,
     {},
     "output-status", {{"word", Pos::D0, Width::HighFirst, true}}},
    {CommandId::MotorStatus,  TargetKind::Status,    0xC5, 0x00, Answer::StatusWord,
     {},
     "motor-status", {{"motors12", Pos::Command, Width::Byte, true}, {"motors34", Pos::D0, Width::Byte, true}, {"motors56", Pos::D1, Width::Byte, true}}},
};
// clang-format on

constexpr std::size_t CommandCount = sizeof(Commands) / sizeof(Commands[0]);

// A data value of a frame, read as its row says.
constexpr int ValueOf(const DataValue& value, const std::uint8_t* frame) {
    const std::uint8_t* at = frame + value.pos;
    switch (value.width) {
    case Width::Byte:
        return at[0];
    case Width::Pair:
        return at[0] + at[1] * 256;
    case Width::Triple:
        return at[0] + at[1] * 256 + at[2] * 65536;
    case Width::HighFirst:
        return at[0] * 256 + at[1];
    }
    return 0;
}

// The points of the three status words, as the status screen shows them as
// lamps. Inputs (13) and outputs (12): bit n - 1 of the word in bytes 5 (high)
// and 6 (low), a set bit lit. Motors (6): byte 4 holds motors 1 and 2, byte 5
// motors 3 and 4, byte 6 motors 5 and 6, bit 4 the odd motor and bit 0 the even
// one, a clear bit lit.
constexpr int StatusPointCount(CommandId status) {
    return status == CommandId::InputStatus ? 13 : status == CommandId::OutputStatus ? 12 : 6;
}
constexpr bool StatusPointBit(CommandId status, const std::uint8_t* frame, int point) {
    if (status == CommandId::MotorStatus)
        return (frame[Pos::Command + (point - 1) / 2] & (point % 2 == 1 ? 0x10 : 0x01)) != 0;
    return ((frame[Pos::D0] * 256 + frame[Pos::D1]) >> (point - 1) & 1) != 0;
}
constexpr bool StatusPointLit(CommandId status, bool bit) {
    return status == CommandId::MotorStatus ? !bit : bit;
}

// The bytes a value of this width is read from.
constexpr int ByteCount(Width width) {
    return width == Width::Byte ? 1 : width == Width::Triple ? 3 : 2;
}

// The status query whose reply the `size` bytes at `read` are: they start
// with the first two lead bytes, byte 3 is the query's (a status reply carries
// its word from byte 4 on, so byte 3 alone tells which query it answers) and
// they hold every byte the query's values are read from; nullptr for any other
// read. Byte 2 and the checksum are not looked at.
constexpr const CommandRow* StatusReplyRow(const std::uint8_t* read, int size) {
    if (size <= Pos::Target || read[Pos::Lead0] != Lead0 || read[Pos::Lead1] != Lead1)
        return nullptr;
    for (const CommandRow& row : Commands) {
        if (row.kind != TargetKind::Status || row.target != read[Pos::Target])
            continue;
        for (const DataValue& value : row.data)
            if (value.name != nullptr && value.pos + ByteCount(value.width) > size)
                return nullptr;
        return &row;
    }
    return nullptr;
}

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
