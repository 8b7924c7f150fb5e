/*
 * Pins down the random generator: its exact output for a seed, the bounds of its integer, float
 * and Value draws, and how evenly they spread. Each generator starts from a fixed seed, so every
 * run sees the same numbers and the statistical tolerances cannot fail by chance. The integer
 * range excludes its upper bound, while the float draws are checked as closed intervals.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

using engine::Random;

// Replays and stored seeds depend on the exact sequence; these values come from the published
// xoshiro256** and splitmix64 algorithms, computed independently of this code.
TEST(Random, SequenceMatchesTheReferenceGenerator) {
    Random one(1);
    EXPECT_EQ(one.NextU64(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(one.NextU64(), 0x853b559647364ceaull);
    EXPECT_EQ(one.NextU64(), 0x92f89756082a4514ull);
    EXPECT_EQ(one.NextU64(), 0x642e1c7bc266a3a7ull);
    // Seed 0 is worth its own check because xoshiro256** yields only zeros from an all-zero state;
    // splitmix64 expands the seed so that this does not happen.
    Random zero(0);
    EXPECT_EQ(zero.NextU64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.NextU64(), 0xbf6e1f784956452aull);
}

TEST(Random, SameSeedGivesTheSameMixedSequenceAndReseedingRestarts) {
    // Interleaves the three kinds of draw, 150 numbers in all. Ints and floats of this size
    // convert to double exactly, so the vectors can be compared with plain equality.
    auto draw = [](Random& rng) {
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(rng.Range(0, 100));
            values.push_back(rng.Range(-400.0f, 700.0f));
            values.push_back(rng.Value());
        }
        return values;
    };
    Random a(42), b(42), c(43);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.Seed(42);
    EXPECT_EQ(first, draw(a));
}

TEST(Random, IntRangeStaysInsideAndNeverReturnsTheExclusiveMax) {
    struct Case {
        int min, max;
        int expectedDistinct;  // how many different values 4000 draws must show
    };
    // (0,1) and (5,5): one possible value; (-3,3): negatives; (1, total + 1): the wheel's 1..total draw;
    // the full int span checks the 64-bit arithmetic does not overflow.
    for (const Case& c : {Case{0, 1, 1}, Case{5, 5, 1}, Case{9, 2, 1}, Case{-3, 3, 6}, Case{1, 401, 400},
                          Case{INT_MIN, INT_MAX, 0}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        Random rng(7);
        std::vector<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = rng.Range(c.min, c.max);
            // An empty or reversed range gives min: Case{9, 2} must return 9 on every draw, hence
            // one distinct value.
            if (c.max > c.min) {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            } else {
                ASSERT_EQ(v, c.min);
            }
            if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
        }
        // For 1..400, 4000 draws give each value about ten chances, enough to see all 400 with
        // this seed. An expected count of 0 skips the check, as the full int span has far too many
        // values to cover.
        if (c.expectedDistinct > 0) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.expectedDistinct);
        }
    }
}

TEST(Random, IntRangeIsEvenlySpread) {
    Random rng(3);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) ++counts[rng.Range(0, 4)];
    // The standard deviation of each count is about 87, so 500 allows more than five of them.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(Random, FloatRangeIncludesBothEndsAndAcceptsEitherOrder) {
    struct Case {
        float a, b;
    };
    for (const Case& c : {Case{-400.0f, 700.0f}, Case{1.0f, 2.0f}, Case{300.0f, -300.0f}, Case{2.5f, 2.5f}}) {
        Random rng(11);
        const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            const float v = rng.Range(c.a, c.b);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            sum += v;
        }
        // The allowance is 2% of the width: for -400..700 the mean must lie within 22 of 150. The
        // 1e-6 keeps it above zero when both ends are 2.5.
        EXPECT_NEAR(sum / 20000, (low + high) / 2.0, (high - low) * 0.02 + 1e-6);
    }
}

TEST(Random, ValueCoversZeroToOneInclusive) {
    Random rng(5);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}
