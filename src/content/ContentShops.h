#pragma once
// The cosmetic shops' editor data: gloves, trails, skins, the sceneries chosen by level, and the two
// zones that offer a reward (the glove stand, the trail pad). Read by ContentLoaderShops.cpp.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/ContentZone.h"
#include "core/AlphabeticNotation.h"

// One glove: its price, its attack-speed factor, its start flags and its model (shape, colour, trim).
struct GloveDef {
    AlphabeticNotation price;     // damage points, >= 0
    float speedAttackBonus = 1.0f;  // attack animation speed factor, 0.1..10
    bool isOpen = false;          // owned from the start
    bool isSelect = false;        // equipped from the start (then owned too)
    std::string shape = "round";  // "round", "block", "long", "studded" or "bell"
    glm::vec4 color{0.9f, 0.12f, 0.12f, 1.0f};
    glm::vec4 trim{1.0f};         // cuff and stripe
};

struct TrailKeyDef {
    float time = 0.0f;  // 0 head .. 1 tail
    glm::vec4 color{1.0f};
};

// One trail: its price in cups, its colours along the ribbon and its run-speed factor.
struct TrailDef {
    AlphabeticNotation price;       // cups, >= 0
    std::vector<TrailKeyDef> gradient;  // 2..8 keys, times rising from 0 to 1
    float speedBonus = 1.0f;        // run speed factor, 0.1..10
    bool isOpen = false;
    bool isSelect = false;
};

// One skin: the texture over the boxer's body and the picture on its button. Its price is set by its
// position in the shop, so the file has none.
struct SkinDef {
    std::string texture = "skin_0";   // procedural texture id, "skin_<n>"
    std::string pattern = "stripes";  // button picture: "stripes", "dots", "camo", "flames", "zebra",
                                      // "checks", "stars", "gold", "rainbow" or "leopard"
    glm::vec4 color{1.0f};            // the picture's two colours
    glm::vec4 accent{0.1f, 0.2f, 0.6f, 1.0f};
    bool isOpen = false;
    bool isSelect = false;
};

// One scenery: the ground, the trees and rocks and the sky of the levels that show it.
struct SceneryDef {
    std::string name;  // shown nowhere; names the scene object
    glm::vec4 ground{0.36f, 0.7f, 0.3f, 1.0f};
    glm::vec4 trunk{0.55f, 0.36f, 0.2f, 1.0f};
    glm::vec4 leaves{0.2f, 0.58f, 0.26f, 1.0f};
    glm::vec4 leavesTop{0.3f, 0.68f, 0.3f, 1.0f};
    glm::vec4 rock{0.6f, 0.6f, 0.64f, 1.0f};
    glm::vec4 sky{0.53f, 0.78f, 0.96f, 1.0f};
    bool snowCaps = false;  // white tops on trees and rocks
};

// Invariants (checked by the loader): at least one glove, trail and skin and one scenery; in each shop at
// most one entry equipped, and an equipped entry is owned.
struct ShopsContent {
    std::vector<GloveDef> gloves;
    std::vector<TrailDef> trails;
    std::vector<SkinDef> skins;
    std::vector<SceneryDef> sceneries;
    ZoneDef gloveStand;  // beside the training area: the glove offer
    ZoneDef trailPad;    // at the start of the lane: the trail offer
};
