// AlphabeticNotation: normalisation, arithmetic, ordering, text forms, the decimal writer and the JSON form.
#include "core/AlphabeticNotation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/AlphabeticNotationJson.h"
#include "core/StringBuilderExtensions.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The two ends of the magnitude range. Rows that step past the upper end expect to land on the
// lower one.
constexpr int32_t kMaxMagnitude = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinMagnitude = std::numeric_limits<int32_t>::min();

// A pair exactly as stored, bypassing normalisation (what saved data and editor data hold).
AlphabeticNotation Stored(double coefficient, int32_t magnitude)
{
    // Default construction followed by plain assignment skips the constructor's scaling:
    // Stored(2500, 0) stays (2500, 0), while AlphabeticNotation(2500) becomes (2.5, 1).
    AlphabeticNotation value;
    value.coefficient = coefficient;
    value.magnitude = magnitude;
    return value;
}

// EXPECT_DOUBLE_EQ allows a difference of 4 units in the last place and treats -0.0 as 0.0. Checks
// that need the exact bits or the sign of zero use SameBits or signbit instead. Each failure
// message prints the other half of the pair.
void ExpectPair(const AlphabeticNotation& value, double coefficient, int32_t magnitude)
{
    EXPECT_DOUBLE_EQ(value.coefficient, coefficient) << "magnitude " << value.magnitude;
    EXPECT_EQ(value.magnitude, magnitude) << "coefficient " << value.coefficient;
}

// Compares field by field because the struct has padding: 8 bytes of double and 4 of integer make
// 12 of its 16 bytes, and the remaining 4 have no defined content. Unlike ==, this tells -0.0 from
// 0.0 and finds a NaN equal to an identical NaN.
bool SameBits(const AlphabeticNotation& a, const AlphabeticNotation& b)
{
    return std::memcmp(&a.coefficient, &b.coefficient, sizeof(double)) == 0 && a.magnitude == b.magnitude;
}

TEST(AlphabeticNotationTest, IsASixteenByteValueWhoseDefaultIsZero)
{
    // These two are checked when compiling, so adding a field that grows the type, or giving it a
    // copy constructor of its own, stops the build instead of failing a test.
    static_assert(sizeof(AlphabeticNotation) == 16);
    static_assert(std::is_trivially_copyable_v<AlphabeticNotation>);
    const AlphabeticNotation value;
    ExpectPair(value, 0, 0);
    EXPECT_TRUE(value.isZero());
    EXPECT_TRUE(AlphabeticNotation::zero.isZero());
    EXPECT_EQ(AlphabeticNotation::zero.magnitude, 0);
}

// Normal form keeps the absolute coefficient at 0.01 or more and below 1000, moving the magnitude
// by one for each factor of 1000. Zero and non-finite input collapse to the pair (0, 0).
TEST(AlphabeticNotationTest, ConstructorsNormaliseOrGiveZero)
{
    struct Case {
        double coefficient;
        int32_t magnitude;
        double expectedCoefficient;
        int32_t expectedMagnitude;
    };
    // Traced: (0.001, 5) is below 0.01, so it is multiplied by 1000 once and gives (1, 4). (0.5,
    // 1) is already in range and is left alone, although it could be written as 500.
    const Case cases[] = {
        {1500, 0, 1.5, 1},
        {1.5e6, 0, 1.5, 2},   // two divisions by 1000, exact
        {0.5, 0, 0.5, 0},     // the lower bound is 0.01, not 1
        {0.5, 1, 0.5, 1},
        {5e-3, 0, 5, -1},
        {-2500, 0, -2.5, 1},  // the sign is kept
        {0.001, 5, 1, 4},
        {999.5, 3, 999.5, 3},
        {0, 7, 0, 0},         // a zero coefficient drops the magnitude
        {kNaN, 3, 0, 0},
        {kInf, 0, 0, 0},
        {-kInf, 9, 0, 0},
        {5000, kMaxMagnitude, 5, kMinMagnitude}, // magnitudes wrap, they do not overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pair " << c.coefficient << ", " << c.magnitude);
        ExpectPair(AlphabeticNotation(c.coefficient, c.magnitude), c.expectedCoefficient, c.expectedMagnitude);
        // The one-argument constructor has to agree with the pair constructor at magnitude 0, so
        // only those rows can be reused for it.
        if (c.magnitude == 0)
            ExpectPair(AlphabeticNotation(c.coefficient), c.expectedCoefficient, c.expectedMagnitude);
    }
}

