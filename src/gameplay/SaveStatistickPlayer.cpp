/*
 * Converts the statistics record to and from JSON text, with one member list driving both
 * directions.
 */
#include "gameplay/SaveStatistickPlayer.h"

#include <nlohmann/json.hpp>

#include "core/AlphabeticNotationJson.h"

namespace {

// Record is const when writing and mutable when reading, so the keys cannot differ between the
// two.
template <class Record, class Visitor>
void VisitMembers(Record& r, Visitor&& visit) {
    visit("damage", r.damage);
    visit("currentCountLevel", r.currentCountLevel);
    visit("currentLevelPlayer", r.currentLevelPlayer);
    visit("cupCount", r.cupCount);
}

}  // namespace

std::string SaveStatistickPlayer::ToJson() const {
    std::string out;
    out.reserve(256);
    // Opens the object on the first member and becomes a comma after it, so no trailing comma
    // arises.
    char separator = '{';
    VisitMembers(*this, [&](const char* key, const AlphabeticNotation& value) {
        out += separator;
        out += '"';
        out += key;
        out += "\":";
        value.AppendJson(out);
        separator = ',';
    });
    out += '}';
    return out;
}

std::optional<SaveStatistickPlayer> SaveStatistickPlayer::FromJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // The false turns parse exceptions off; bad text comes back as a discarded value.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    SaveStatistickPlayer record;
    VisitMembers(record, [&](const char* key, AlphabeticNotation& value) {
        const auto it = parsed.find(key);
        if (it == parsed.end()) return;
        if (auto read = AlphabeticNotationFromJson(*it)) value = *read;
    });
    return record;
}
