#pragma once
// One skin of the skin shop (an editor asset; the shop works only on Clone()s of it).
#include <memory>
#include <string>

#include "core/AlphabeticNotation.h"
#include "engine/ui/Image.h"

struct SkinData {
    AlphabeticNotation price;  // overwritten by the shop with the price of the skin's position
    std::string sprite;        // the texture the avatar's body meshes take ("skin_<n>")
    std::shared_ptr<const engine::IconShapes> icon;  // picture on the shop button
    bool isOpen = false;       // owned
    bool isSelect = false;     // equipped

    SkinData Clone() const { return *this; }
};