TEST(AlphabeticNotationTest, NormalisationIsOneDivisionOrMultiplicationPerStep)
{
    // Reference: the plain stepwise loop. The constructor's shortcuts must give the same bits.
    const auto stepwise = [](double coefficient) {
        int32_t magnitude = 0;
        // Needs a finite, non-zero input: 0 multiplied by 1000 stays 0 and this loop would never
        // end, just as infinity would never leave the next one. At most one of the two loops runs,
        // since a value raised from below 0.01 ends below 10.
        while (std::fabs(coefficient) < 0.01) {
            coefficient *= 1000;
            --magnitude;
        }
        while (std::fabs(coefficient) >= 1000) {
            coefficient /= 1000;
            ++magnitude;
        }
        // Stored keeps the constructor under test out of the reference result.
        return Stored(coefficient, magnitude);
    };
    // The values sit on and just beside both limits: 1000 takes a step and 999.9999999999999 does
    // not, 0.01 stays and the double just below it is scaled up. The last two are near the ends of
    // the double range and need the most steps.
    std::vector<double> values = {1000, 999.9999999999999, std::nextafter(1e6, 0), 1e6, 1e9, 0.01,
                                  std::nextafter(0.01, 0), 1e-300, 5e-324, 1.7e308};
    // The fixed seed makes a failure repeatable. Exponents from -12 to 12 need up to about four
    // steps, enough for rounding to build up: dividing twice by 1000 can differ in the last bit
    // from dividing once by a million.
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> exponent(-12, 12);
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::pow(10.0, exponent(random)) * (i % 3 == 0 ? -1 : 1));
    // Stops at the first mismatch and prints the value in hexadecimal, which shows its exact bits.
    for (double value : values)
        ASSERT_TRUE(SameBits(AlphabeticNotation(value), stepwise(value))) << std::hexfloat << value;
}

