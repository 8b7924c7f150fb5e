#pragma once
// The device's language as an English name ("Russian", "English", ...), read from the locale settings.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// From the override if set, else the first entry of LANGUAGE, else the first non-empty of LC_ALL,
// LC_MESSAGES and LANG.
// "C", "POSIX", unset and unknown languages give "English".
std::string SystemLanguageName();

// For --lang: an ISO 639-1 code such as "ru" or "en" (a full locale like "ru_RU" works too).
void SetSystemLanguageOverride(std::optional<std::string> isoCode);
std::optional<std::string> SystemLanguageOverride();

// "ru_RU.UTF-8", "ru", "zh-CN" -> "Russian", "Russian", "Chinese"; unknown -> "English".
std::string LanguageNameFromLocale(std::string_view locale);
// Whether the locale's language is in the table (for rejecting a mistyped --lang).
bool IsKnownLanguage(std::string_view locale);

}  // namespace engine
