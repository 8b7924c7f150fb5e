/*
 * Turns a locale string into an English language name through one fixed table. The locale comes
 * from the override when one is set, otherwise from the environment, which is read afresh on each
 * request. Both the name lookup and the known-language check go through the same search, so they
 * agree on what counts as known; only the name lookup falls back to English.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

namespace engine {

namespace {

// While set, this wins even if its language is unknown: the result is then English, not the
// environment's language.
std::optional<std::string> languageOverride;

struct LanguageEntry {
    std::string_view code;  // ISO 639-1, plus the old codes some systems still report
    std::string_view name;
};

// Codes are unique but names are not: "he" and "iw" both give Hebrew, so a name cannot be mapped
// back to one code.
constexpr LanguageEntry kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"az", "Azerbaijani"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},      {"de", "German"},     {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},    {"et", "Estonian"},    {"eu", "Basque"},     {"fa", "Persian"},
    {"fi", "Finnish"},   {"fo", "Faroese"},    {"fr", "French"},      {"he", "Hebrew"},     {"iw", "Hebrew"},
    {"hi", "Hindi"},     {"hr", "Croatian"},   {"hu", "Hungarian"},   {"hy", "Armenian"},   {"id", "Indonesian"},
    {"in", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},     {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},    {"ko", "Korean"},     {"ky", "Kyrgyz"},      {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},   {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},     {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "Serbian"},   {"sv", "Swedish"},    {"tg", "Tajik"},       {"th", "Thai"},       {"tk", "Turkmen"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"uz", "Uzbek"},       {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// The language part of a locale: letters up to the territory, codeset or modifier ("ru_RU.UTF-8@x").
std::string LanguageCode(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // Lowers ASCII letters only, whatever the C locale: "RU_ru" gives "ru".
        code += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return code;
}

// Matches the whole code, so "eng" does not find "en". The result points into the static table and
// stays valid; null means unknown.
const LanguageEntry* Find(std::string_view locale) {
    const std::string code = LanguageCode(locale);
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

std::string LocaleFromEnvironment() {
    // LANGUAGE is the desktop's list of preferred languages ("zh_CN:en"); its first entry comes first.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        const std::string_view all(list);
        // Without a colon, find gives npos and substr keeps the whole text.
        const std::string_view first = all.substr(0, all.find(':'));
        // A list such as ":en" has an empty first entry and falls through to the variables below;
        // later entries are not tried.
        if (!first.empty()) return std::string(first);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
    const LanguageEntry* entry = Find(locale);
    return std::string(entry ? entry->name : "English");
}

bool IsKnownLanguage(std::string_view locale) { return Find(locale) != nullptr; }

std::string SystemLanguageName() {
    if (languageOverride) return LanguageNameFromLocale(*languageOverride);
    return LanguageNameFromLocale(LocaleFromEnvironment());
}

void SetSystemLanguageOverride(std::optional<std::string> isoCode) { languageOverride = std::move(isoCode); }

std::optional<std::string> SystemLanguageOverride() { return languageOverride; }

}  // namespace engine