TEST(AlphabeticNotationTest, SumsAndDifferencesAlignMagnitudes)
{
    struct Case {
        AlphabeticNotation a;
        AlphabeticNotation b;
        double sumCoefficient;
        int32_t sumMagnitude;
        double differenceCoefficient;
        int32_t differenceMagnitude;
    };
    // In the row notes d is the magnitude of a minus that of b. For (1, 1) + (500, 0) d is 1, so
    // 500 is divided by 1000 and added to 1, giving (1.5, 1). For (600, 2) twice the sum is 1200,
    // which is out of range and becomes (1.2, 3).
    const Case cases[] = {
        {{600, 2}, {600, 2}, 1.2, 3, 0, 0},          // d = 0, carry into the next thousand; equal difference is zero
        {{1, 1}, {500, 0}, 1.5, 1, 0.5, 1},          // d = 1
        {{500, 0}, {1, 1}, 1.5, 1, -0.5, 1},         // d = -1
        {{2, 15}, {3, 0}, 2, 15, 2, 15},             // d = 15, too small to show
        {{1, 16}, {999, 0}, 1, 16, 1, 16},           // d = 16: b ignored
        {{5, 0}, {3, 16}, 3, 16, -3, 16},            // d = -16: a ignored, the difference is -b
        {{1, -1}, {1, -1}, 2, -1, 0, 0},
        {AlphabeticNotation::zero, {7, 3}, 7, 3, -7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a (" << c.a.coefficient << ", " << c.a.magnitude << "), b ("
                                        << c.b.coefficient << ", " << c.b.magnitude << ")");
        ExpectPair(c.a + c.b, c.sumCoefficient, c.sumMagnitude);
        ExpectPair(c.a - c.b, c.differenceCoefficient, c.differenceMagnitude);
    }
}

TEST(AlphabeticNotationTest, OperandSixteenStepsSmallerIsIgnoredEvenWhenItWouldShow)
{
    // A stored coefficient far outside normal form makes the cut-off visible: 15 steps still counts it.
    const AlphabeticNotation huge = Stored(1e50, 0);
    // At magnitude 15 the stored 1e50 weighs 1e50 / 1e45 = 100000. Adding 1 gives 100001, which
    // one normalising step turns into 100.001 at magnitude 16.
    ExpectPair(huge + AlphabeticNotation(1, 15), (1e50 / 1e45 + 1) / 1000, 16);
    // Here the stored value would still weigh 1e50 / 1e48 = 100, yet it is dropped, because the
    // cut-off looks only at the gap between magnitudes and not at the coefficients. The next two
    // lines check the same on each side of a subtraction.
    ExpectPair(huge + AlphabeticNotation(1, 16), 1, 16);
    ExpectPair(huge - AlphabeticNotation(1, 16), -1, 16);
    ExpectPair(AlphabeticNotation(1, 16) - huge, 1, 16);
}

TEST(AlphabeticNotationTest, ProductsAndQuotients)
{
    struct Case {
        AlphabeticNotation a;
        AlphabeticNotation b;
        double productCoefficient;
        int32_t productMagnitude;
        double quotientCoefficient;
        int32_t quotientMagnitude;
    };
    // Coefficients are multiplied or divided, magnitudes added or subtracted, and the result is
    // then normalised. (500, 1) times (4, 0) is 2000 at magnitude 1, which becomes (2, 2). (3, 2)
    // over (-1.5, -1) is -2 at magnitude 2 - (-1) = 3. In the last row the added magnitude goes
    // past the upper end and wraps to the lowest.
    const Case cases[] = {
        {{1.5, 1}, {2, 1}, 3, 2, 0.75, 0},
        {{500, 1}, {4, 0}, 2, 2, 125, 1},
        {{0.02, 0}, {0.02, 0}, 0.4, -1, 1, 0},
        {{3, 2}, {-1.5, -1}, -4.5, 1, -2, 3},
        {{3, 2}, AlphabeticNotation::zero, 0, 0, 0, 0}, // dividing by a zero value gives zero
        {{1, kMaxMagnitude}, {1, 1}, 1, kMinMagnitude, 1, kMaxMagnitude - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a (" << c.a.coefficient << ", " << c.a.magnitude << "), b ("
                                        << c.b.coefficient << ", " << c.b.magnitude << ")");
        ExpectPair(c.a * c.b, c.productCoefficient, c.productMagnitude);
        ExpectPair(c.a / c.b, c.quotientCoefficient, c.quotientMagnitude);
    }
}

TEST(AlphabeticNotationTest, DoubleOperandsWorkOnEitherSide)
{
    const AlphabeticNotation a(1.5, 1); // 1500
    ExpectPair(a + 500.0, 2, 1);
    ExpectPair(500.0 + a, 2, 1);
    ExpectPair(a - 500.0, 1, 1);
    // The double is the left operand here, so a swapped subtraction would show as a wrong sign.
    ExpectPair(500.0 - a, -1, 1);
    ExpectPair(a * 2.0, 3, 1);
    ExpectPair(2.0 * a, 3, 1);
    ExpectPair(a / 3.0, 0.5, 1);
    ExpectPair(3000.0 / a, 2, 0);
    const AlphabeticNotation scaled = a * 1e300; // the factor scales the coefficient directly
    // 1.5e300 takes 100 divisions by 1000 to come back into range, which moves the magnitude from
    // 1 to 101. Each division may round, so the check is looser than the one in ExpectPair.
    EXPECT_NEAR(scaled.coefficient, 1.5, 1e-12);
    EXPECT_EQ(scaled.magnitude, 101);
    ExpectPair(a + 1, 1.501, 1);                       // whole numbers convert too
    // Non-finite results come back as zero rather than poisoning later arithmetic.
    ExpectPair(a * kInf, 0, 0);
    ExpectPair(a * kNaN, 0, 0);
    ExpectPair(a / 0.0, 0, 0);
    ExpectPair(a + kInf, 1.5, 1); // infinity converts to zero first

    // Traced in thousands: 1.5 + 0.5 = 2, times 2 = 4, minus 1 = 3, divided by 3 = 1.
    AlphabeticNotation total = a;
    total += 500.0;
    total *= 2.0;
    total -= AlphabeticNotation(1, 1);
    total /= 3.0;
    ExpectPair(total, 1, 1);
    ExpectPair(-a, -1.5, 1);
    // ExpectPair cannot see the sign of a zero, so it is tested directly: negating zero must not
    // leave -0.0.
    EXPECT_FALSE(std::signbit((-AlphabeticNotation::zero).coefficient));
}

TEST(AlphabeticNotationTest, ConversionToDouble)
{
    struct Case {
        AlphabeticNotation value;
        double expected;
    };
    // The value is the coefficient times 1000 to the magnitude. Computing the power first is not
    // enough for (0.01, 103): 1000 to the 103rd is 1e309, beyond a double, while the product 1e307
    // fits.
    const Case cases[] = {
        {{1.5, 1}, 1500},
        {{5, -1}, 0.005},
        {{1, 102}, 1e306},
        {{1, 103}, kInf},           // above the double range
        {{-2, 103}, -kInf},
        {{0.01, 103}, 1e307},       // the power alone overflows, the value does not
        {{1, -200}, 0},             // underflow toward 0
        {Stored(2500, 0), 2500},    // stored pairs convert as they are
        {Stored(0, 500), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.value.coefficient << ", " << c.value.magnitude << ")");
        EXPECT_DOUBLE_EQ(c.value.Standard(), c.expected);
        // The cast must give the same result as the named method.
        EXPECT_DOUBLE_EQ(static_cast<double>(c.value), c.expected);
    }
    // Beyond the double range the round trip through a double loses the value.
    EXPECT_TRUE(AlphabeticNotation(AlphabeticNotation(1, 103).Standard()).isZero());
}

TEST(AlphabeticNotationTest, TolerantEqualityAgreesToAThousandthOfTheSmallerUnit)
{
    struct Case {
        AlphabeticNotation a;
        AlphabeticNotation b;
        bool equal;
    };
    // Equality works on whole thousandths: 1.5 and 1.50009 both give 1500, while 1.502 gives 1502.
    // One step between magnitudes is bridged, so (1, 1) equals a stored (1000, 0). With two steps
    // the answer is false even when both stand for the same million, so callers should not take ==
    // for numeric equality of stored pairs.
    const Case cases[] = {
        {{1.5, 1}, {1.5, 1}, true},
        {{1.5, 1}, {1.50009, 1}, true},      // both truncate to 1500 thousandths
        {{1.5, 1}, {1.502, 1}, false},
        {{1, 1}, Stored(1000, 0), true},     // one step apart
        {Stored(1000, 0), {1, 1}, true},
        {{1, 2}, Stored(1000000, 0), false}, // two steps apart is never equal
        {{0.5, 0}, {0.5004, 0}, true},
        {{-1.5, 1}, {-1.5, 1}, true},
        {{-1.5, 1}, {1.5, 1}, false},
        {AlphabeticNotation::zero, AlphabeticNotation::zero, true},
        {Stored(5e9, 0), Stored(6e9, 0), true}, // beyond 32 bits both saturate: defined, not undefined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a (" << c.a.coefficient << ", " << c.a.magnitude << "), b ("
                                        << c.b.coefficient << ", " << c.b.magnitude << ")");
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    // A plain double is converted to a pair first, so 1500.0 meets its match as (1.5, 1).
    EXPECT_TRUE(AlphabeticNotation(1500) == 1500.0);
    EXPECT_TRUE(1500.0 == AlphabeticNotation(1.5, 1));
}

TEST(AlphabeticNotationTest, CompareToOrdersBySignThenScaledCoefficients)
{
    struct Case {
        AlphabeticNotation a;
        AlphabeticNotation b;
        int expected;
    };
    // The sign is decisive first, so (1, 0) beats (-5, 30). With the same sign and a gap of up to
    // 15 the coefficients are scaled: a stored 1e46 is 10 at magnitude 15 and beats 1, while 1e40
    // does not. From 16 on the magnitudes decide alone, reversed for negative values: (-1, 20)
    // lies below (-5, 0).
    const Case cases[] = {
        {{1.5, 1}, {1.5, 1}, 0},
        {{2, 1}, {1.5, 1}, 1},
        {{1, 1}, {999, 0}, 1},
        {{999, 0}, {1, 1}, -1},
        {{0.01, 16}, {999, 0}, 1},          // 16 or more steps apart: decided by the magnitudes
        {{999, 0}, {0.01, 16}, -1},
        {{0.01, 200}, {999, 100}, 1},
        {{1, 0}, {-5, 30}, 1},              // any positive beats any non-positive
        {{-5, 30}, {1, 0}, -1},
        {{1, 0}, AlphabeticNotation::zero, 1},
        {AlphabeticNotation::zero, {1, 0}, -1},
        {{-1, 20}, {-5, 0}, -1},            // negatives far apart: the larger magnitude is the smaller value
        {{-5, 0}, {-1, 20}, 1},
        {{-2, 3}, {-1, 3}, -1},
        {Stored(0, 20), {5, 0}, -1},         // a stored zero with a magnitude is still zero
        {Stored(kNaN, 0), {1, 0}, 0},       // NaN is unordered
        {{1, 0}, Stored(kNaN, 40), 0},
        {{999, 0}, {0.01, 15}, -1},         // the last step the coefficients still weigh in
        {{0.001, 15}, {999, 0}, 1},
        {Stored(1e40, 0), {1, 15}, -1},
        {Stored(1e46, 0), {1, 15}, 1},
        {{-0.01, 16}, {-999, 0}, -1},
        {{-999, 0}, {-0.01, 16}, 1},
        {{5, kMaxMagnitude}, {-5, kMinMagnitude}, 1},
        {{-5, kMinMagnitude}, {5, kMaxMagnitude}, -1},
        {{5, kMinMagnitude}, {5, kMaxMagnitude}, -1},  // the widest difference does not wrap
        {Stored(0, 40), Stored(0, -40), 0},
        {Stored(0, 40), {-1, 0}, 1},
        {Stored(kInf, 0), {1, 30}, 1},
        {{1, 30}, Stored(-kInf, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a (" << c.a.coefficient << ", " << c.a.magnitude << "), b ("
                                        << c.b.coefficient << ", " << c.b.magnitude << ")");
        // The == operator is left out on purpose of this table's scope: it follows the tolerant
        // rule tested above, not a CompareTo result of 0.
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected);
        EXPECT_EQ(c.a > c.b, c.expected == 1);
        EXPECT_EQ(c.a < c.b, c.expected == -1);
        // With a NaN operand CompareTo gives 0, so both >= and <= are true and both > and < are
        // false. Plain doubles would answer false to all four.
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
        EXPECT_EQ(c.a <= c.b, c.expected <= 0);
    }
    EXPECT_TRUE(AlphabeticNotation(1, 1) > 999.0);
    EXPECT_TRUE(999.0 < AlphabeticNotation(1, 1));
}

TEST(AlphabeticNotationTest, TextForms)
{
    struct Case {
        AlphabeticNotation value;
        const char* text;
        const char* wholeText;
    };
    // The two texts differ only for numbers written without a name: 12.4 reads "12.4" in the first
    // and "12" in the second. A coefficient below 1 loses its name and is written out, so (0.5, 1)
    // reads 500 and (0.5, -1) reads 0.0005. 2300 gives 2.299K because 2.3 is stored slightly low
    // and the digits are cut, not rounded.
    const Case cases[] = {
        {AlphabeticNotation(1500), "1.500K", "1.500K"},
        {AlphabeticNotation(2300), "2.299K", "2.299K"}, // the fraction is truncated
        {AlphabeticNotation(2000000), "2M", "2M"},
        {AlphabeticNotation(2.5e6), "2.500M", "2.500M"},
        {AlphabeticNotation(12.4), "12.4", "12"},
        {AlphabeticNotation(0.4), "0.4", "0"},
        {AlphabeticNotation(5e-3), "5K\xE1\xB5\x97\xCA\xB0", "5K\xE1\xB5\x97\xCA\xB0"},
        {AlphabeticNotation(0.5, 1), "500", "500"},
        {AlphabeticNotation(1, 12), "1h", "1h"},
        {AlphabeticNotation(0.1 + 0.2), "0.3", "0"},          // 15 significant digits hide the noise
        {AlphabeticNotation(2.5), "2.5", "3"},                // halves round away from zero
        {AlphabeticNotation(-2.5), "-2.5", "-3"},
        {AlphabeticNotation(-0.4), "-0.4", "0"},              // never "-0"
        {AlphabeticNotation(-1.5, 2), "-1.500M", "-1.500M"},
        {AlphabeticNotation(999.9999, 0), "999.9999", "1000"},
        {AlphabeticNotation(0.5, -1), "0.0005", "0"},         // below a thousandth it is a plain number too
        {AlphabeticNotation(0.012, -1), "1.2e-05", "0"},
        {AlphabeticNotation(1, 5), "1a", "1a"},
        {AlphabeticNotation(12.25, 30), "12.250z", "12.250z"},
        {AlphabeticNotation::zero, "0", "0"},
        {Stored(2500, 0), "2500", "2500"},                    // stored pairs are written as they are
        {Stored(1e20, 0), "1e+20", "100000000000000000000"},
        {Stored(kInf, 0), "\xE2\x88\x9E", "\xE2\x88\x9E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.value.coefficient << ", " << c.value.magnitude << ")");
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.ToStringNew(), c.wholeText);
        // The view forms must give the same characters as the forms that return strings.
        EXPECT_EQ(c.value.ToStringView(), c.text);
        EXPECT_EQ(c.value.ToStringNewView(), c.wholeText);
    }
}

// Named numbers are written from digit and name tables; they must read exactly as the decimal writer and the
// name function write them, across every coefficient shape and up to the first three-letter name.
TEST(AlphabeticNotationTest, NamedTextsMatchTheDecimalWriterAndTheName)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coefficient(1.0, 1000.0);
    const double edges[] = {1.0, 1.5, 9.999, 10.0, 99.05, 100.0, 100.001, 999.999, 999.9999999, 12.25, 2.299};
    // 706 is the last two-letter name and 707 the first with three letters, so the range crosses
    // every change of name length up to that point.
    for (int32_t magnitude = 1; magnitude <= 708; ++magnitude) {
        for (int k = 0; k < 14; ++k) {
            // The first 11 rounds take the edges in order and the last 3 draw a random
            // coefficient. The 11 must match the length of the edges array when a value is added.
            const double c = k < 11 ? edges[k] : coefficient(random);
            const AlphabeticNotation value = Stored(c, magnitude);
            std::string expected;
            // The reference text is put together from the two general functions: 12.25 at
            // magnitude 30 gives "12.250" followed by "z".
            StringBuilderExtensions::ConvertAndAppend(expected, c, 3, true);
            expected += AlphabeticNotation::GetAlphabeticMagnitudeName(magnitude);
            ASSERT_EQ(value.ToString(), expected) << c << " " << magnitude;
        }
    }
}

TEST(AlphabeticNotationTest, LongestTextsFitTheBuffer)
{
    // Each value stretches a different part of the text: the digits of a huge whole number, a
    // large coefficient beside a name, the name of the lowest magnitude, and a negative exponent.
    const AlphabeticNotation longest[] = {
        Stored(-std::numeric_limits<double>::max(), 0),
        Stored(-1.7e305, 1),
        Stored(-std::numeric_limits<double>::max(), kMinMagnitude),
        Stored(-std::numeric_limits<double>::denorm_min(), 0),
    };
    for (const AlphabeticNotation& value : longest) {
        EXPECT_LE(value.ToStringNew().size(), AlphabeticNotation::kMaxTextLength);
        EXPECT_LE(value.ToString().size(), AlphabeticNotation::kMaxTextLength);
    }
    // One minus sign and the 309 digits of the largest double make 310.
    EXPECT_EQ(Stored(-std::numeric_limits<double>::max(), 0).ToStringNew().size(), 310u);
}

TEST(AlphabeticNotationTest, AlphabeticMagnitudeNames)
{
    struct Case {
        int32_t magnitude;
        const char* name;
    };
    // From magnitude 5 on the names count in letters without a zero digit. Subtract 4 and read the
    // rest in base 26 with digits 1 to 26: 30 gives 26, "z"; 31 gives 27 = 26 + 1, "aa"; 57 gives
    // 53 = 2 * 26 + 1, "ba". A negative magnitude takes the name of its positive twin plus a
    // suffix.
    const Case cases[] = {
        {0, ""},     {1, "K"},    {2, "M"},    {3, "B"},     {4, "T"},    {5, "a"},
        {30, "z"},   {31, "aa"},  {56, "az"},  {57, "ba"},   {706, "zz"}, {707, "aaa"},
        {-1, "K\xE1\xB5\x97\xCA\xB0"},        {-5, "a\xE1\xB5\x97\xCA\xB0"},
        {-707, "aaa\xE1\xB5\x97\xCA\xB0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlphabeticNotation::GetAlphabeticMagnitudeName(c.magnitude), c.name) << c.magnitude;

    const std::string largest = AlphabeticNotation::GetAlphabeticMagnitudeName(kMaxMagnitude);
    EXPECT_EQ(largest.size(), 7u);
    // Only letters may appear: an index that went wrong near the 32-bit limit would show as
    // another character.
    EXPECT_EQ(largest.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    // The most negative magnitude has no positive twin in 32 bits; it still gets a name.
    EXPECT_EQ(AlphabeticNotation::GetAlphabeticMagnitudeName(kMinMagnitude).size(), 7u + 5u);
}

TEST(StringBuilderExtensionsTest, ConvertAndAppendWritesTruncatedDecimals)
{
    struct Case {
        double value;
        int places;
        bool pad;
        const char* text;
    };
    // The fraction is cut to the given number of places. Its leading zeros have to survive, or
    // 1.05 would read as 1.50 when padded. Padding fills up a fraction that exists but does not
    // create one, so 12 stays "12". The sign depends on the digits left after cutting, which is
    // why -0.0001 loses it.
    const Case cases[] = {
        {1.5, 3, true, "1.500"},
        {1.5, 3, false, "1.5"},
        {2.3, 3, true, "2.299"},      // representation error shows: truncated, not rounded
        {1.05, 3, true, "1.050"},     // leading zero of the fraction
        {1.05, 3, false, "1.05"},
        {1.0625, 3, false, "1.062"},
        {12, 3, true, "12"},          // no fraction, no point
        {0, 3, true, "0"},
        {-0.5, 3, true, "-0.500"},
        {-0.0001, 3, false, "0"},     // nothing but zeros: no sign
        {-123.4567, 2, false, "-123.45"},
        {0.25, 0, true, "0"},
        {1e10, 3, true, "2147483647"}, // beyond 32 bits the integer part saturates, no fraction
        {-1e10, 3, true, "-2147483648"},
        {kNaN, 3, true, "0"},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty string shows that the text is appended and what was there
        // before is kept.
        std::string text = "x=";
        std::string& result = StringBuilderExtensions::ConvertAndAppend(text, c.value, c.places, c.pad);
        // The function returns the very string it was given, not a copy, so calls can be chained.
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(text, std::string("x=") + c.text) << c.value << " places " << c.places;
    }
    std::string text;
    StringBuilderExtensions::ConvertAndAppend(text, kInf, 3, true);
    EXPECT_EQ(text, "2147483647"); // saturates upward, never a wrong sign
}

TEST(StringBuilderExtensionsTest, GeneralFormatMatchesFifteenSignificantDigits)
{
    // These sit where the format changes. The general form uses an exponent below 0.0001 and from
    // 1e15 up, and the choice is made after rounding: 0.00009999999999999999 rounds at 15 digits
    // to 0.0001 and is written plainly, while 1e-5 gets an exponent.
    std::vector<double> values = {0.1 + 0.2, 1.0 / 3, 2.0 / 3, 999.9999999999999, 123456789012345.6,
                                  999999999999999.4, 0.0001, 0.00009999999999999999, 1e15, 1e-5,
                                  5e-324, 1.7976931348623157e308, 0.000123456789012345678, 4.35, 0.015};
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Exponents from -7 to 17 reach past both switches to the exponent form.
    std::uniform_int_distribution<int> exponent(-7, 17);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1));
    for (int i = 0; i < 2000; ++i) // short decimals, the common case in play
        values.push_back(std::round(mantissa(random) * 1000) / 100);

    for (double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof(expected), "%.15g", value);
        // The writer returns the end of what it wrote, and the text is built from the two
        // pointers, so nothing here relies on a terminating zero.
        char text[StringBuilderExtensions::kMaxGeneralChars];
        char* end = StringBuilderExtensions::WriteGeneral(text, value);
        ASSERT_EQ(std::string(text, end), expected) << std::hexfloat << value;
    }
}

TEST(StringBuilderExtensionsTest, WholeNumbersRoundHalvesAwayFromZero)
{
    struct Case {
        double value;
        const char* text;
    };
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it rounds up to 1,
    // so rounding by adding a half and cutting would wrongly give "1". The literal
    // 9007199254740993.0 has no double of its own and is already ...992 before the call. NaN is
    // written by name here, whereas ConvertAndAppend gives "0".
    const Case cases[] = {
        {12.4, "12"}, {12.5, "13"}, {0.5, "1"}, {-0.5, "-1"}, {-0.4, "0"},
        {0.49999999999999994, "0"}, {9007199254740993.0, "9007199254740992"},
        {1e20, "100000000000000000000"}, {-kInf, "-\xE2\x88\x9E"}, {kNaN, "NaN"},
    };
    for (const Case& c : cases) {
        char text[StringBuilderExtensions::kMaxWholeChars];
        EXPECT_EQ(std::string(text, StringBuilderExtensions::WriteWhole(text, c.value)), c.text) << c.value;
    }
}

TEST(AlphabeticNotationJsonTest, WritesTheStoredShape)
{
    struct Case {
        AlphabeticNotation value;
        const char* json;
    };
    // isZero is worked out from the value when writing. JSON has no NaN, so a stored NaN is
    // written as a complete zero, magnitude included.
    const Case cases[] = {
        {AlphabeticNotation(1500), R"({"coefficient":1.5,"magnitude":1,"isZero":false})"},
        {AlphabeticNotation::zero, R"({"coefficient":0.0,"magnitude":0,"isZero":true})"},
        {AlphabeticNotation(2, 2), R"({"coefficient":2.0,"magnitude":2,"isZero":false})"},
        {AlphabeticNotation(-5, -1), R"({"coefficient":-5.0,"magnitude":-1,"isZero":false})"},
        {Stored(2500, 0), R"({"coefficient":2500.0,"magnitude":0,"isZero":false})"},
        {Stored(1e20, kMinMagnitude), R"({"coefficient":1e+20,"magnitude":-2147483648,"isZero":false})"},
        {Stored(kNaN, 4), R"({"coefficient":0.0,"magnitude":0,"isZero":true})"}, // never invalid JSON
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToJson(), c.json);
        // The direct text writer and the library's dump must agree to the byte, including "2.0"
        // for a whole coefficient. The key order matters as well: a plain nlohmann::json sorts its
        // keys and would put isZero before magnitude.
        EXPECT_EQ(AlphabeticNotationToJson(c.value).dump(), c.json);
    }
}

