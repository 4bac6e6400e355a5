#pragma once
// The steps of the I/O test screen's ScanStep, as a table of data.
//
//   0        idle
//   odd s    1..25: the next tick asks for input (s + 1) / 2 and moves to s + 1
//   even s   2..26: waiting for input s / 2; its reply moves to s + 1 (26 to 0)
//   27       an output command was sent; ticks and replies leave it at 27

#include <array>
#include <cstdint>

namespace ScanSteps {

constexpr std::int16_t Idle = 0;
constexpr std::int16_t FirstRequest = 1;
constexpr std::int16_t OutputSent = 27;
constexpr int InputCount = 13;

struct Row {
    std::int16_t tickInput;  // the input a tick asks for; 0: the tick sends nothing
    std::int16_t afterTick;  // ScanStep after that tick
    std::int16_t replyInput; // the input whose box a reply fills; 0: none
    std::int16_t afterReply; // ScanStep after a reply
};

constexpr std::array<Row, OutputSent + 1> MakeTable() {
    std::array<Row, OutputSent + 1> rows{};
    for (int s = 0; s <= OutputSent; ++s) {
        const auto step = std::int16_t(s);
        rows[std::size_t(s)] = Row{0, step, 0, step};
    }
    for (int k = 1; k <= InputCount; ++k) {
        const int request = 2 * k - 1;
        const int wait = 2 * k;
        const bool lastInput = k == InputCount;
        rows[std::size_t(request)] =
            Row{std::int16_t(k), std::int16_t(wait), 0, std::int16_t(request)};
        rows[std::size_t(wait)] =
            Row{0, std::int16_t(wait), std::int16_t(k), std::int16_t(lastInput ? Idle : wait + 1)};
    }
    return rows;
}

constexpr std::array<Row, OutputSent + 1> Table = MakeTable();

// The row of a step; a value outside 0..27 never occurs and is treated as idle.
constexpr const Row& RowFor(std::int16_t step) {
    return (step >= 0 && step <= OutputSent) ? Table[std::size_t(step)] : Table[0];
}

static_assert(Table[1].tickInput == 1 && Table[1].afterTick == 2);
static_assert(Table[2].replyInput == 1 && Table[2].afterReply == 3);
static_assert(Table[25].tickInput == 13 && Table[25].afterTick == 26);
static_assert(Table[26].replyInput == 13 && Table[26].afterReply == Idle);
static_assert(Table[27].tickInput == 0 && Table[27].afterTick == 27);
static_assert(Table[27].replyInput == 0 && Table[27].afterReply == 27);
static_assert(Table[0].tickInput == 0 && Table[0].afterReply == Idle);

} // namespace ScanSteps
