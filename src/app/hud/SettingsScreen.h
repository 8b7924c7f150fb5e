#pragma once
// The game's settings (Esc, or the gamepad's Start): resume, volume, language, camera sensitivity and
// invert, touch controls, interface size, fullscreen, camera shake and hit pause, reset progress (after a
// confirmation that names what is lost), quit; the frame cap and the frame time under "Advanced". The
// game's frame loop stands still while it is open. Captions come from the content's string table.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/hud/FrontendPrefs.h"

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
    // Draws the screen centred on `screen` points in `language` ("ru", "en" or "zh"); edits `prefs` in place.
    SettingsScreenResult Draw(FrontendPrefs& prefs, const StringTable& strings, const std::string& language,
                              glm::vec2 screen, ImFont* titleFont);
    // The next opening starts without the confirmation or a key being asked for.
    void Close() {
        confirmingReset = false;
        capture.reset();
    }
    // The language buttons' choice ("ru", "en" or "zh") while `current` is shown: prefs.language becomes
    // `code`. A scheduled switch (--switch-lang) makes its choice here too.
    static SettingsScreenResult ChooseLanguage(FrontendPrefs& prefs, const std::string& code, const std::string& current);

    // Controls: a slot was clicked and waits for a key (or, for a gamepad slot, a button). The shell
    // hands the next press to Capture: its name, "" to clear the slot, nullopt to cancel. Returns
    // true when the bindings changed.
    bool Capturing() const { return capture.has_value(); }
    // Opens a section ("Controls" or "Advanced") the next time the screen is drawn (for screenshots).
    void OpenSection(std::string name) { sectionToOpen = std::move(name); }
    bool CapturingPad() const { return capture && capture->pad; }
    bool Capture(const std::optional<std::string>& name, FrontendPrefs& prefs);

private:
    bool ControlsSection(FrontendPrefs& prefs, const StringTable& strings, const std::string& language);

    struct Slot {
        Action action;
        bool pad;
        size_t slot;
    };
    bool confirmingReset = false;
    std::optional<Slot> capture;
    std::string sectionToOpen;
};

// The look of the menus (rounded, dark, readable); call once after creating the ImGui context.
void ApplyMenuStyle();

}  // namespace app
