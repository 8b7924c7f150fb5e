#pragma once
// The player's statistics as stored in the progress record (member saveDataStatisticsPlayer): one
// compact JSON object with exactly the keys "damage", "currentCountLevel", "currentLevelPlayer" and
// "cupCount", in that order, each a large number in its JSON form.
#include <optional>
#include <string>
#include <string_view>

#include "core/AlphabeticNotation.h"

struct SaveStatistickPlayer {
    AlphabeticNotation damage{50.0};
    AlphabeticNotation currentCountLevel;
    AlphabeticNotation currentLevelPlayer{1.0};
    AlphabeticNotation cupCount;

    // No whitespace anywhere, e.g. {"damage":{"coefficient":50,"magnitude":0,"isZero":false},...}.
    std::string ToJson() const;
    // The stored text back. Empty text, or text that is not a JSON object, gives nullopt; a member that is
    // missing or not a large number keeps its new-record value. Values are taken exactly as stored.
    static std::optional<SaveStatistickPlayer> FromJson(std::string_view text);
};
