#include "engine/platform/WallClock.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace engine {

namespace {

using Clock = std::chrono::system_clock;

// The test time as a count since the epoch, or kNoTestTime. Atomic: the frame thread sets it and the
// save writer's thread reads it (when a failed save is said again).
constexpr Clock::rep kNoTestTime = std::numeric_limits<Clock::rep>::min();
std::atomic<Clock::rep> testTime{kNoTestTime};

std::optional<Clock::time_point> LoadTestTime() {
    const Clock::rep count = testTime.load();
    if (count == kNoTestTime) return std::nullopt;
    return Clock::time_point(Clock::duration(count));
}

// localtime_r keeps the zone it read first, and tzset looks at the zone file again on every call (a file
// lookup a frame for the timers that show a clock). So a changed TZ is taken at once, and a changed
// system zone within a minute.
void RefreshZone() {
    struct Seen {
        bool read = false;
        bool hadTz = false;
        std::string tz;
        std::chrono::steady_clock::time_point next;
    };
    thread_local Seen seen;
    const char* tz = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    const bool tzChanged = (tz != nullptr) != seen.hadTz || (tz && seen.tz != tz);
    if (seen.read && !tzChanged && now < seen.next) return;
    tzset();
    seen.read = true;
    seen.hadTz = tz != nullptr;
    seen.tz = tz ? tz : "";
    seen.next = now + std::chrono::minutes(1);
}

// Seconds east of UTC in force at `seconds` since the epoch, daylight saving included.
int64_t LocalOffsetSeconds(std::time_t seconds) {
    RefreshZone();
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

std::chrono::system_clock::time_point WallClock::Now() {
    const std::optional<Clock::time_point> test = LoadTestTime();
    return test ? *test : Clock::now();
}

int64_t WallClock::NowTicks() { return ToLocalTicks(Now()); }

int64_t WallClock::ToLocalTicks(std::chrono::system_clock::time_point instant) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(instant.time_since_epoch());
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch());
    const int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(wholeSeconds.count()));
    return kTicksAtUnixEpoch + sinceEpoch.count() + offset * kTicksPerSecond;
}

void WallClock::SetForTesting(std::optional<std::chrono::system_clock::time_point> instant) {
    testTime.store(instant ? instant->time_since_epoch().count() : kNoTestTime);
}

void WallClock::AdvanceForTesting(std::chrono::system_clock::duration step) {
    testTime.store((Now() + step).time_since_epoch().count());
}

std::optional<std::chrono::system_clock::time_point> WallClock::TestTime() { return LoadTestTime(); }

}  // namespace engine
