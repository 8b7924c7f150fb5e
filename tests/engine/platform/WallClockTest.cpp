/*
 * Checks the replaceable wall clock and its conversion of an instant to local time in ticks of 100
 * nanoseconds. Now returns the test time while one is set and the system time otherwise; the tick
 * functions add the offset the time zone has at that instant. The test time and TZ are
 * process-wide, so the fixture resets both after each test.
 */
#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/ScopedEnvironment.h"
#include "engine/platform/WallClock.h"

using engine::WallClock;
using namespace std::chrono_literals;

namespace {

// 2000-01-01 00:00:00 UTC; its tick count (630822816000000000) is the well-known one for that date.
const std::chrono::system_clock::time_point kMillennium = std::chrono::system_clock::from_time_t(946684800);
constexpr int64_t kMillenniumTicks = 630822816000000000;

class WallClockTest : public ::testing::Test {
protected:
    // The order matters: destroying env puts TZ back, and only then can tzset make the C library
    // pick up the restored zone. env is optional so that it can end here, before the fixture's
    // members are destroyed.
    void TearDown() override {
        WallClock::SetForTesting(std::nullopt);
        env.reset();
        tzset();
    }
    std::optional<ScopedEnvironment> env{std::in_place};
};

}  // namespace

TEST_F(WallClockTest, TestTimeFreezesAndAdvancesTheClock) {
    WallClock::SetForTesting(kMillennium);
    EXPECT_EQ(WallClock::Now(), kMillennium);
    WallClock::AdvanceForTesting(2h + 30s);
    EXPECT_EQ(WallClock::Now(), kMillennium + 2h + 30s);
    WallClock::SetForTesting(std::nullopt);
    const auto real = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(WallClock::Now() - real), 5s);
}

TEST_F(WallClockTest, AdvanceWithoutATestTimeStartsFromTheRealTime) {
    const auto before = std::chrono::system_clock::now();
    WallClock::AdvanceForTesting(1h);
    // The base is read after before, so the lower bound is exact; the 5 seconds above it allow for
    // a slow run.
    EXPECT_GE(WallClock::Now(), before + 1h);
    EXPECT_LT(WallClock::Now(), before + 1h + 5s);
}

TEST_F(WallClockTest, TicksCountHundredNanosecondsOnTheLocalClock) {
    struct Case {
        const char* zone;
        int64_t offsetSeconds;  // local minus UTC
    };
    // POSIX zone strings count west as positive: "UTC-3" is three hours ahead of UTC.
    for (const Case& c : {Case{"UTC0", 0}, Case{"UTC-3", 3 * 3600}, Case{"UTC+5:30", -(5 * 3600 + 1800)}}) {
        SCOPED_TRACE(c.zone);
        env->Set("TZ", c.zone);
        WallClock::SetForTesting(kMillennium + 1234567ns);
        // 1234567 ns is 12345.67 ticks, and the fraction is dropped. For "UTC+5:30" the offset is
        // -19800 seconds, so local ticks are lower than the UTC count.
        EXPECT_EQ(WallClock::NowTicks(), kMillenniumTicks + 12345 + c.offsetSeconds * WallClock::kTicksPerSecond);
    }
}

TEST_F(WallClockTest, TicksFollowDaylightSavingOfTheInstant) {
    env->Set("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const auto winter = kMillennium;                   // January: UTC+1
    // 2000 is a leap year, so 182 days after 1 January is 1 July.
    const auto summer = kMillennium + 182 * 24h;       // July: UTC+2
    EXPECT_EQ(WallClock::ToLocalTicks(winter), kMillenniumTicks + 3600 * WallClock::kTicksPerSecond);
    // The local clock gains an hour between the two instants, so the tick difference is 3600
    // seconds more than the time that really passed.
    EXPECT_EQ(WallClock::ToLocalTicks(summer) - WallClock::ToLocalTicks(winter),
              (182 * 24 * 3600 + 3600) * WallClock::kTicksPerSecond);
}
