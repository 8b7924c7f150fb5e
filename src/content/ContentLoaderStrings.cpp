/*
 * Fills the caption table from the "strings" object and looks captions up by key and language.
 * ReadStrings requires non-empty English, Russian and Chinese texts in each entry and stops at the
 * first broken rule, so Get can return any of them unchecked.
 */
#include "content/ContentSections.h"

namespace content {

void ReadStrings(ObjectReader& root, StringTable& out) {
    const Json& table = root.Get("strings");
    const std::string path = root.PathOf("strings");
    if (!table.is_object()) WrongType(path, table, "an object of captions by key");
    for (auto it = table.begin(); it != table.end(); ++it) {
        ObjectReader entry(it.value(), Child(path, it.key()));
        // A missing language names only the keys that are no language at all (a misspelt "zh", say).
        if (it.value().is_object())
            for (const char* code : {"en", "ru", "zh"}) {
                if (entry.Has(code)) continue;
                // An entry with "en", "ru" and "zn" is reported at its zh path, with "zn" listed
                // as the likely slip.
                std::string others;
                for (auto key = it.value().begin(); key != it.value().end(); ++key)
                    if (key.key() != "en" && key.key() != "ru" && key.key() != "zh")
                        others += (others.empty() ? "\"" : ", \"") + key.key() + "\"";
                Fail(entry.PathOf(code), "missing key" + (others.empty() ? "" : " (unknown keys here: " + others + ")"));
            }
        StringTable::Entry e;
        e.en = entry.Text("en");
        e.ru = entry.Text("ru");
        e.zh = entry.Text("zh");
        if (e.en.empty()) Fail(entry.PathOf("en"), "is empty, needs the English caption");
        if (e.ru.empty()) Fail(entry.PathOf("ru"), "is empty, needs the Russian caption");
        if (e.zh.empty()) Fail(entry.PathOf("zh"), "is empty, needs the Chinese caption");
        entry.Finish();
        out.entries.emplace(it.key(), std::move(e));
    }
}

}  // namespace content

std::string StringTable::Get(std::string_view key, std::string_view language) const {
    auto it = entries.find(key);
    // An unknown key comes back as its own text, so a missing caption shows on screen instead of
    // failing.
    if (it == entries.end()) return std::string(key);
    if (language == "ru") return it->second.ru;
    // Any language other than "ru" and "zh" gets English.
    return language == "zh" ? it->second.zh : it->second.en;
}
