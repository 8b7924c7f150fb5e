/*
 * Converts AlphabeticNotation values to and from JSON without renormalising them. Both reader
 * overloads and FromJson end in the one template Read, which finds the two members, passes them
 * through ReadCoefficient and ReadMagnitude, and yields a value only when both succeed. Failure
 * travels as nullopt, so a half-read pair is not returned. The writer goes the other way and
 * replaces what JSON cannot hold, an infinite or NaN coefficient.
 */
#include "core/AlphabeticNotationJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

std::optional<double> ReadCoefficient(const auto& member)
{
    if (!member.is_number())
        return std::nullopt;
    const double value = member.template get<double>();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int32_t> ReadMagnitude(const auto& member)
{
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Unsigned comes first because nlohmann also reports unsigned values as integers. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (member.is_number_unsigned()) {
        const uint64_t value = member.template get<uint64_t>();
        if (value > static_cast<uint64_t>(kMax))
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (member.is_number_integer()) {
        const int64_t value = member.template get<int64_t>();
        if (value < kMin || value > kMax)
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (member.is_number_float()) {
        // Other writers may store whole numbers as "3.0".
        const double value = member.template get<double>();
        // The negated range test also refuses NaN, and it runs before the cast, which is undefined
        // for values outside int32_t. 3.0 gives 3; 3.5 differs from its truncation and is refused.
        if (!(value >= static_cast<double>(kMin) && value <= static_cast<double>(kMax)) || value != std::trunc(value))
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

template <class Json>
std::optional<AlphabeticNotation> Read(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto coefficientMember = value.find("coefficient");
    const auto magnitudeMember = value.find("magnitude");
    if (coefficientMember == value.end() || magnitudeMember == value.end())
        return std::nullopt;
    const std::optional<double> coefficient = ReadCoefficient(*coefficientMember);
    const std::optional<int32_t> magnitude = ReadMagnitude(*magnitudeMember);
    if (!coefficient || !magnitude)
        return std::nullopt;
    // Stored pairs are kept exactly as written, even when not in normal form.
    AlphabeticNotation result;
    result.coefficient = *coefficient;
    result.magnitude = *magnitude;
    return result;
}

} // namespace

std::optional<AlphabeticNotation> AlphabeticNotationFromJson(const nlohmann::json& value)
{
    return Read(value);
}

std::optional<AlphabeticNotation> AlphabeticNotationFromJson(const nlohmann::ordered_json& value)
{
    return Read(value);
}

nlohmann::ordered_json AlphabeticNotationToJson(const AlphabeticNotation& value)
{
    const bool finite = std::isfinite(value.coefficient);
    const double coefficient = finite ? value.coefficient : 0.0;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["coefficient"] = coefficient;
    // The magnitude goes to 0 with the coefficient, so a stored (inf, 7) is written as the normal
    // zero pair (0, 0).
    object["magnitude"] = finite ? value.magnitude : 0;
    object["isZero"] = coefficient == 0;
    return object;
}

std::optional<AlphabeticNotation> AlphabeticNotation::FromJson(std::string_view text)
{
    // With exceptions off, bad text comes back as a discarded value instead of a throw.
    const nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        return std::nullopt;
    return Read(parsed);
}
