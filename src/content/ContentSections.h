#pragma once
// The section readers of the content file that live outside ContentLoader.cpp, one file each
// (ContentLoader<Section>.cpp). ReadDocument calls them in order; each reads its member of the root and
// checks its own rules with the tools of ContentReader.h.
#include "content/ContentReader.h"

namespace content {

// "strings": { "<key>": { "en": "...", "ru": "..." }, ... } — both languages, non-empty.
void ReadStrings(ObjectReader& root, StringTable& out);

// "pets": { "shop": {startCost, progressTime}, "catalogue": [ {indexPet, rank, firstNumber, secondNumber,
// name, look}, ... ] } — at least 3 × levels + 4 pets, unique indices, known ranks.
void ReadPets(ObjectReader& root, size_t levelCount, PetsDef& out);

// "boosts", "gifts", "wheel": the three boost buttons and what offers them, the gift row, the wheel's
// sectors. Pet rewards name a catalogue position below petCount.
void ReadRewards(ObjectReader& root, size_t petCount, RewardsDef& out);

}  // namespace content
