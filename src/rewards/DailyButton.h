#pragma once
// One gift of the gift panel: Waiting (its clock counts, not interactable) → Ready (interactable,
// highlighted) → Collected (clock and highlight hidden, arrow shown) until the scene is loaded again.
#include <array>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pets/PetData.h"

class DailyManager;

class DailyButton : public engine::Component {
public:
    // The reward kinds of the gifts and of the fortune wheel.
    enum class DailyTypeButton { Damage = 0, Cup = 1, Pet = 2 };

    // --- Editor values and references ---
    DailyTypeButton dailyTypeButton = DailyTypeButton::Damage;
    engine::Ref<engine::Button> currentButton;
    engine::Ref<engine::Text> timerText;
    AlphabeticNotation count{100.0};  // damage or cups (not read for a pet)
    PetData petData;                  // the pet a Pet gift gives (a copy of a catalogue entry)
    engine::Ref<engine::Image> icon;
    std::array<std::string, 2> imageIcon{"damage", "cup"};  // sprites: [0] damage, [1] cup
    engine::Ref<engine::Text> addBonusCountText;
    engine::Template effect;  // burst on collection, made under this button
    engine::Ref<engine::GameObject> buttonObj;  // "ready" highlight
    engine::Ref<engine::GameObject> arrow;      // "collected" mark
    std::array<glm::vec4, 3> color32{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};  // per kind, 0..1

    // --- Runtime ---
    engine::Ref<DailyManager> dailyManager;
    bool activeButton = false;  // ready (from then on)
    bool collected = false;     // taken (until the scene is loaded again)
    int indexButton = 0;        // position, from 1

    // Binds the button to its owner; index from 0.
    void SetDailyManage(DailyManager& manager, int index);
    // Shows the clock while the gift is not ready.
    void SetTimer(const std::string& timer);
    // Makes the gift ready (only true, only once).
    void Active(bool active);
    // Collects the gift.
    void ClickButton();

    void Start() override;

private:
    void ShowCollected();
    engine::EventToken clickToken = 0;
};
