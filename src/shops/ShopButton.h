#pragma once
// What the three shops' buttons share: their widgets and the three states locked, owned and equipped.
#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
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
