#pragma once
// The game's settings (Esc, or the gamepad's Start): resume, volume, language, camera sensitivity and
// invert, touch controls, interface size, fullscreen, camera shake and hit pause, reset progress (after a
// confirmation that names what is lost), quit; the frame cap and the frame time under "Advanced". The
// game's frame loop stands still while it is open. Captions come from the content's string table.
#include <string>

#include <glm/vec2.hpp>

#include "app/FrontendPrefs.h"

struct ImFont;
struct StringTable;

namespace app {

struct SettingsScreenResult {
    bool resume = false;
    bool quit = false;
    bool changed = false;          // some preference changed this frame
    bool languageChanged = false;  // prefs.language changed: the scene reloads in it
    bool resetProgress = false;    // the player confirmed the reset

    SettingsScreenResult& operator|=(const SettingsScreenResult& other);
};

class SettingsScreen {
public:
    // Draws the screen centred on `screen` points in `language` ("ru" or "en"); edits `prefs` in place.
    SettingsScreenResult Draw(FrontendPrefs& prefs, const StringTable& strings, const std::string& language,
                              glm::vec2 screen, ImFont* titleFont);
    void Close() { confirmingReset = false; }  // the next opening starts without the confirmation
    // The language buttons' choice ("ru" or "en") while `current` is shown: prefs.language becomes `code`.
    // A scheduled switch (--switch-lang) makes its choice here too.
    static SettingsScreenResult ChooseLanguage(FrontendPrefs& prefs, const std::string& code, const std::string& current);

private:
    bool confirmingReset = false;
};

// The look of the menus (rounded, dark, readable); call once after creating the ImGui context.
void ApplyMenuStyle();

}  // namespace app