TEST(AlphabeticNotationJsonTest, AppendsIntoAnExistingBufferWithoutGrowingIt)
{
    std::string record;
    // The capacity must be reserved before the address is taken. The finished record is far
    // shorter than 256 bytes, so an unchanged address at the end shows that no append caused a
    // reallocation.
    record.reserve(256);
    const char* storage = record.data();
    record += "{\"damage\":";
    AlphabeticNotation(1500).AppendJson(record);
    record += ",\"cups\":";
    AlphabeticNotation(2.5, 7).AppendJson(record);
    record += "}";
    EXPECT_EQ(record.data(), storage);
    // Parsing the whole record shows that the appended values fit between hand-written keys and
    // commas without any stray characters.
    const nlohmann::json parsed = nlohmann::json::parse(record);
    ExpectPair(*AlphabeticNotationFromJson(parsed["damage"]), 1.5, 1);
    ExpectPair(*AlphabeticNotationFromJson(parsed["cups"]), 2.5, 7);
}

TEST(AlphabeticNotationJsonTest, RoundTripKeepsEveryBit)
{
    // Only finite values belong here, since a NaN is written as zero and would not come back. The
    // negative zero is why the check compares bits: == could not tell that its sign was lost.
    std::vector<AlphabeticNotation> values = {AlphabeticNotation::zero, AlphabeticNotation(1500),
                                              AlphabeticNotation(0.1 + 0.2), Stored(-0.0, 0),
                                              Stored(2500, 0), Stored(5e-324, kMaxMagnitude),
                                              Stored(-std::numeric_limits<double>::max(), kMinMagnitude)};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coefficient(-1000, 1000);
    std::uniform_int_distribution<int32_t> magnitude(kMinMagnitude, kMaxMagnitude);
    for (int i = 0; i < 2000; ++i)
        values.push_back(Stored(coefficient(random), magnitude(random)));
    for (const AlphabeticNotation& value : values) {
        // Reading must not normalise, or the stored (2500, 0) would return as (2.5, 1) and fail
        // the comparison.
        const std::optional<AlphabeticNotation> back = AlphabeticNotation::FromJson(value.ToJson());
        ASSERT_TRUE(back.has_value()) << value.ToJson();
        EXPECT_TRUE(SameBits(*back, value)) << value.ToJson();
    }
}

