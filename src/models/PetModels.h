#pragma once
// A pet's follower model and its icon, both built from the catalogue's description of its look, so the
// roster shows the face of the creature that flies round the avatar.
#include <memory>

#include "content/ContentPets.h"
#include "pets/PetData.h"

namespace playscene {

// The model faces +x (the follower turns it so); legendary pets glow and wear a golden crown.
std::shared_ptr<const PetModel> BuildPetModel(const PetDef& pet);
// The face in the unit square: head, ears, eyes, muzzle, and the horns, wings or crown it carries.
PetIcon BuildPetIcon(const PetDef& pet);

}  // namespace playscene
