#pragma once
// AlphabeticNotation: the large-number value of every economy quantity (damage, health, cups, prices, bonuses).
// The value is coefficient x 1000^magnitude. Normal form: zero is (0, 0), anything else has
// 0.01 <= |coefficient| < 1000. Constructors and arithmetic normalise; pairs read from saved data or set field by
// field are used as stored until the next arithmetic step.
//
// Text forms write into one per-thread buffer shared by every AlphabeticNotation: a view returned by
// ToStringView/ToStringNewView stays valid only until the next text form of this type on the same thread.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/StringBuilderExtensions.h"

class LargeNumber;

class AlphabeticNotation {
public:
    double coefficient = 0.0; // signed
    int32_t magnitude = 0;    // count of factors of 1000

    // Longest text a text form can produce (a huge stored coefficient written whole).
    static constexpr std::size_t kMaxTextLength = 352;

    static const AlphabeticNotation zero;

    constexpr AlphabeticNotation() = default;
    // Zero for 0, NaN and +-infinity; otherwise (value, 0) normalised. Implicit, so doubles mix with values.
    AlphabeticNotation(double value) : AlphabeticNotation(value, 0) {}
    // Zero (magnitude dropped) for a coefficient of 0 or not finite; otherwise the pair normalised.
    AlphabeticNotation(double coefficientValue, int32_t magnitudeValue)
    {
        const double size = std::fabs(coefficientValue);
        if (size >= 0.01 && size < 1000) [[likely]] { // already normal (NaN fails both tests)
            coefficient = coefficientValue;
            magnitude = magnitudeValue;
            return;
        }
        if (size >= 1000 && size < 1e6) { // one step up, the usual carry of a sum or product
            coefficient = coefficientValue / 1000; // below 1e6 the quotient rounds below 1000: one Fix step
            magnitude = WrapAdd(magnitudeValue, 1);
            return;
        }
        if (coefficientValue == 0.0 || !std::isfinite(coefficientValue))
            return;
        coefficient = coefficientValue;
        magnitude = magnitudeValue;
        Fix();
    }

    bool isZero() const { return coefficient == 0.0; }

    // -1, 0 or +1. Values whose magnitudes differ by 16 or more are ordered by magnitude and sign alone;
    // a NaN coefficient (only possible by setting fields) compares as 0.
    int CompareTo(AlphabeticNotation other) const
    {
        // The smaller magnitude's side is scaled up to the larger's. No sign tests are needed: the scales are
        // positive and finite, so a product keeps its coefficient's sign (and zero stays zero). Both sides are
        // always multiplied (by one on the larger side), so near magnitudes take no branch that could be
        // mispredicted; 16 steps apart or more, the last scale stands for "beyond the table".
        const int64_t d = static_cast<int64_t>(magnitude) - other.magnitude;
        const uint64_t index = static_cast<uint64_t>(d + 16);
        const ScalePair& scale = kCompareScale[index <= 32 ? index : d < 0 ? 0 : 32];
        const double left = coefficient * scale.left;
        const double right = other.coefficient * scale.right;
        return (left > right) - (left < right);
    }

    // Tolerant equality: magnitudes at most one step apart, and equal to a thousandth of the unit of the
    // smaller magnitude (both coefficients scaled to thousandths, truncated to 32-bit integers).
    bool Equals(AlphabeticNotation other) const
    {
        const int64_t d = static_cast<int64_t>(other.magnitude) - magnitude;
        if (d < -1 || d > 1)
            return false;
        const double left = coefficient * 1000.0 * (d == -1 ? 1000.0 : 1.0);
        const double right = other.coefficient * 1000.0 * (d == 1 ? 1000.0 : 1.0);
        return StringBuilderExtensions::TruncateToInt32(left) == StringBuilderExtensions::TruncateToInt32(right);
    }

    // coefficient x 1000^magnitude as a double: +-infinity above the double range, toward 0 far below it.
    double Standard() const
    {
        if (magnitude == 0)
            return coefficient;
        if (coefficient == 0)
            return 0.0;
        const double result = coefficient * std::pow(1000.0, magnitude);
        if (std::isfinite(result) || !std::isfinite(coefficient))
            return result;
        // The power alone overflowed although the value may still fit (0.01 x 1000^103 is 1e307).
        return coefficient * 1000.0 * std::pow(1000.0, magnitude - 1);
    }
    explicit operator double() const { return Standard(); }
    // The pair through LargeNumber's pair constructor (include core/LargeNumber.h to use it).
    explicit operator LargeNumber() const;

