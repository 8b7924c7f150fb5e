#pragma once
// What the three shops' buttons share: their widgets and the three states locked, owned and equipped.
#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ShopButton : public engine::Component {
public:
    // Element 0: a locked item's button; element 2: an owned, not equipped one; element 1 is not read.
    std::array<glm::vec4, 3> colorsButton{};
    engine::Ref<engine::Text> equipText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> currentButton;  // buy or equip
    engine::Ref<engine::Text> percentText;
    engine::Ref<engine::GameObject> arrowOpen;  // the equipped mark

    // The owned state's caption: "Активировать" for "ru", "装备" for every other language.
    static std::string EquipCaption();

protected:
    // The widgets for the item's flags. Locked leaves the buy button's visibility alone; equipped leaves
    // the caption and the colour alone.
    void ShowState(bool isOpen, bool isSelect);
};

// One button of a shop's grid from its template, under the grid (at the root without one); null without a
// template, so a shop with no window still keeps its list.
template <class Button>
Button* SpawnShopButton(engine::Scene& scene, const engine::Template& buttonTemplate, engine::GameObject* grid) {
    if (!buttonTemplate) return nullptr;
    engine::GameObject& copy = scene.Instantiate(buttonTemplate, grid ? &grid->transform() : nullptr);
    return copy.GetComponentInChildren<Button>(true);
}
