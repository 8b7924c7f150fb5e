#pragma once
// An axis-aligned box in the level: a trigger volume, a zone, a pad or a solid. Every section of the
// content file that places one reads it with ReadZone (ContentReader.h).
#include <glm/vec3.hpp>

struct ZoneDef {
    glm::vec3 position{0.0f};  // centre of the floor face (y is the floor height)
    glm::vec3 size{1.0f};      // full size, world units
};
