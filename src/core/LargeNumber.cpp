/*
 * Writes a LargeNumber as a decimal followed by a Latin name for its power of 1000. WriteText
 * folds magnitudes -1 to 1 into the decimal and otherwise calls WriteLargeNumberName, which picks
 * a fixed text, a table entry or a name assembled by WriteLatinName. The writers take a position
 * in the caller's buffer and return the new end, without a terminating zero, so calls chain. Only
 * ToStringView, and ToString through it, touches the per-thread buffer.
 */
#include "core/LargeNumber.h"

#include <cstring>

#include "core/StringBuilderExtensions.h"

namespace {

// Which letter joins a units prefix to the prefix after it.
enum UnitPrefixModifiers : unsigned { None = 0, S = 1, X = 2, M = 4, N = 8 };

// Modifier is a mask of the letters this prefix accepts next to it; a letter appears only where
// both neighbours accept it.
struct Prefix {
    const char* Name;
    unsigned Modifier;
};

// Indexed by magnitude. Letter case carries meaning: q is 5 and Q is 6, s is 7 and S is 8.
constexpr const char* kStandardNames[12] = {"", "K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "D"};

constexpr Prefix kUnits[10] = {{"", None},       {"Un", None},    {"Duo", None},     {"Tre", S},
                               {"Quattuor", None}, {"Quinqua", None}, {"Se", S | X},  {"Septe", M | N},
                               {"Octo", None},   {"Nove", M | N}};
constexpr Prefix kTens[10] = {{"", None},           {"Deci", N},          {"Viginti", S | M},
                              {"Triginta", S | N},  {"Quadraginta", S | N}, {"Quinquaginta", S | N},
                              {"Sexaginta", N},     {"Septuaginta", N},   {"Octoginta", X | M},
                              {"Nonaginta", None}};
constexpr Prefix kHundreds[10] = {{"", None},           {"Centi", X | N},       {"Ducenti", N},
                                  {"Trecenti", S | N},  {"Quadringenti", S | N}, {"Quingenti", S | N},
                                  {"Sescenti", N},      {"Septingenti", N},     {"Octingenti", X | M},
                                  {"Nongenti", None}};

thread_local char textBuffer[LargeNumber::kMaxTextLength];

char* Append(char* out, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// The joining letter when both neighbouring prefixes share exactly one modifier.
char* AppendJoin(char* out, unsigned shared)
{
    // shared is the AND of two masks; 0, or more than one bit, matches no case and adds nothing.
    switch (shared) {
    case S: *out++ = 's'; break;
    case X: *out++ = 'x'; break;
    case M: *out++ = 'm'; break;
    case N: *out++ = 'n'; break;
    default: break;
    }
    return out;
}

// Latin name for 12 <= steps <= 1000, built from the prefixes of steps - 1.
char* WriteLatinName(char* out, int steps)
{
    // For 18 steps n is 17: units 7 gives "Septe", tens 1 gives "Deci", both accept N, and the
    // result is "SeptenDecillion". From 12 steps up, tens or hundreds is nonzero, so the name ends
    // in a vowel that can be overwritten.
    const int n = steps - 1;
    const int units = n % 10;
    const int tens = (n / 10) % 10;
    const int hundreds = n / 100;
    if (units != 0) {
        out = Append(out, kUnits[units].Name);
        if (kUnits[units].Modifier != None) {
            // Without a tens digit the hundreds prefix is the neighbour: 107 steps gives
            // "SexCentillion", joined by the shared X.
            const Prefix* next = tens != 0 ? &kTens[tens] : (hundreds != 0 ? &kHundreds[hundreds] : nullptr);
            if (next != nullptr)
                out = AppendJoin(out, kUnits[units].Modifier & next->Modifier);
        }
    }
    if (tens != 0)
        out = Append(out, kTens[tens].Name);
    if (hundreds != 0)
        out = Append(out, kHundreds[hundreds].Name);
    // The last prefix loses its final vowel to "illion".
    return Append(out - 1, "illion");
}

} // namespace

char* LargeNumber::WriteLargeNumberName(char* out, int32_t magnitudeValue)
{
    if (magnitudeValue >= 1001)
        return Append(out, "Humongous!");
    if (magnitudeValue <= -1001)
        return Append(out, "Humongouth!");
    // The returns above keep steps within 1000, as WriteLatinName needs, and keep the most
    // negative int32_t from being negated, which would overflow.
    const int steps = magnitudeValue < 0 ? -magnitudeValue : magnitudeValue;
    if (steps <= 1)
        return out;
    out = steps <= 11 ? Append(out, kStandardNames[steps]) : WriteLatinName(out, steps);
    if (magnitudeValue < 0)
        out = Append(out, "th");
    return out;
}

std::string LargeNumber::GetLargeNumberName(int32_t magnitudeValue)
{
    char name[kMaxNameLength];
    return std::string(name, WriteLargeNumberName(name, magnitudeValue));
}

char* LargeNumber::WriteText(char* out) const
{
    if (magnitude >= -1 && magnitude <= 1) {
        // (1.5, 1) is written as 1500 and (400, -1) as 0.4.
        const double value = magnitude == 1 ? coefficient * 1000 : (magnitude == 0 ? coefficient : coefficient / 1000);
        return StringBuilderExtensions::WriteDecimal(out, value, 3, false);
    }
    out = StringBuilderExtensions::WriteDecimal(out, coefficient, 3, false);
    *out++ = ' ';
    return WriteLargeNumberName(out, magnitude);
}

std::string_view LargeNumber::ToStringView() const
{
    return {textBuffer, static_cast<std::size_t>(WriteText(textBuffer) - textBuffer)};
}

std::string LargeNumber::ToString() const
{
    // The copy outlives the next use of the shared buffer.
    return std::string(ToStringView());
}

AlphabeticNotation::operator LargeNumber() const
{
    // The pair constructor normalises, so a raw (1500, 0) arrives as (1.5, 1).
    return LargeNumber(coefficient, magnitude);
}