TEST(AlphabeticNotationJsonTest, ReadsPairsAsStoredAndIgnoresIsZero)
{
    struct Case {
        const char* json;
        double coefficient;
        int32_t magnitude;
    };
    // The number types in the text may vary: a magnitude of 3.0 is accepted because it is whole,
    // and 18446744073709551615, the largest unsigned 64-bit integer, is read as a coefficient and
    // becomes the nearest double.
    const Case cases[] = {
        {R"({"coefficient":2500,"magnitude":0,"isZero":false})", 2500, 0}, // not normalised on reading
        {R"({"coefficient":0,"magnitude":12,"isZero":false})", 0, 12},
        {R"({"coefficient":1.5,"magnitude":1,"isZero":true})", 1.5, 1},    // isZero is not believed
        {R"({"coefficient":1.5,"magnitude":1,"isZero":"yes"})", 1.5, 1},
        {R"({"magnitude":3,"coefficient":7.25})", 7.25, 3},                 // order and isZero optional
        {R"({"coefficient":1,"magnitude":3.0,"isZero":false,"extra":[1]})", 1, 3},
        {R"({"coefficient":18446744073709551615,"magnitude":-2147483648})", 18446744073709551615.0, kMinMagnitude},
        {" {\"coefficient\" : -4e-3 , \"magnitude\" : 2147483647}\n", -4e-3, kMaxMagnitude},
    };
    for (const Case& c : cases) {
        const std::optional<AlphabeticNotation> value = AlphabeticNotation::FromJson(c.json);
        ASSERT_TRUE(value.has_value()) << c.json;
        // Compared exactly, without the tolerance of ExpectPair, since a value that was read has
        // gone through no arithmetic.
        EXPECT_EQ(value->coefficient, c.coefficient) << c.json;
        EXPECT_EQ(value->magnitude, c.magnitude) << c.json;
        // The text reader and the reader for parsed values must accept the same input and give the
        // same bits. The ordered variant further down has to be accepted too.
        const std::optional<AlphabeticNotation> fromValue = AlphabeticNotationFromJson(nlohmann::json::parse(c.json));
        ASSERT_TRUE(fromValue.has_value()) << c.json;
        EXPECT_TRUE(SameBits(*fromValue, *value)) << c.json;
        EXPECT_TRUE(AlphabeticNotationFromJson(nlohmann::ordered_json::parse(c.json)).has_value()) << c.json;
    }
}

