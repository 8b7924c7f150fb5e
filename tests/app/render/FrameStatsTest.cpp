/*
 * Checks the frame time summary, its JSON line and the running average against figures worked out
 * by hand.
 */
#include "app/render/FrameStats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, MedianAndNearestRankP99) {
    struct Case {
        std::vector<double> ms;
        double median, p99;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
    std::vector<double> withSpike(199, 10.0);
    withSpike.push_back(500.0);
    // The p99 is the value at rank ceil(0.99 × n). For 200 frames that is rank 198, still 10, and
    // for two frames rank 2, so 3. An even count takes the mean of the middle pair, and no frames
    // give zeros.
    const Case cases[] = {
        {{}, 0.0, 0.0},        {{4.0}, 4.0, 4.0},       {{1.0, 3.0}, 2.0, 3.0},
        {hundred, 50.5, 99.0}, {withSpike, 10.0, 10.0},  // one spike in 200 frames is above the 99th percentile
    };
    for (const Case& c : cases) {
        auto s = app::Summarise(c.ms);
        EXPECT_EQ(s.frames, c.ms.size());
        EXPECT_DOUBLE_EQ(s.medianMs, c.median);
        EXPECT_DOUBLE_EQ(s.p99Ms, c.p99);
    }
}

TEST(FrameStats, JsonLineHasTheFigures) {
    auto s = app::Summarise({2.0, 4.0, 6.0});
    const std::string line = app::SummaryJson(s, 120.0);
    EXPECT_EQ(line,
              "{\"frames\":3,\"median_ms\":4.000,\"p99_ms\":6.000,\"mean_ms\":4.000,\"max_ms\":6.000,\"first_frame_"
              "ms\":120.000}");
}

TEST(FrameStats, MeterAveragesTheRecentFrames) {
    app::FrameTimeMeter meter;
    for (int i = 0; i < 100; ++i) meter.Add(100.0);
    // Thirty new frames must push all the slow ones out of the average.
    for (int i = 0; i < 30; ++i) meter.Add(10.0);
    EXPECT_DOUBLE_EQ(meter.AverageMs(), 10.0);
}

}  // namespace
