#pragma once
// The step rules of the three screens, written out once more for the fuzz
// targets to hold the screens against: every value a step variable may take,
// what a tick sends in it and which reply moves it on.

#include <array>
#include <cstdint>
#include <optional>

namespace StepRules {

// A row of the console's download chains. A sending row's tick sends `command`
// to `motor` and moves to `then`; a waiting row moves to `then` on a reply whose
// byte 3 is `motor`, and then turns `button` (16, 8 or 15: Command16, Command8,
// Command15) back to its idle colour; 0 names no button.
struct ConsoleRow {
    std::int16_t step;
    bool sends;
    std::uint8_t command;
    std::uint8_t motor;
    std::int16_t then;
    int button;
};

constexpr ConsoleRow Tick(std::int16_t step, std::uint8_t command, std::uint8_t motor,
                          std::int16_t then) {
    return {step, true, command, motor, then, 0};
}
constexpr ConsoleRow Reply(std::int16_t step, std::uint8_t motor, std::int16_t then,
                           int button = 0) {
    return {step, false, 0, motor, then, button};
}

constexpr std::uint8_t StepConfig = 0x01;
constexpr std::uint8_t PulsesPerRev = 0x02;
constexpr std::uint8_t Distance = 0x03;
constexpr std::uint8_t Direction = 0x04;
constexpr std::uint8_t Speed = 0x05;

// clang-format off
constexpr std::array<ConsoleRow, 60> ConsoleRows{{
    // Step configuration, from Command16.
    Tick(1, StepConfig, 1, 2),        Reply(2, 1, 15),
    Tick(15, PulsesPerRev, 1, 16),    Reply(16, 1, 17),
    Tick(17, StepConfig, 2, 18),      Reply(18, 2, 19),
    Tick(19, PulsesPerRev, 2, 20),    Reply(20, 2, 27),
    Tick(27, StepConfig, 3, 28),      Reply(28, 3, 29),
    Tick(29, PulsesPerRev, 3, 30),    Reply(30, 3, 37),
    Tick(37, StepConfig, 4, 38),      Reply(38, 4, 39),
    Tick(39, PulsesPerRev, 4, 40),    Reply(40, 4, 47),
    Tick(47, StepConfig, 5, 48),      Reply(48, 5, 49),
    Tick(49, PulsesPerRev, 5, 50),    Reply(50, 5, 100, 16),
    Tick(100, StepConfig, 6, 101),    Reply(101, 6, 102),
    Tick(102, PulsesPerRev, 6, 103),  Reply(103, 6, 0, 16),
    // Direction and distance, from Command8.
    Tick(8, Direction, 1, 12),        Reply(12, 1, 13),
    Tick(13, Distance, 1, 14),        Reply(14, 1, 21),
    Tick(21, Direction, 2, 22),       Reply(22, 2, 23),
    Tick(23, Distance, 2, 24),        Reply(24, 2, 31),
    Tick(31, Direction, 3, 32),       Reply(32, 3, 33),
    Tick(33, Distance, 3, 34),        Reply(34, 3, 41),
    Tick(41, Direction, 4, 42),       Reply(42, 4, 43),
    Tick(43, Distance, 4, 44),        Reply(44, 4, 51),
    Tick(51, Direction, 5, 52),       Reply(52, 5, 53),
    Tick(53, Distance, 5, 54),        Reply(54, 5, 105, 8),
    Tick(105, Direction, 6, 106),     Reply(106, 6, 107),
    Tick(107, Distance, 6, 108),      Reply(108, 6, 0, 8),
    // Speed, from Command15.
    Tick(10, Speed, 1, 11),           Reply(11, 1, 25),
    Tick(25, Speed, 2, 26),           Reply(26, 2, 35),
    Tick(35, Speed, 3, 36),           Reply(36, 3, 45),
    Tick(45, Speed, 4, 46),           Reply(46, 4, 55),
    Tick(55, Speed, 5, 56),           Reply(56, 5, 110, 15),
    Tick(110, Speed, 6, 111),         Reply(111, 6, 0, 15),
}};
// clang-format on

// The row of a console step; nothing for idle (0) and for any value no chain has.
constexpr std::optional<ConsoleRow> ConsoleRowOf(std::int16_t step) {
    for (const ConsoleRow& row : ConsoleRows) {
        if (row.step == step)
            return row;
    }
    return std::nullopt;
}

constexpr bool IsConsoleStep(std::int16_t step) {
    return step == 0 || ConsoleRowOf(step).has_value();
}

// A slip in the rows above would make every check against them worthless.
constexpr bool RowsLeadToRows() {
    for (const ConsoleRow& row : ConsoleRows) {
        const auto next = ConsoleRowOf(row.then);
        if (row.sends && (!next || next->sends || next->motor != row.motor))
            return false;
        if (!row.sends && row.then != 0 && (!next || !next->sends))
            return false;
    }
    return true;
}
static_assert(RowsLeadToRows());

// The I/O test screen: 0 idle; odd 1..25 asks for input (s + 1) / 2 at the next
// tick; even 2..26 waits for input s / 2; 27 an output command was sent.
constexpr bool IsScanStep(std::int16_t step) {
    return step >= 0 && step <= 27;
}
constexpr bool ScanSends(std::int16_t step) {
    return step >= 1 && step <= 25 && step % 2 == 1;
}
constexpr bool ScanWaits(std::int16_t step) {
    return step >= 2 && step <= 26 && step % 2 == 0;
}
constexpr std::int16_t ScanAfterReply(std::int16_t step) {
    if (!ScanWaits(step))
        return step;
    return step == 26 ? 0 : std::int16_t(step + 1);
}

// The status screen: the row waiting to be painted, 0 none, 1 inputs, 2 outputs,
// 3 motors.
constexpr bool IsStatusKind(std::int16_t kind) {
    return kind >= 0 && kind <= 3;
}

} // namespace StepRules
