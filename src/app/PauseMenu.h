#pragma once
// The front-end's pause menu (Esc): resume, volume, fullscreen, UI scale, frame cap, touch controls,
// frame time, quit. The game's frame loop stands still while it is open.
#include <glm/vec2.hpp>

#include "app/FrontendPrefs.h"

struct ImFont;

namespace app {

struct PauseMenuResult {
    bool resume = false;
    bool quit = false;
    bool changed = false;  // some preference changed this frame
};

// Draws the menu centred on a screen of `screen` points; edits `prefs` in place.
PauseMenuResult DrawPauseMenu(FrontendPrefs& prefs, glm::vec2 screen, ImFont* titleFont);
// The look of the menu (rounded, dark, readable); call once after creating the ImGui context.
void ApplyMenuStyle();

}  // namespace app