    // Standard text form: "12.4", "500", "1.500K", "2.299K", "2M", "1h", "5K" + "th" superscript.
    std::string ToString() const;
    std::string_view ToStringView() const;
    // As ToString, but numbers below a thousand are written whole: "12", "0", "500", "1.500K".
    std::string ToStringNew() const;
    std::string_view ToStringNewView() const;
    // Writes the standard (or whole-number) text form into out, which needs room for kMaxTextLength chars.
    // Returns the end of the text. Re-entrant: uses no shared buffer.
    char* WriteText(char* out, bool wholeSmallNumbers) const;

    // "", "K", "M", "B", "T", then "a" .. "z", "aa", ... (5 -> a, 30 -> z, 31 -> aa); a negative magnitude adds
    // the superscript "th". At most 12 bytes, so the string never needs the heap.
    static std::string GetAlphabeticMagnitudeName(int32_t magnitude);
    // Same into out (room for 12 chars). Returns the end.
    static char* WriteAlphabeticMagnitudeName(char* out, int32_t magnitude);

    // JSON form {"coefficient":1.5,"magnitude":1,"isZero":false}, compact, members in that order.
    // A non-finite coefficient (possible only by setting fields) is written as zero so the text stays JSON.
    std::string ToJson() const;
    // Appends the JSON form to out; no allocation once out has room.
    void AppendJson(std::string& out) const;
    // Reads the JSON form back exactly as stored (no normalisation; isZero is ignored). nullopt for text that
    // is not such an object: bad JSON, missing or mistyped members, a coefficient that is not a finite number,
    // or a magnitude that is not a whole number within 32 bits.
    static std::optional<AlphabeticNotation> FromJson(std::string_view text);

    AlphabeticNotation& operator+=(AlphabeticNotation other) { return *this = *this + other; }
    AlphabeticNotation& operator-=(AlphabeticNotation other) { return *this = *this - other; }
    AlphabeticNotation& operator*=(AlphabeticNotation other) { return *this = *this * other; }
    AlphabeticNotation& operator*=(double factor) { return *this = *this * factor; }
    AlphabeticNotation& operator/=(AlphabeticNotation other) { return *this = *this / other; }
    AlphabeticNotation& operator/=(double divisor) { return *this = *this / divisor; }

    // Sums and differences align the smaller magnitude to the larger; one 16 or more steps smaller is ignored.
    // A double operand goes through the double constructor first.
    friend AlphabeticNotation operator+(AlphabeticNotation a, AlphabeticNotation b)
    {
        const Aligned x = Align(a, b);
        return AlphabeticNotation(x.larger + x.smallerScaled, x.magnitude);
    }
    friend AlphabeticNotation operator-(AlphabeticNotation a, AlphabeticNotation b)
    {
        const Aligned x = Align(a, b);
        return AlphabeticNotation(Negate(!x.aIsLarger, x.larger - x.smallerScaled), x.magnitude);
    }
    friend AlphabeticNotation operator-(AlphabeticNotation a) { return AlphabeticNotation(-a.coefficient, a.magnitude); }
    friend AlphabeticNotation operator*(AlphabeticNotation a, AlphabeticNotation b)
    {
        return AlphabeticNotation(a.coefficient * b.coefficient, WrapAdd(a.magnitude, b.magnitude));
    }
    // Dividing by a zero value gives zero.
    friend AlphabeticNotation operator/(AlphabeticNotation a, AlphabeticNotation b)
    {
        return AlphabeticNotation(a.coefficient / b.coefficient, WrapSubtract(a.magnitude, b.magnitude));
    }
    // A double factor scales the coefficient directly, so it may be far beyond any normal coefficient.
    friend AlphabeticNotation operator*(AlphabeticNotation a, double x)
    {
        return AlphabeticNotation(a.coefficient * x, a.magnitude);
    }
    friend AlphabeticNotation operator*(double x, AlphabeticNotation a) { return a * x; }
    friend AlphabeticNotation operator/(AlphabeticNotation a, double x)
    {
        return AlphabeticNotation(a.coefficient / x, a.magnitude);
    }
    friend AlphabeticNotation operator/(double x, AlphabeticNotation a)
    {
        return AlphabeticNotation(x / a.coefficient, WrapSubtract(0, a.magnitude));
    }

