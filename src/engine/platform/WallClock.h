#pragma once
// The device's wall clock, which tests can set and move. For waits that run on while the game is paused.
// The test time is set on one thread (the frame's) and may be read on any.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;  // one tick is 100 ns
    // Ticks from 0001-01-01 00:00 to 1970-01-01 00:00 (proleptic Gregorian calendar).
    static constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

    // The real time, or the test time when one is set.
    static std::chrono::system_clock::time_point Now();
    // Now() as 100 ns ticks since 0001-01-01 00:00 on the local clock: the form a stored text key holds.
    static int64_t NowTicks();
    // Any instant as local ticks (the time zone's offset at that instant applied).
    static int64_t ToLocalTicks(std::chrono::system_clock::time_point instant);

    // Freezes the clock at `instant`; std::nullopt returns to real time.
    static void SetForTesting(std::optional<std::chrono::system_clock::time_point> instant);
    // Moves the test time on (freezing the clock at the real time first if no test time is set).
    static void AdvanceForTesting(std::chrono::system_clock::duration step);
    static std::optional<std::chrono::system_clock::time_point> TestTime();
};

}  // namespace engine
