#pragma once
// One trail of the trail shop (an editor asset; the shop works only on Clone()s of it).
#include "core/AlphabeticNotation.h"
#include "engine/render/Gradient.h"

struct TrailData {
    AlphabeticNotation price;  // in cups
    engine::Gradient gradient; // colours along the ribbon; the first key also tints the shop picture
    float speedBonus = 1.0f;   // run-speed factor: the avatar's MaxStableMoveSpeed becomes speedBonus × 10
    bool isOpen = false;       // owned
    bool isSelect = false;     // equipped

    TrailData Clone() const { return *this; }
};
