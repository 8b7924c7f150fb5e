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

// "000" .. "999", and the magnitude names of 0 .. 706 steps (none, "K" .. "T", "a" .. "zz"): the common
// texts, a named number below a thousand with three decimals, are then copies instead of divisions.
struct TextTables {
    char digits[1000][3];
    char names[707][2];
    uint8_t nameLength[707];
};

constexpr TextTables MakeTextTables()
{
    TextTables t{};
    for (int n = 0; n < 1000; ++n) {
        t.digits[n][0] = static_cast<char>('0' + n / 100);
        t.digits[n][1] = static_cast<char>('0' + n / 10 % 10);
        t.digits[n][2] = static_cast<char>('0' + n % 10);
    }
    for (int steps = 1; steps < 707; ++steps) {
        if (steps <= 4) {
            t.names[steps][0] = kStandardNames[steps - 1];
            t.nameLength[steps] = 1;
        } else if (steps <= 30) {
            t.names[steps][0] = kLetters[steps - 5];
            t.nameLength[steps] = 1;
        } else {
            t.names[steps][0] = kLetters[(steps - 31) / 26];
            t.names[steps][1] = kLetters[(steps - 31) % 26];
            t.nameLength[steps] = 2;
        }
    }
    return t;
}

constexpr TextTables kText = MakeTextTables();

// 1 .. 999 without leading zeros. Writes three bytes whatever the length (the callers' buffers have room).
char* WriteSmallWhole(char* out, int n)
{
    const int length = 1 + (n >= 10) + (n >= 100);
    std::memcpy(out, kText.digits[n] + 3 - length, 3);
    return out + length;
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
    // The usual case, a normal positive coefficient of at least one with a named magnitude: the same digits as
    // WriteDecimal(coefficient, 3, true) and the name, from the tables.
    if (magnitude >= 1 && magnitude < 707 && coefficient >= 1 && coefficient < 1000) [[likely]] {
        const int integerPart = static_cast<int>(coefficient);
        const int fraction = static_cast<int>((coefficient - integerPart) * 1000.0);
        out = WriteSmallWhole(out, integerPart);
        if (fraction != 0) {
            *out = '.';
            std::memcpy(out + 1, kText.digits[fraction], 3);
            out += 4;
        }
        std::memcpy(out, kText.names[magnitude], 2);
        return out + kText.nameLength[magnitude];
    }
    if (magnitude == 0)
        return WriteNumber(out, coefficient, wholeSmallNumbers);
    // Below one thousand (or one thousandth) the number is written out rather than named.
    if (magnitude == 1 && coefficient < 1)
        return WriteNumber(out, coefficient * 1000, wholeSmallNumbers);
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
