#pragma once
// Readers and writer of the JSON form of AlphabeticNotation for code that already works with parsed
// nlohmann values. Kept apart from AlphabeticNotation.h so the JSON library stays out of the wide include path.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "core/AlphabeticNotation.h"

// The object {"coefficient":c,"magnitude":m,"isZero":b} read exactly as stored (no normalisation, isZero
// ignored). nullopt when value is not such an object: missing or mistyped members, a coefficient that is not a
// finite number, or a magnitude that is not a whole number within 32 bits. Never throws.
std::optional<AlphabeticNotation> AlphabeticNotationFromJson(const nlohmann::json& value);
std::optional<AlphabeticNotation> AlphabeticNotationFromJson(const nlohmann::ordered_json& value);

// The same object with its members in the stored order; a non-finite coefficient is written as zero.
nlohmann::ordered_json AlphabeticNotationToJson(const AlphabeticNotation& value);
