#pragma once
// Digit writers of the large-number text forms. They write straight into caller memory, so formatting a value
// needs no heap and no general-purpose number formatter on the common paths.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

struct StringBuilderExtensions {
    // Longest output of WriteDecimal: sign, 10 integer digits, '.', up to 15 padding zeros, 10 fraction digits.
    static constexpr std::size_t kMaxDecimalChars = 40;
    // Longest output of WriteGeneral: "-1.23456789012346e-308" and the like.
    static constexpr std::size_t kMaxGeneralChars = 32;
    // Longest output of WriteWhole: a whole double has at most 309 digits, plus the sign.
    static constexpr std::size_t kMaxWholeChars = 320;

    // Appends value as decimal text to text and returns text:
    // the integer part truncated toward zero, then, if the truncated fraction of decimalPlaces digits (0..15)
    // is not zero, '.' and the fraction with leading zeros; trailing zeros are dropped unless padDecimalWithZeros.
    // The fraction is truncated, not rounded: 2.3 with 3 places is "2.299". Beyond 32 bits the integer part
    // saturates and no fraction is written; NaN is written "0".
    static std::string& ConvertAndAppend(std::string& text, double value, int decimalPlaces,
                                         bool padDecimalWithZeros);

    // Same as ConvertAndAppend, into out (room for kMaxDecimalChars). Returns the end of the text.
    static char* WriteDecimal(char* out, double value, int decimalPlaces, bool padDecimalWithZeros);

    // Shortest text with up to 15 significant digits and '.' as separator ("12.4", "0.3", "1e-05"), i.e. the
    // output of printf's "%.15g". out needs room for kMaxGeneralChars. Returns the end of the text.
    static char* WriteGeneral(char* out, double value);

    // value rounded to a whole number, halves away from zero, without decimals ("12", "0", "-3").
    // out needs room for kMaxWholeChars. Returns the end of the text.
    static char* WriteWhole(char* out, double value);

    // Plain decimal digits of value, no grouping. out needs room for 20 characters. Returns the end.
    static char* WriteUnsigned(char* out, uint64_t value);

    // value truncated toward zero to 32 bits; values out of range saturate and NaN gives 0, so the result is
    // always defined.
    static constexpr int32_t TruncateToInt32(double value)
    {
        if (!(value > -2147483649.0))
            return value != value ? 0 : std::numeric_limits<int32_t>::min();
        if (!(value < 2147483648.0))
            return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(value);
    }
};