TEST(AlphabeticNotationJsonTest, RejectsAnythingElseWithoutThrowing)
{
    // Both magnitude limits are tried one step outside, 2147483648 and -2147483649; the last
    // values inside are accepted by the test above.
    const char* cases[] = {
        "",
        "null",
        "not json",
        R"({"coefficient":1.5,"magnitude":1)",           // cut short
        R"({"coefficient":1.5,"magnitude":1} trailing)",
        "[1.5, 1]",
        "1.5",
        R"({"magnitude":1,"isZero":false})",             // coefficient missing
        R"({"coefficient":1.5,"isZero":false})",         // magnitude missing
        R"({"coefficient":"1.5","magnitude":1})",
        R"({"coefficient":null,"magnitude":1})",
        R"({"coefficient":true,"magnitude":1})",
        R"({"coefficient":1e400,"magnitude":1})",        // not finite
        R"({"coefficient":-1e400,"magnitude":1})",
        R"({"coefficient":NaN,"magnitude":1})",
        R"({"coefficient":1.5,"magnitude":2147483648})", // beyond 32 bits
        R"({"coefficient":1.5,"magnitude":-2147483649})",
        R"({"coefficient":1.5,"magnitude":18446744073709551615})",
        R"({"coefficient":1.5,"magnitude":1e300})",
        R"({"coefficient":1.5,"magnitude":1.5})",        // not whole
        R"({"coefficient":1.5,"magnitude":"1"})",
        R"({"coefficient":1.5,"magnitude":[1]})",
    };
    for (const char* json : cases) {
        EXPECT_FALSE(AlphabeticNotation::FromJson(json).has_value()) << json;
        // With exceptions switched off, bad text parses to a discarded value instead of throwing,
        // so the second reader must also refuse that.
        const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        EXPECT_FALSE(AlphabeticNotationFromJson(parsed).has_value()) << json;
    }
}

} // namespace
