#include "core/GameLanguage.h"

#include <cctype>

#include "engine/platform/SystemLanguage.h"

std::string GameLanguage() {
    std::string name = engine::SystemLanguageName();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "russian" ? "ru" : "en";
}
