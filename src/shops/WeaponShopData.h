#pragma once
// One glove of the glove shop (an editor asset; the shop works only on Clone()s of it).
#include <memory>

#include "core/AlphabeticNotation.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

struct WeaponShopData {
    AlphabeticNotation price;                     // in damage points
    engine::Template model;                       // glove model; one copy under each hand anchor
    std::shared_ptr<const engine::IconShapes> icon;  // picture on the shop button and in the reward container
    float speedAttackBonus = 1.0f;                // attack-speed factor, passed to "SpeedAttack" unchanged
    bool isOpen = false;                          // owned
    bool isSelect = false;                        // equipped

    WeaponShopData Clone() const { return *this; }
};
