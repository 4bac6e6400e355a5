#pragma once
// The three download chains as data, and their pacing: the console steps
// through them and stepper-ctl plans its downloads from them, so that the same
// parameter set goes out the same way from both. A sending step acts on a tick:
// it sends one frame to one motor and moves on to a waiting step. A waiting
// step acts on a reply: when byte 3 of the reply names the motor it waits for,
// it moves on, and may turn its chain's button back to IdleColour. Each chain
// serves motors 1 to 5 with the step numbers of its own pattern and motor 6
// with the values 100 to 111. The button goes back to IdleColour at motor 5's
// last reply already, and once more at motor 6's. What the frames carry beyond
// the operator's fields (the direction value, the pulses per revolution of one
// microstep) is in motorparameters.h.

#include <array>
#include <cstddef>
#include <cstdint>

namespace DownloadChains {

// The ticks a chain's frames leave on: the step configuration's, and the other
// chains'.
constexpr int StepConfigPeriodMs = 80;
constexpr int OtherPeriodMs = 50;

// What the tick of a step sends; None marks a waiting step.
enum class TickSend : std::uint8_t { None, StepConfig, PulsesPerRev, Direction, Distance, Speed };

// The button a step turns back to IdleColour when it moves on.
enum class ChainButton : std::uint8_t { None, StepConfig, Distance, Speed };

struct Step {
    std::int16_t step = 0;
    TickSend sends = TickSend::None;
    std::uint8_t sendsTo = 0;  // motor addressed by the tick's frame
    std::uint8_t waitsFor = 0; // motor whose reply moves a waiting step on; 0: none
    std::int16_t then = 0;
    ChainButton button = ChainButton::None;
};

// A sending step: on a tick, send `what` to `motor`, then go to `then`.
constexpr Step Send(std::int16_t step, TickSend what, std::uint8_t motor, std::int16_t then) {
    return Step{step, what, motor, 0, then, ChainButton::None};
}

// A waiting step: a reply whose byte 3 is `motor` moves on to `then` (and turns
// `button` back to IdleColour).
constexpr Step Await(std::int16_t step, std::uint8_t motor, std::int16_t then,
                     ChainButton button = ChainButton::None) {
    return Step{step, TickSend::None, 0, motor, then, button};
}

using T = TickSend;
using B = ChainButton;

// Step configuration, started by the step parameters' button (Command16).
constexpr std::array<Step, 24> StepConfigChain{{
    Send(1, T::StepConfig, 1, 2),       Await(2, 1, 15),
    Send(15, T::PulsesPerRev, 1, 16),   Await(16, 1, 17),
    Send(17, T::StepConfig, 2, 18),     Await(18, 2, 19),
    Send(19, T::PulsesPerRev, 2, 20),   Await(20, 2, 27),
    Send(27, T::StepConfig, 3, 28),     Await(28, 3, 29),
    Send(29, T::PulsesPerRev, 3, 30),   Await(30, 3, 37),
    Send(37, T::StepConfig, 4, 38),     Await(38, 4, 39),
    Send(39, T::PulsesPerRev, 4, 40),   Await(40, 4, 47),
    Send(47, T::StepConfig, 5, 48),     Await(48, 5, 49),
    Send(49, T::PulsesPerRev, 5, 50),   Await(50, 5, 100, B::StepConfig),
    Send(100, T::StepConfig, 6, 101),   Await(101, 6, 102),
    Send(102, T::PulsesPerRev, 6, 103), Await(103, 6, 0, B::StepConfig),
}};

// Direction and distance, started by the distance button (Command8).
constexpr std::array<Step, 24> DirectionDistanceChain{{
    Send(8, T::Direction, 1, 12),    Await(12, 1, 13),
    Send(13, T::Distance, 1, 14),    Await(14, 1, 21),
    Send(21, T::Direction, 2, 22),   Await(22, 2, 23),
    Send(23, T::Distance, 2, 24),    Await(24, 2, 31),
    Send(31, T::Direction, 3, 32),   Await(32, 3, 33),
    Send(33, T::Distance, 3, 34),    Await(34, 3, 41),
    Send(41, T::Direction, 4, 42),   Await(42, 4, 43),
    Send(43, T::Distance, 4, 44),    Await(44, 4, 51),
    Send(51, T::Direction, 5, 52),   Await(52, 5, 53),
    Send(53, T::Distance, 5, 54),    Await(54, 5, 105, B::Distance),
    Send(105, T::Direction, 6, 106), Await(106, 6, 107),
    Send(107, T::Distance, 6, 108),  Await(108, 6, 0, B::Distance),
}};

// Speed, started by the speed button (Command15).
constexpr std::array<Step, 12> SpeedChain{{
    Send(10, T::Speed, 1, 11),
    Await(11, 1, 25),
    Send(25, T::Speed, 2, 26),
    Await(26, 2, 35),
    Send(35, T::Speed, 3, 36),
    Await(36, 3, 45),
    Send(45, T::Speed, 4, 46),
    Await(46, 4, 55),
    Send(55, T::Speed, 5, 56),
    Await(56, 5, 110, B::Speed),
    Send(110, T::Speed, 6, 111),
    Await(111, 6, 0, B::Speed),
}};

// The first step of each chain, where its button puts ConsoleStep.
constexpr std::int16_t StepConfigStart = 1;
constexpr std::int16_t DirectionDistanceStart = 8;
constexpr std::int16_t SpeedStart = 10;

template <std::size_t N>
constexpr const Step* FindIn(const std::array<Step, N>& chain, std::int16_t step) {
    for (const Step& s : chain) {
        if (s.step == step)
            return &s;
    }
    return nullptr;
}

// The row of `step`, or nullptr for idle (0) and for any value no chain uses.
constexpr const Step* Find(std::int16_t step) {
    if (step == 0)
        return nullptr;
    if (const Step* s = FindIn(StepConfigChain, step))
        return s;
    if (const Step* s = FindIn(DirectionDistanceChain, step))
        return s;
    return FindIn(SpeedChain, step);
}

// The chain a step belongs to, by the button that starts it; None for idle.
constexpr ChainButton ChainOf(std::int16_t step) {
    if (step == 0)
        return ChainButton::None;
    if (FindIn(StepConfigChain, step) != nullptr)
        return ChainButton::StepConfig;
    if (FindIn(DirectionDistanceChain, step) != nullptr)
        return ChainButton::Distance;
    if (FindIn(SpeedChain, step) != nullptr)
        return ChainButton::Speed;
    return ChainButton::None;
}

namespace Check {

// Within one chain: sending steps go to a waiting step for the motor just
// addressed, waiting steps go to a sending step (or idle), steps are unique, and
// the chain visits every row once from its start before it returns to idle.
template <std::size_t N>
constexpr bool WellFormed(const std::array<Step, N>& chain, std::int16_t start) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (chain[i].step == chain[j].step)
                return false;
        }
        const Step& s = chain[i];
        if (s.step == 0)
            return false;
        if (s.sends != TickSend::None) {
            const Step* next = FindIn(chain, s.then);
            if (s.waitsFor != 0 || s.sendsTo < 1 || s.sendsTo > 6 ||
                s.button != ChainButton::None || next == nullptr || next->sends != TickSend::None ||
                next->waitsFor != s.sendsTo)
                return false;
        } else {
            if (s.sendsTo != 0 || s.waitsFor < 1 || s.waitsFor > 6)
                return false;
            if (s.then != 0) {
                const Step* next = FindIn(chain, s.then);
                if (next == nullptr || next->sends == TickSend::None)
                    return false;
            }
        }
    }
    std::int16_t at = start;
    for (std::size_t visited = 0; visited < N; ++visited) {
        const Step* s = FindIn(chain, at);
        if (s == nullptr)
            return false;
        at = s->then;
    }
    return at == 0;
}

// No step number belongs to two chains.
template <std::size_t N, std::size_t M>
constexpr bool Disjoint(const std::array<Step, N>& a, const std::array<Step, M>& b) {
    for (const Step& s : a) {
        if (FindIn(b, s.step) != nullptr)
            return false;
    }
    return true;
}

static_assert(WellFormed(StepConfigChain, StepConfigStart));
static_assert(WellFormed(DirectionDistanceChain, DirectionDistanceStart));
static_assert(WellFormed(SpeedChain, SpeedStart));
static_assert(Disjoint(StepConfigChain, DirectionDistanceChain));
static_assert(Disjoint(StepConfigChain, SpeedChain));
static_assert(Disjoint(DirectionDistanceChain, SpeedChain));

} // namespace Check

} // namespace DownloadChains
