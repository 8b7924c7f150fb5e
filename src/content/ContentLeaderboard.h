#pragma once
// The leaderboard panel's display avatars: the boxers the player's own entry is ranked among.
#include <cstdint>
#include <string>
#include <vector>

#include "core/AlphabeticNotation.h"

struct LeaderboardEntryDef {
    std::string name;
    int32_t level = 1;          // the boxer's level, >= 1
    AlphabeticNotation cups;    // cups held, >= 0
    // "" for none; an http:// or https:// address downloaded when the panel opens; else a PNG or JPEG file
    // relative to the content file's folder (no absolute path, no "..").
    std::string picture;
};

struct LeaderboardDef {
    std::vector<LeaderboardEntryDef> entries;  // at most 20
};
