/*
 * Matches the system language's name, lower-cased and read anew on each call, against fixed names;
 * HasCaptions instead matches a code's looked-up name, case included.
 */
#include "core/GameLanguage.h"

#include <cctype>

#include "engine/platform/SystemLanguage.h"

namespace {

std::string LowerCaseLanguageName() {
    std::string name = engine::SystemLanguageName();
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::string GameLanguage() { return LowerCaseLanguageName() == "russian" ? "ru" : "en"; }

std::string CaptionLanguage() {
    const std::string name = LowerCaseLanguageName();
    // A language added here needs its name in HasCaptions too, or that returns false for it.
    return name == "russian" ? "ru" : name == "chinese" ? "zh" : "en";
}

bool HasCaptions(std::string_view code) {
    const std::string name = engine::LanguageNameFromLocale(code);
    if (name == "English") return engine::IsKnownLanguage(code);  // "en", not an unknown code read as English
    return name == "Russian" || name == "Chinese";
}
