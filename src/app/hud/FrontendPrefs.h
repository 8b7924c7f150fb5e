#pragma once
// The front-end's own preferences (volume, fullscreen, UI scale, frame cap, touch controls, frame time,
// language, camera sensitivity and invert, shake and hit pause, the controls),
// kept in "frontend.json" in the config folder, apart from the game's settings so a game reset keeps them.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/hud/ControlBindings.h"
#include "engine/platform/FileIo.h"

namespace engine {
class Scene;
}

namespace app {

enum class FrameCap { Display, Fps60, Fps30 };  // Display = vsync

struct FrontendPrefs {
    static constexpr const char* kFileName = "frontend.json";

    float volume = 0.8f;  // 0..1
    bool fullscreen = false;
    float uiScale = 1.0f;  // 0.5..2, multiplies the HUD's size
    FrameCap frameCap = FrameCap::Display;
    bool touchControls = false;  // on-screen joystick and buttons
    bool showFrameTime = false;
    std::string language;             // "ru", "en", "zh", or "" for the system's
    float cameraSensitivity = 1.0f;   // 0.25..3, multiplies the camera's turn input
    bool invertCamera = false;        // mouse up looks down
    bool cameraShake = true;          // a small shake when a wall breaks
    bool hitStop = true;              // a blink of pause when a wall breaks
    ControlBindings controls = ControlBindings::Defaults();

    bool operator==(const FrontendPrefs&) const = default;

    // Missing file: defaults, silently. Unreadable or malformed: defaults and a warning in *warning.
    // Out-of-range values are clamped, unknown members ignored, so older and newer files both load.
    static FrontendPrefs Load(const std::filesystem::path& file, std::string* warning);
    engine::FileResult Save(const std::filesystem::path& file) const;

    std::string ToJson() const;
    // false (and defaults kept for the rest) when `text` is not a JSON object.
    static bool FromJson(std::string_view text, FrontendPrefs* out);
};

std::string_view FrameCapName(FrameCap cap);  // "display", "60", "30"

// What the game reads of the choices (camera shake, hit pause, look sensitivity and invert), put on the
// scene's components; every shell calls it after a scene is built, and headless runs too.
void ApplyPrefsToGame(const FrontendPrefs& prefs, engine::Scene& scene);

}  // namespace app
