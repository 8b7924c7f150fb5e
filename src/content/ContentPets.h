#pragma once
// The pet catalogue and the pet shop's numbers (the "pets" section of the content file).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/AlphabeticNotation.h"

// How a pet looks: the model and its icon are both built from this.
struct PetLookDef {
    glm::vec4 body{0.9f, 0.6f, 0.3f, 1.0f};    // body and head
    glm::vec4 accent{1.0f, 0.9f, 0.8f, 1.0f};  // belly, muzzle, inner ears, wing or horn colour
    glm::vec4 eyes{0.1f, 0.1f, 0.1f, 1.0f};
    std::string ears = "round";   // "round", "pointy", "long" or "none"
    std::string extra = "tail";   // "tail", "wings" or "horns"
    float size = 1.0f;            // scale of the whole model, 0.5..1.5
};

struct PetDef {
    int32_t indexPet = 0;             // unique
    int32_t rank = 0;                 // 0 common, 1 uncommon, 2 legendary (the file writes the names)
    AlphabeticNotation firstNumber;   // punch bonus of a granted copy (the shop sets its own)
    AlphabeticNotation secondNumber;  // shown only
    std::string name;                 // shown nowhere; the asset's name in the stored text is ""
    PetLookDef look;
};

struct PetShopDef {
    AlphabeticNotation startCost{100.0};  // cups at level 1; ×10 a level
    float progressTime = 5.0f;            // seconds in the zone per purchase
};

// Invariant (checked by the loader): at least 3 × (levels) + 4 pets, indices unique, known ranks.
struct PetsDef {
    std::vector<PetDef> catalogue;
    PetShopDef shop;
};