    friend bool operator==(AlphabeticNotation a, AlphabeticNotation b) { return a.Equals(b); }
    friend bool operator<(AlphabeticNotation a, AlphabeticNotation b) { return a.CompareTo(b) == -1; }
    friend bool operator>(AlphabeticNotation a, AlphabeticNotation b) { return a.CompareTo(b) == 1; }
    friend bool operator<=(AlphabeticNotation a, AlphabeticNotation b) { return a.CompareTo(b) < 1; }
    friend bool operator>=(AlphabeticNotation a, AlphabeticNotation b) { return a.CompareTo(b) >= 0; }

private:
    // 1000^0 .. 1000^15, then the stand-in for a difference of 16 or more steps.
    static constexpr double kSumScale[17] = {1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24,
                                             1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45,
                                             std::numeric_limits<double>::infinity()};
    // By magnitude difference + 16 (clamped to 0..32), the scales of the left and right coefficients: 1000^d on
    // the side of the larger magnitude, 1 on the other; 16 steps or more stand at the largest double, large
    // enough to outweigh any normal coefficient.
    struct ScalePair {
        double left, right;
    };
    static constexpr ScalePair kCompareScale[33] = {
        {1, std::numeric_limits<double>::max()}, {1, 1e45}, {1, 1e42}, {1, 1e39}, {1, 1e36}, {1, 1e33}, {1, 1e30},
        {1, 1e27}, {1, 1e24}, {1, 1e21}, {1, 1e18}, {1, 1e15}, {1, 1e12}, {1, 1e9}, {1, 1e6}, {1, 1e3}, {1, 1},
        {1e3, 1}, {1e6, 1}, {1e9, 1}, {1e12, 1}, {1e15, 1}, {1e18, 1}, {1e21, 1}, {1e24, 1}, {1e27, 1}, {1e30, 1},
        {1e33, 1}, {1e36, 1}, {1e39, 1}, {1e42, 1}, {1e45, 1}, {std::numeric_limits<double>::max(), 1}};

    struct Aligned {
        double larger;        // coefficient of the operand with the larger magnitude (a on a tie)
        double smallerScaled; // the other coefficient divided by 1000^d; 0 when d >= 16
        int32_t magnitude;
        bool aIsLarger;
    };
    static Aligned Align(AlphabeticNotation a, AlphabeticNotation b)
    {
        const int64_t d = static_cast<int64_t>(a.magnitude) - b.magnitude;
        const bool aIsLarger = d >= 0;
        const double larger = aIsLarger ? a.coefficient : b.coefficient;
        const double smaller = aIsLarger ? b.coefficient : a.coefficient;
        return {larger, smaller / kSumScale[StepIndex(d)], aIsLarger ? a.magnitude : b.magnitude, aIsLarger};
    }
    // -x when negate; x - y negated is exactly y - x.
    static double Negate(bool negate, double x) { return negate ? -x : x; }
    static unsigned StepIndex(int64_t d)
    {
        const uint64_t steps = d < 0 ? 0 - static_cast<uint64_t>(d) : static_cast<uint64_t>(d);
        return steps < 16 ? static_cast<unsigned>(steps) : 16u;
    }
    // Magnitudes are plain 32-bit counts without a range check; they wrap instead of overflowing.
    static int32_t WrapAdd(int32_t a, int32_t b)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static int32_t WrapSubtract(int32_t a, int32_t b)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }

    // Normalisation: one multiplication or division by 1000 per step, so 1.5e6 becomes exactly (1.5, 2).
    void Fix()
    {
        if (coefficient == 0)
            return;
        while (std::fabs(coefficient) < 0.01) {
            coefficient *= 1000;
            magnitude = WrapSubtract(magnitude, 1);
        }
        while (std::fabs(coefficient) >= 1000) {
            coefficient /= 1000;
            magnitude = WrapAdd(magnitude, 1);
        }
    }
};

inline constexpr AlphabeticNotation AlphabeticNotation::zero{};
