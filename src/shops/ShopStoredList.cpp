/*
 * Writes shop entries as JSON text and reads back their owned and equipped flags. Writing appends
 * one object to the caller's string; the caller supplies the brackets and commas. Reading gives
 * the flags in stored order or nothing at all, and WorkingList then lays them over the assets by
 * position.
 */
#include "shops/ShopStoredList.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace {

void AppendFloat(std::string& out, float value) {
    char buffer[32];
    // to_chars adds no terminator, so the append is bounded by the end pointer it returns.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest text that reads back
    out.append(buffer, result.ptr);
}

bool ReadFlag(const nlohmann::json& item, const char* key, bool& out) {
    auto it = item.find(key);
    // The type check keeps get from throwing; a 1 or "true" counts as a missing flag.
    if (it == item.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

void ShopStoredList::AppendEntry(std::string& out, const AlphabeticNotation& price, const char* factorKey,
                                 float factor, bool isOpen, bool isSelect) {
    out += "{\"price\":";
    price.AppendJson(out);
    if (factorKey) {
        out += ",\"";
        out += factorKey;
        out += "\":";
        AppendFloat(out, factor);
    }
    out += ",\"isOpen\":";
    out += isOpen ? "true" : "false";
    out += ",\"isSelect\":";
    out += isSelect ? "true" : "false";
    out += ",\"name\":\"\",\"hideFlags\":0}";
}

std::optional<std::vector<ShopStoredFlags>> ShopStoredList::Read(std::string_view text, size_t assetCount,
                                                                 std::string_view member) {
    // With exceptions off, malformed text comes back as a discarded value.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        engine::Log::Warning(std::string(member) + " is not a JSON array; the list starts from the assets");
        return std::nullopt;
    }
    std::vector<ShopStoredFlags> flags;
    for (const nlohmann::json& item : parsed) {
        ShopStoredFlags entry;
        // One bad entry rejects the whole list: skipping it would shift later flags onto the wrong
        // assets.
        if (!item.is_object() || !ReadFlag(item, "isOpen", entry.isOpen) || !ReadFlag(item, "isSelect", entry.isSelect)) {
            engine::Log::Warning(std::string(member) + " holds an entry without its flags; the list starts from the assets");
            return std::nullopt;
        }
        flags.push_back(entry);
    }
    // WorkingList indexes the assets by these positions, so the list must not be longer: 5 stored
    // entries with 3 assets lose the last 2.
    if (flags.size() > assetCount) {
        engine::Log::Warning(std::string(member) + ": " + std::to_string(flags.size() - assetCount) +
                             " stored entries have no asset and are dropped");
        flags.resize(assetCount);
    }
    return flags;
}
