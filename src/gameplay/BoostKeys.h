#pragma once
// Settings-store keys of the timed advert boosts, read by the combat code: each holds 1 while its boost
// runs and 0 (or nothing) otherwise. The boost buttons write them.
#include <string_view>

struct BoostKeys {
    static constexpr std::string_view damageX2 = "DamageX2";    // punches deal double damage to walls
    static constexpr std::string_view x2Radius = "X2Radius";    // punches on the bag gain double
    static constexpr std::string_view autoClick = "AutoClick";  // the avatar attacks by itself
};
