#include "core/StringBuilderExtensions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 .. 10^18 as integers (the fraction scale of the decimal writer) and as exact doubles.
constexpr int64_t kPow10Int[19] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000,
                                   1000000000000000000};
constexpr double kPow10[19] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

int CountDigits(uint64_t value)
{
    int digits = 1;
    while (digits < 19 && value >= static_cast<uint64_t>(kPow10Int[digits]))
        ++digits;
    return digits;
}

char* WriteNonFinite(char* out, double value)
{
    const char* text = std::isnan(value) ? "NaN" : (value > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E");
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// Writes the 15 significant digits of digits (1e14 <= digits < 1e15) of a number whose leading digit stands
// for 10^exponent, in plain notation with trailing zeros removed. exponent is in [-4, 14].
char* WritePlainSignificant(char* out, uint64_t digits, int exponent)
{
    int count = 15;
    while (digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    char text[16];
    StringBuilderExtensions::WriteUnsigned(text, digits);
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        std::memcpy(out, text, count);
        return out + count;
    }
    const int integerDigits = exponent + 1;
    if (count <= integerDigits) {
        std::memcpy(out, text, count);
        out += count;
        std::memset(out, '0', integerDigits - count);
        return out + (integerDigits - count);
    }
    std::memcpy(out, text, integerDigits);
    out += integerDigits;
    *out++ = '.';
    std::memcpy(out, text + integerDigits, count - integerDigits);
    return out + (count - integerDigits);
}

// Fast path of WriteGeneral for 1e-4 <= |value| < 1e15: one exact scaling by a power of ten gives the
// 15 significant digits unless the product lies too close to a rounding boundary to decide; then false.
bool TryWritePlainGeneral(char*& out, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return false;
    const int binaryExponent = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int exponent = (binaryExponent * 1233) >> 12; // floor(binaryExponent * log10(2)), off by at most one
    double scaled = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (exponent < -4 || exponent > 14)
            return false;
        scaled = magnitude * kPow10[14 - exponent];
        if (scaled < 1e14)
            --exponent;
        else if (scaled >= 1e15)
            ++exponent;
        else
            break;
    }
    if (!(scaled >= 1e14 && scaled < 1e15))
        return false;
    // The product carries one rounding error of at most half a unit in its last place.
    const uint64_t scaledBits = std::bit_cast<uint64_t>(scaled);
    const double halfUlp = std::bit_cast<double>((scaledBits & 0x7ff0000000000000ULL) - (53ULL << 52));
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= halfUlp)
        return false;
    uint64_t digits = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits == 1000000000000000ULL) {
        digits = 100000000000000ULL;
        if (++exponent > 14)
            return false;
    }
    if (value < 0)
        *out++ = '-';
    out = WritePlainSignificant(out, digits, exponent);
    return true;
}

} // namespace

char* StringBuilderExtensions::WriteUnsigned(char* out, uint64_t value)
{
    const int digits = CountDigits(value);
    char* end = out + digits;
    char* p = end;
    while (value >= 100) {
        const unsigned pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    }
    if (value >= 10) {
        const unsigned pair = static_cast<unsigned>(value) * 2;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return end;
}

char* StringBuilderExtensions::WriteDecimal(char* out, double value, int decimalPlaces, bool padDecimalWithZeros)
{
    const int places = std::clamp(decimalPlaces, 0, 15);
    const int32_t integerPart = TruncateToInt32(value);
    // Beyond 32 bits (and for NaN) the integer part is saturated and what is left is no fraction.
    const double rest = value - integerPart;
    const int32_t fraction =
        std::fabs(rest) < 1 ? TruncateToInt32(rest * static_cast<double>(kPow10Int[places])) : 0;
    // A negative value whose digits are all zero is written "0", never "-0".
    if (value < 0 && (integerPart != 0 || fraction != 0))
        *out++ = '-';
    out = WriteUnsigned(out, static_cast<uint64_t>(std::abs(static_cast<int64_t>(integerPart))));
    if (fraction == 0)
        return out;
    *out++ = '.';
    const uint64_t fractionDigits = static_cast<uint64_t>(std::abs(static_cast<int64_t>(fraction)));
    for (int digits = CountDigits(fractionDigits); digits < places; ++digits)
        *out++ = '0';
    out = WriteUnsigned(out, fractionDigits);
    if (!padDecimalWithZeros) {
        while (out[-1] == '0')
            --out;
    }
    return out;
}

std::string& StringBuilderExtensions::ConvertAndAppend(std::string& text, double value, int decimalPlaces,
                                                       bool padDecimalWithZeros)
{
    char buffer[kMaxDecimalChars];
    const char* end = WriteDecimal(buffer, value, decimalPlaces, padDecimalWithZeros);
    return text.append(buffer, static_cast<std::size_t>(end - buffer));
}

char* StringBuilderExtensions::WriteGeneral(char* out, double value)
{
    if (!std::isfinite(value))
        return WriteNonFinite(out, value);
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    if (TryWritePlainGeneral(out, value))
        return out;
    // Exponent notation and the rare undecidable rounding: the exact formatter.
    return std::to_chars(out, out + kMaxGeneralChars, value, std::chars_format::general, 15).ptr;
}

char* StringBuilderExtensions::WriteWhole(char* out, double value)
{
    if (!std::isfinite(value))
        return WriteNonFinite(out, value);
    const double rounded = std::round(value);
    if (std::fabs(rounded) < 9223372036854775808.0) {
        const int64_t whole = static_cast<int64_t>(rounded);
        if (whole < 0)
            *out++ = '-';
        return WriteUnsigned(out, whole < 0 ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole));
    }
    // Beyond 2^63 every double is whole already; the exact formatter writes all its digits.
    return std::to_chars(out, out + kMaxWholeChars, rounded, std::chars_format::fixed, 0).ptr;
}
