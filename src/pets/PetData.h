#pragma once
// One pet: a catalogue entry, or an owned record copied from one. Records are shared (PetRecord) so the
// roster buttons, the shop's pools and the lists of the two managers can point at the same object.
#include <memory>
#include <string>

#include "core/AlphabeticNotation.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

using PetIcon = std::shared_ptr<const engine::IconShapes>;

// The follower model of a pet: what it builds, and the icon that the built model's Pet component carries
// (read without building it, as the roster and the popup need only the picture).
struct PetModel {
    engine::Template build;
    PetIcon icon;
};

struct PetData {
    enum class Rank { common = 0, uncommon = 1, legendary = 2 };

    int indexPet = 0;                          // identity in the catalogue; ties an owned record to its entry
    PetIcon icon;                              // roster and popup icon; on owned records the model's
    Rank currentRank = Rank::common;
    AlphabeticNotation firstNumber;            // punch bonus added to the bag's gain
    AlphabeticNotation secondNumber;           // second bonus, summed and shown only
    bool isSelect = false;                     // equipped
    bool isOpen = false;                       // owned
    std::shared_ptr<const PetModel> model;     // empty on a record whose catalogue entry is gone
    std::string name;                          // asset name, stored as is ("" for granted copies)

    // Equipped and able to fly. A record without its catalogue entry keeps its stored flag but is
    // shown, and can be removed, as a pet that is not equipped.
    bool Follows() const { return isSelect && model != nullptr; }
};

using PetRecord = std::shared_ptr<PetData>;
