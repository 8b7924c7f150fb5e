/*
 * Writes a coefficient with a power-of-a-thousand magnitude as short text or as JSON. The writers
 * take a pointer into a caller's buffer and return the new end, so they chain without allocating
 * or terminating the text. The view forms share one buffer per thread, and the string forms copy
 * out of it.
 */
#include "core/AlphabeticNotation.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
constexpr char kStandardNames[] = "KMBT";
// U+1D57 U+02B0, the superscript "th" of a negative magnitude.
constexpr char kOrdinalSuffix[] = "\xE1\xB5\x97\xCA\xB0";
// Leaves out the literal's closing zero byte: 5 bytes are copied for the two characters.
constexpr std::size_t kOrdinalSuffixLength = sizeof(kOrdinalSuffix) - 1;

// The one text buffer of this type, reused by every text form on this thread.
thread_local char textBuffer[AlphabeticNotation::kMaxTextLength];

// Negating in unsigned arithmetic is defined even for the lowest int32, which has no positive
// counterpart and gives 2147483648.
uint32_t AbsoluteMagnitude(int32_t magnitude)
{
    return magnitude < 0 ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude);
}

char* WriteNumber(char* out, double value, bool whole)
{
    return whole ? StringBuilderExtensions::WriteWhole(out, value) : StringBuilderExtensions::WriteGeneral(out, value);
}

} // namespace

// Magnitude 0 writes nothing. The longest name is 7 letters plus the 5-byte suffix, so the caller
// needs room for 12 bytes.
char* AlphabeticNotation::WriteAlphabeticMagnitudeName(char* out, int32_t magnitudeValue)
{
    const uint32_t steps = AbsoluteMagnitude(magnitudeValue);
    if (steps >= 1 && steps <= 4) {
        *out++ = kStandardNames[steps - 1];
    } else if (steps >= 5) {
        // Bijective base 26, most significant letter first: 5 -> a, 30 -> z, 31 -> aa, 707 -> aaa.
        char reversed[8];
        int count = 0;
        // For 31, n starts at 27: the decrement gives 26, hence a, and leaves 1, which gives
        // another a. Without the decrement, z would have no digit, as this base has no zero.
        for (uint32_t n = steps - 4; n > 0; n /= 26) {
            --n;
            reversed[count++] = kLetters[n % 26];
        }
        // The digits came out lowest first, so they are copied backwards.
        while (count > 0)
            *out++ = reversed[--count];
    }
    if (magnitudeValue < 0) {
        std::memcpy(out, kOrdinalSuffix, kOrdinalSuffixLength);
        out += kOrdinalSuffixLength;
    }
    return out;
}

std::string AlphabeticNotation::GetAlphabeticMagnitudeName(int32_t magnitudeValue)
{
    char name[16];
    return std::string(name, WriteAlphabeticMagnitudeName(name, magnitudeValue));
}

char* AlphabeticNotation::WriteText(char* out, bool wholeSmallNumbers) const
{
    if (magnitude == 0)
        return WriteNumber(out, coefficient, wholeSmallNumbers);
    // Below one thousand (or one thousandth) the number is written out rather than named.
    if (magnitude == 1 && coefficient < 1)
        return WriteNumber(out, coefficient * 1000, wholeSmallNumbers);
    // A coefficient of 0.5 here is written as 0.0005, while at magnitude 1 it becomes 500.
    if (magnitude == -1 && coefficient < 1)
        return WriteNumber(out, coefficient / 1000, wholeSmallNumbers);
    out = StringBuilderExtensions::WriteDecimal(out, coefficient, 3, true);
    return WriteAlphabeticMagnitudeName(out, magnitude);
}

std::string_view AlphabeticNotation::ToStringView() const
{
    // The view points into the thread's buffer, so the next text call on this thread overwrites
    // it; copy it to keep it.
    return {textBuffer, static_cast<std::size_t>(WriteText(textBuffer, false) - textBuffer)};
}

std::string_view AlphabeticNotation::ToStringNewView() const
{
    return {textBuffer, static_cast<std::size_t>(WriteText(textBuffer, true) - textBuffer)};
}

std::string AlphabeticNotation::ToString() const
{
    return std::string(ToStringView());
}

std::string AlphabeticNotation::ToStringNew() const
{
    return std::string(ToStringNewView());
}

void AlphabeticNotation::AppendJson(std::string& out) const
{
    // JSON has no infinity or NaN, so such a value is stored as a plain zero with magnitude 0.
    const bool finite = std::isfinite(coefficient);
    const double storedCoefficient = finite ? coefficient : 0.0;
    const int32_t storedMagnitude = finite ? magnitude : 0;

    // The longest result takes 81 bytes: 44 of fixed text, 24 for the double, 11 for the magnitude
    // and 2 for an added fraction.
    char buffer[96];
    char* p = buffer;
    constexpr std::string_view kCoefficientKey = "{\"coefficient\":";
    std::memcpy(p, kCoefficientKey.data(), kCoefficientKey.size());
    p += kCoefficientKey.size();
    char* const number = p;
    p = std::to_chars(p, buffer + sizeof(buffer), storedCoefficient).ptr;
    // Whole coefficients keep a fraction ("2.0") so the member always reads as a floating-point number.
    if (std::find_if(number, p, [](char c) { return c == '.' || c == 'e'; }) == p) {
        *p++ = '.';
        *p++ = '0';
    }
    constexpr std::string_view kMagnitudeKey = ",\"magnitude\":";
    std::memcpy(p, kMagnitudeKey.data(), kMagnitudeKey.size());
    p += kMagnitudeKey.size();
    p = std::to_chars(p, buffer + sizeof(buffer), storedMagnitude).ptr;
    // Tests the stored coefficient, so a value replaced by zero is also marked as zero.
    const std::string_view tail = storedCoefficient == 0 ? ",\"isZero\":true}" : ",\"isZero\":false}";
    std::memcpy(p, tail.data(), tail.size());
    p += tail.size();
    out.append(buffer, static_cast<std::size_t>(p - buffer));
}

std::string AlphabeticNotation::ToJson() const
{
    std::string text;
    AppendJson(text);
    return text;
}
