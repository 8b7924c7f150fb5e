// The HUD's places in a window held upright and beside touch controls: which elements move where, for
// HudShape to apply once the front-end has laid the canvas out.
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/ui/Canvas.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/HudShape.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;

engine::GameObject* Named(const Scene& scene, std::string_view name) {
    for (const auto& o : scene.Objects())
        if (o->name == name && !o->IsDestroyPending()) return o.get();
    return nullptr;
}

}  // namespace

void BuildHudShape(Scene& scene, const ContentData& content, const PlaySceneOptions& options, const Hud& hud) {
    auto& shape = hud.canvas->AddComponent<HudShape>();
    shape.touch = content.tuning.input.touchMode || options.touch;
    shape.canvas.Reset(hud.canvas->GetComponent<engine::Canvas>());
    if (hud.windows) shape.windows.Reset(&hud.windows->gameObject());
    if (GameObject* hint = Named(scene, "ControlsHint")) shape.keyHint.Reset(hint);
    // tallOf(wide offset) gives the upright place and size; touchOf(wide offset) the place beside touch
    // controls (the wide one unless given).
    const auto place = [&](std::string_view name, auto tallOf, auto touchOf) {
        if (GameObject* go = Named(scene, name)) {
            const glm::vec2 at{go->transform().localPosition.x, go->transform().localPosition.y};
            const auto [offset, size] = tallOf(at);
            shape.Add(*go, offset, size, touchOf(at));
        }
    };
    const auto same = [](glm::vec2 at) { return at; };
    using Tall = std::pair<glm::vec2, glm::vec2>;
    // The top row is only as wide as the reference is tall: the level bar goes under the level of play,
    // right of the wall counter; the captions under both, clear of the menu column on the right.
    place("LevelBar", [](glm::vec2) { return Tall{{40.0f, -260.0f}, {}}; }, same);
    for (const char* caption : {"TutorialStep1", "TutorialStep2", "TutorialStep3", "TutorialStep4"})
        place(caption, [](glm::vec2) { return Tall{{-100.0f, -340.0f}, {740.0f, 92.0f}}; }, same);
    place("GoalCaption", [](glm::vec2) { return Tall{{-100.0f, -340.0f}, {740.0f, 72.0f}}; }, same);
    place("ControlsHint", [](glm::vec2 at) { return Tall{at, {1000.0f, 54.0f}}; }, same);
    place("SaveNotice", [](glm::vec2) { return Tall{{0.0f, 620.0f}, {1000.0f, 78.0f}}; }, same);
    place("LevelBanner", [](glm::vec2 at) { return Tall{at, {1000.0f, 220.0f}}; }, same);
    // The boost row rises above the touch controls, which take the bottom corners (all of the bottom of a
    // narrow screen).
    for (const char* button : {"BoostDamageX2", "BoostBagX2", "BoostAutoClick", "AutoAttackToggle", "AutoRunToggle"})
        if (GameObject* go = Named(scene, button)) shape.AddLifted(*go);
    // Beside touch controls on a wide screen the menu column folds into two, ending above the fire button.
    const char* menu[] = {"ShopButton", "PetsButton", "LeaderboardButton", "GiftsButton", "WheelButton"};
    for (size_t k = 0; k < std::size(menu); ++k) {
        const glm::vec2 folded{-160.0f * static_cast<float>(k % 2), -140.0f * static_cast<float>(k / 2)};
        place(menu[k], [](glm::vec2 at) { return Tall{at, {}}; }, [folded](glm::vec2) { return folded; });
    }
}

}  // namespace playscene
