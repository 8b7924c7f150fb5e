#pragma once
// One pet pool of the shop: the catalogue entries themselves (not copies), so a purchase that rewrites an
// entry's number is seen by every later grant of it.
#include <vector>

#include "pets/PetData.h"

struct LevelPets {
    std::vector<PetRecord> pets;
};
