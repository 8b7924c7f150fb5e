/*
 * Puts the Russian or the English text into the text widget beside it.
 */
#include "services/LanguageNB.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Text.h"

void LanguageNB::Start() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = GetLocalizedText();
}

std::string LanguageNB::GetLocalizedText() const {
    std::string language = engine::SystemLanguageName();
    // The name is lowered before the comparison, so "Russian" and "RUSSIAN" both match;
    // std::tolower needs a non-negative value, hence unsigned char.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language == "russian" ? ru : en;
}
