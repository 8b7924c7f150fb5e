/*
 * Converts the front-end preferences to JSON and back, loads and saves them as a file, and copies
 * the game-related ones onto scene components. Reading is tolerant: it starts from defaults, takes
 * over each member that has the right type, clamps the numbers and hands over the result only at
 * the end. The member names are written in ToJson and read in FromJson, so a new preference has to
 * be added to both under the same name.
 */
#include "app/hud/FrontendPrefs.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "presentation/ExamplePlayer.h"
#include "scene/components/GameFeel.h"

namespace app {

namespace {

using nlohmann::json;

// A missing key or a value of the wrong type leaves *out as it was, so the default survives:
// "fullscreen": 1 is a number, not a boolean, and is ignored.
template <class T>
void Read(const json& j, const char* key, T* out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) *out = it->get<bool>();
    } else {
        if (it->is_number()) *out = it->get<T>();
    }
}

}  // namespace

// These names are also the file format: FromJson compares against "60" and "30" and takes any
// other string as Display.
std::string_view FrameCapName(FrameCap cap) {
    switch (cap) {
        case FrameCap::Fps60: return "60";
        case FrameCap::Fps30: return "30";
        case FrameCap::Display: break;
    }
    return "display";
}

std::string FrontendPrefs::ToJson() const {
    json j = {{"volume", volume},
              {"fullscreen", fullscreen},
              {"uiScale", uiScale},
              {"frameCap", FrameCapName(frameCap)},
              {"touchControls", touchControls},
              {"showFrameTime", showFrameTime},
              {"language", language},
              {"cameraSensitivity", cameraSensitivity},
              {"invertCamera", invertCamera},
              {"cameraShake", cameraShake},
              {"hitStop", hitStop}};
    // An object keyed by action name, not by number, so reordering the actions does not shift the
    // bindings in saved files.
    json& bindings = j["controls"] = json::object();
    for (size_t i = 0; i < kActionCount; ++i) {
        const Binding& b = controls.Of(static_cast<Action>(i));
        // The nested braces of name and value pairs become a JSON object with the members "keys"
        // and "pad".
        bindings[std::string(ActionName(static_cast<Action>(i)))] = {{"keys", b.keys}, {"pad", b.pad}};
    }
    return j.dump(2) + "\n";
}

bool FrontendPrefs::FromJson(std::string_view text, FrontendPrefs* out) {
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    // Valid JSON that is not an object, such as [], is refused too, and *out stays untouched in
    // both cases.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    FrontendPrefs p;
    Read(j, "volume", &p.volume);
    Read(j, "fullscreen", &p.fullscreen);
    Read(j, "uiScale", &p.uiScale);
    Read(j, "touchControls", &p.touchControls);
    Read(j, "showFrameTime", &p.showFrameTime);
    Read(j, "cameraSensitivity", &p.cameraSensitivity);
    Read(j, "invertCamera", &p.invertCamera);
    Read(j, "cameraShake", &p.cameraShake);
    Read(j, "hitStop", &p.hitStop);
    // Only the languages the game has texts in; anything else means the system's.
    if (auto it = j.find("language"); it != j.end() && it->is_string()) {
        const std::string code = it->get<std::string>();
        // An unlisted code such as "de" leaves the language empty.
        if (code == "ru" || code == "en" || code == "zh") p.language = code;
    }
    // Controls: each action's slots as written, bound in order so a file that names one key twice
    // (edited by hand) still ends with the key on one action only.
    if (auto it = j.find("controls"); it != j.end() && it->is_object()) {
        // The library's default object is sorted by key, so actions are bound in the order of
        // their names, whatever their order in the file.
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const auto action = ActionFromName(entry.key());
            // Unknown action names and malformed entries are skipped one by one; the remaining
            // actions still load.
            if (!action || !entry->is_object()) continue;
            for (const char* kind : {"keys", "pad"}) {
                auto list = entry->find(kind);
                if (list == entry->end() || !list->is_array()) continue;
                // Entries beyond kSlots are ignored. A slot that is not a string is passed over
                // without a bind, but the slots after it keep their own index.
                for (size_t slot = 0; slot < kSlots && slot < list->size(); ++slot) {
                    if (!(*list)[slot].is_string()) continue;
                    const std::string name = (*list)[slot].get<std::string>();
                    if (kind[0] == 'k')
                        p.controls.BindKey(*action, slot, name);
                    else
                        p.controls.BindPad(*action, slot, name);
                }
            }
        }
    }
    if (auto it = j.find("frameCap"); it != j.end() && it->is_string()) {
        const std::string cap = it->get<std::string>();
        // Any other string, for example "144", falls back to the display's rate.
        p.frameCap = cap == "60" ? FrameCap::Fps60 : cap == "30" ? FrameCap::Fps30 : FrameCap::Display;
    }
    // NaN fails both comparisons of clamp's contract; replace it first.
    if (!(p.volume == p.volume)) p.volume = FrontendPrefs{}.volume;
    if (!(p.uiScale == p.uiScale)) p.uiScale = FrontendPrefs{}.uiScale;
    if (!(p.cameraSensitivity == p.cameraSensitivity)) p.cameraSensitivity = FrontendPrefs{}.cameraSensitivity;
    // Values out of range are pulled to the nearest limit rather than dropped: a volume of 1.7
    // becomes 1, a uiScale of 0.1 becomes 0.5.
    p.cameraSensitivity = std::clamp(p.cameraSensitivity, 0.25f, 3.0f);
    p.volume = std::clamp(p.volume, 0.0f, 1.0f);
    p.uiScale = std::clamp(p.uiScale, 0.5f, 2.0f);
    *out = p;
    return true;
}

// Always returns usable preferences. *warning is written only when something went wrong and is not
// cleared otherwise, so the caller should pass in an empty string.
FrontendPrefs FrontendPrefs::Load(const std::filesystem::path& file, std::string* warning) {
    FrontendPrefs prefs;
    if (!engine::FileExists(file)) return prefs;
    std::string error;
    auto text = engine::ReadWholeFile(file, &error);
    if (!text) {
        *warning = error;
        return prefs;
    }
    // FromJson leaves its target alone on failure, so prefs still holds the defaults here.
    if (!FromJson(*text, &prefs))
        *warning = "Front-end preferences in " + file.string() + " are not valid JSON; using defaults";
    return prefs;
}

engine::FileResult FrontendPrefs::Save(const std::filesystem::path& file) const {
    // The folder has to exist before the file can be written, as on a first start; if creating it
    // fails, that result is returned and nothing is written.
    if (auto made = engine::CreateFolders(file.parent_path()); !made) return made;
    return engine::WriteFileAtomic(file, ToJson());
}

// Copies values once and keeps no link, so a later change of the preferences needs another call.
// Only the first component of each type is updated, and a scene that lacks one is simply left
// without it.
void ApplyPrefsToGame(const FrontendPrefs& prefs, engine::Scene& scene) {
    if (auto* feel = scene.FindFirstObjectOfType<GameFeel>()) {
        feel->shakeEnabled = prefs.cameraShake;
        feel->hitStopEnabled = prefs.hitStop;
    }
    if (auto* player = scene.FindFirstObjectOfType<ExamplePlayer>()) {
        player->lookSensitivity = prefs.cameraSensitivity;
        player->invertLookY = prefs.invertCamera;
    }
}

}  // namespace app
