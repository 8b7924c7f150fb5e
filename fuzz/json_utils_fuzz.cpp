// JsonUtils on any text: GetValueString must always give one JSON value (for UTF-8 input), and ToJson
// of entries cut from the input must give an object holding exactly the entries it kept, or "".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace {

void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "json_utils_fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Texts that are not UTF-8 stay as bytes in the output, which no JSON reader accepts: only UTF-8 input
// has to give readable JSON.
bool IsUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool utf8 = IsUtf8(input);

    const std::string value = JsonUtils::GetValueString(input);
    if (utf8) {
        nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
        if (parsed.is_discarded()) Fail("GetValueString gave no JSON value", value);
        // A text that is no number or boolean comes back as exactly that text.
        if (parsed.is_string() && parsed.get<std::string>() != input) Fail("string value changed", value);
    }

    // Entries: the input split at 0x1F into alternating keys and values.
    JsonUtils::Entries entries;
    size_t start = 0;
    std::string key;
    bool isKey = true;
    for (size_t i = 0; i <= input.size(); ++i) {
        if (i < input.size() && input[i] != '\x1F') continue;
        const std::string piece(input.substr(start, i - start));
        if (isKey) key = piece;
        else entries.emplace_back(key, piece);
        isKey = !isKey;
        start = i + 1;
    }
    const std::string object = JsonUtils::ToJson(entries);
    size_t kept = 0;
    for (const auto& [k, v] : entries) kept += !k.empty() && !v.empty();
    if (kept == 0 && !object.empty()) Fail("nothing to write gave text", object);
    if (kept > 0 && utf8) {
        nlohmann::json parsed = nlohmann::json::parse(object, nullptr, false);
        if (!parsed.is_object()) Fail("ToJson gave no object", object);
        for (const auto& [k, v] : entries)
            if (!k.empty() && !v.empty() && !parsed.contains(k)) Fail("an entry went missing", k);
    }
    return 0;
}
