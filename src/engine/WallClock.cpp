#include "engine/WallClock.h"

#include <ctime>

namespace engine {

namespace {

std::optional<std::chrono::system_clock::time_point> testTime;

// Seconds east of UTC in force at `seconds` since the epoch, daylight saving included.
int64_t LocalOffsetSeconds(std::time_t seconds) {
    // localtime_r may keep the zone it read first; tzset picks up a changed TZ (cheap when unchanged).
    tzset();
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

std::chrono::system_clock::time_point WallClock::Now() {
    return testTime ? *testTime : std::chrono::system_clock::now();
}

int64_t WallClock::NowTicks() { return ToLocalTicks(Now()); }

int64_t WallClock::ToLocalTicks(std::chrono::system_clock::time_point instant) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(instant.time_since_epoch());
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch());
    const int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(wholeSeconds.count()));
    return kTicksAtUnixEpoch + sinceEpoch.count() + offset * kTicksPerSecond;
}

void WallClock::SetForTesting(std::optional<std::chrono::system_clock::time_point> instant) { testTime = instant; }

void WallClock::AdvanceForTesting(std::chrono::system_clock::duration step) {
    testTime = Now() + step;
}

std::optional<std::chrono::system_clock::time_point> WallClock::TestTime() { return testTime; }

}  // namespace engine
