#pragma once
// A set of glove model templates that the statistics and the rivals hold; nothing reads it in play.
#include <vector>

#include "engine/Scene.h"

struct WeaponModelSet {
    std::vector<engine::Template> weapons;
};
