// LargeNumber: Latin names, its text form and the conversions to and from AlphabeticNotation.
#include "core/LargeNumber.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kMaxMagnitude = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinMagnitude = std::numeric_limits<int32_t>::min();

TEST(LargeNumberTest, LatinNames)
{
    struct Case {
        int32_t magnitude;
        const char* name;
    };
    const Case cases[] = {
        {0, ""},
        {1, ""},
        {-1, ""},                                 // no suffix of any kind below two steps
        {2, "M"},
        {5, "q"},
        {11, "D"},
        {12, "UnDecillion"},
        {14, "TreDecillion"},                     // "Tre" and "Deci" share no joining letter
        {18, "SeptenDecillion"},                  // shared N
        {21, "Vigintillion"},
        {24, "TresVigintillion"},                 // shared S
        {27, "SesVigintillion"},
        {89, "OctoOctogintillion"},
        {101, "Centillion"},
        {107, "SexCentillion"},                   // no tens: the join looks at the hundreds
        {111, "DeciCentillion"},
        {1000, "NoveNonagintaNongentillion"},
        {1001, "Humongous!"},
        {kMaxMagnitude, "Humongous!"},
        {-2, "Mth"},
        {-11, "Dth"},
        {-12, "UnDecillionth"},
        {-1000, "NoveNonagintaNongentillionth"},
        {-1001, "Humongouth!"},
        {kMinMagnitude, "Humongouth!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LargeNumber::GetLargeNumberName(c.magnitude), c.name) << c.magnitude;
}

TEST(LargeNumberTest, EveryNameFitsItsBuffer)
{
    for (int32_t magnitude = -1001; magnitude <= 1001; ++magnitude)
        ASSERT_LE(LargeNumber::GetLargeNumberName(magnitude).size(), LargeNumber::kMaxNameLength) << magnitude;
}

TEST(LargeNumberTest, TextForm)
{
    struct Case {
        LargeNumber value;
        const char* text;
    };
    const Case cases[] = {
        {LargeNumber(1500), "1500"},
        {LargeNumber(2300), "2300"},
        {LargeNumber(2000000), "2 M"},
        {LargeNumber(2.5e6), "2.5 M"},
        {LargeNumber(12.4), "12.4"},
        {LargeNumber(0.4), "0.4"},
        {LargeNumber(5e-3), "0.005"},            // magnitude -1 is written as the plain fraction
        {LargeNumber(0.5, 1), "500"},
        {LargeNumber(1, 12), "1 UnDecillion"},
        {LargeNumber(1.2345, 4), "1.234 T"},     // three places, truncated
        {LargeNumber(-7.5, 2), "-7.5 M"},
        {LargeNumber(5, -2), "5 Mth"},
        {LargeNumber(1.5, 1001), "1.5 Humongous!"},
        {LargeNumber(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text) << c.value.coefficient << ", " << c.value.magnitude;
        EXPECT_EQ(c.value.ToStringView(), c.text);
    }
}

TEST(LargeNumberTest, ConstructorsAndConversionsShareTheAlphabeticRules)
{
    const double values[] = {0, 1500, -2.5e6, 5e-3, 1e300, kNaN, kInf, -kInf};
    for (double value : values) {
        const LargeNumber large(value);
        const AlphabeticNotation alphabetic(value);
        EXPECT_EQ(large.coefficient, alphabetic.coefficient) << value;
        EXPECT_EQ(large.magnitude, alphabetic.magnitude) << value;
        EXPECT_EQ(large.isZero(), alphabetic.isZero()) << value;
    }
    EXPECT_TRUE(LargeNumber::zero.isZero());

    // Conversions go through the other type's pair constructor, so a stored pair is normalised on the way,
    // and a value beyond the double range survives (a detour through double would make it zero).
    AlphabeticNotation stored;
    stored.coefficient = 2500;
    stored.magnitude = 200;
    const LargeNumber converted(stored);
    EXPECT_DOUBLE_EQ(converted.coefficient, 2.5);
    EXPECT_EQ(converted.magnitude, 201);
    const AlphabeticNotation back(converted);
    EXPECT_DOUBLE_EQ(back.coefficient, 2.5);
    EXPECT_EQ(back.magnitude, 201);

    EXPECT_DOUBLE_EQ(static_cast<double>(LargeNumber(1.5, 2)), 1.5e6);
    EXPECT_DOUBLE_EQ(LargeNumber(1, 103).Standard(), kInf);
    EXPECT_DOUBLE_EQ(LargeNumber(0.5, 1).Standard(), 500);
}

} // namespace
