#pragma once
// Editor data of the boosts, the gift panel and the fortune wheel ("boosts", "gifts", "wheel" in
// data/content.json).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/ContentZone.h"
#include "core/AlphabeticNotation.h"

// A reward of the gift panel or of the wheel: damage, cups or a pet of the catalogue.
struct RewardDef {
    int kind = 0;                          // DailyButton::DailyTypeButton: 0 damage, 1 cups, 2 pet
    AlphabeticNotation amount{100.0};      // damage or cups; unused for a pet
    int pet = 0;                           // catalogue position of the pet, for a pet
};

// One boost button. Its role (double damage, bag boost, automatic attacks) is its place in the list.
struct BoostButtonDef {
    float maxTimer = 30.0f;      // seconds of boost
    int indexReward = 0;         // the number in its free-use key
    bool visibleAtStart = true;  // false: shown once the player level unlocks it
    bool freeBadge = true;       // has a badge for the free use
    bool videoBadge = true;      // has a badge for a use that costs a video
};

// An axis-aligned trigger box on the floor: centre of its floor face and full size.
// What starts the boost offers in the level.
struct BoostOffersDef {
    ZoneDef damagePad;                   // before the wall row: the double-damage offer
    ZoneDef bagPad;                      // by the bag: the bag-boost offer
    float autoClickFirstSeconds = 60;   // game seconds before the first automatic-attack offer
    float autoClickEverySeconds = 90;   // then tried this often (an offer only starts from Waiting)
};

struct BoostsDef {
    bool enabled = true;  // false: no boost buttons, toggles or offers in the scene
    std::array<BoostButtonDef, 3> buttons;  // [0] double damage, [1] bag boost, [2] automatic attacks
    BoostOffersDef offers;
    bool autoAttackToggle = true;  // the automatic-attack toggle is on the play screen
    bool autoRunToggle = true;     // the automatic-run toggle is on the play screen
};

struct GiftsDef {
    bool enabled = true;  // false: no gift panel
    std::vector<float> countTimerInSeconds;  // one entry per gift, seconds
    std::vector<RewardDef> gifts;
};

struct WheelSectorDef {
    RewardDef reward;
    int probability = 100;  // weight in the draw, >= 0
};

struct WheelDef {
    bool enabled = true;  // false: no fortune wheel
    std::vector<WheelSectorDef> sectors;  // in order round the wheel
    int turnCost = 300;                   // coins a paid spin takes
    int waitMinutes = 10;                 // wall-clock minutes between free spins
    bool paidTurns = true;
    bool freeTurns = true;
};

struct RewardsDef {
    BoostsDef boosts;
    GiftsDef gifts;
    WheelDef wheel;
};
