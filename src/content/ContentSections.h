#pragma once
// The section readers of the content file that live outside ContentLoader.cpp, one file each
// (ContentLoader<Section>.cpp). ReadDocument calls them in order; each reads its member of the root and
// checks its own rules with the tools of ContentReader.h.
#include "content/ContentReader.h"

namespace content {

// "strings": { "<key>": { "en": "...", "ru": "...", "zh": "..." }, ... } — every language, non-empty.
void ReadStrings(ObjectReader& root, StringTable& out);

// "rivals": { "agents": [ {name, position, yawDegrees, initialState, displayAvatar, speed, stoppingDistance,
// shorts, gloves}, ... ], "perLevel": [one count per level] }.
void ReadRivals(ObjectReader& root, size_t levelCount, RivalsDef& out);

// "gloves", "trails", "skins", "sceneries" (lists) and "shopZones": the cosmetic shops (ContentShops.h).
void ReadShops(ObjectReader& root, ShopsContent& out);

// "leaderboard": { "entries": [ {"name", "level", "cups", "picture"}, ... ] } — the panel's display avatars.
void ReadLeaderboard(ObjectReader& root, LeaderboardDef& out);

// "pets": { "shop": {startCost, progressTime}, "catalogue": [ {indexPet, rank, firstNumber, secondNumber,
// name, look}, ... ] } — at least 3 × levels + 4 pets, unique indices, known ranks.
void ReadPets(ObjectReader& root, size_t levelCount, PetsDef& out);

// "boosts", "gifts", "wheel": the three boost buttons and what offers them, the gift row, the wheel's
// sectors. Pet rewards name a catalogue position below petCount.
void ReadRewards(ObjectReader& root, size_t petCount, RewardsDef& out);

}  // namespace content
