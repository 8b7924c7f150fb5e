#pragma once
// LargeNumber: the same pair as AlphabeticNotation (coefficient x 1000^magnitude, same normal form), written
// with Latin names ("2.5 M", "1 UnDecillion"). Used for the floating gain texts and as an intermediate result.
//
// ToStringView writes into one per-thread buffer shared by every LargeNumber: the view stays valid only until
// the next LargeNumber text form on the same thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/AlphabeticNotation.h"

class LargeNumber {
public:
    double coefficient = 0.0; // signed
    int32_t magnitude = 0;    // count of factors of 1000

    // Longest text: a decimal of 40 chars, a space and a name of up to 40 chars.
    static constexpr std::size_t kMaxTextLength = 96;
    // Longest name ("QuattuorQuadragintaQuadringentillionth" and the like).
    static constexpr std::size_t kMaxNameLength = 40;

    static const LargeNumber zero;

    constexpr LargeNumber() = default;
    // Zero for 0, NaN and +-infinity; otherwise (value, 0) normalised.
    LargeNumber(double value) : LargeNumber(value, 0) {}
    // Zero for a coefficient of 0 or not finite; otherwise the pair normalised (the same rule as
    // AlphabeticNotation).
    LargeNumber(double coefficientValue, int32_t magnitudeValue)
    {
        const AlphabeticNotation normal(coefficientValue, magnitudeValue);
        coefficient = normal.coefficient;
        magnitude = normal.magnitude;
    }

    bool isZero() const { return coefficient == 0.0; }

    // Same rule as AlphabeticNotation::Standard.
    double Standard() const { return Pair().Standard(); }
    explicit operator double() const { return Standard(); }
    // The pair through AlphabeticNotation's pair constructor.
    explicit operator AlphabeticNotation() const { return AlphabeticNotation(coefficient, magnitude); }

    // Up to three decimals, trailing zeros dropped; below a million no name ("1500", "0.4"), otherwise a space
    // and the Latin name ("2.5 M", "1 UnDecillion").
    std::string ToString() const;
    std::string_view ToStringView() const;
    // Writes the text into out (room for kMaxTextLength chars) and returns its end. Uses no shared buffer.
    char* WriteText(char* out) const;

    // "" for |m| <= 1; "M" .. "D" up to 11; then Latin names ("UnDecillion", "Vigintillion", "Centillion");
    // "Humongous!" from 1001 and "Humongouth!" from -1001; other negative magnitudes add "th".
    static std::string GetLargeNumberName(int32_t magnitude);
    // Same into out (room for kMaxNameLength chars). Returns the end.
    static char* WriteLargeNumberName(char* out, int32_t magnitude);

private:
    AlphabeticNotation Pair() const
    {
        AlphabeticNotation pair;
        pair.coefficient = coefficient;
        pair.magnitude = magnitude;
        return pair;
    }
};

inline constexpr LargeNumber LargeNumber::zero{};
