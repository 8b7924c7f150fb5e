#pragma once
// One level's row of walls and its finish reward: a data asset filled from the content file.
// Entry k of `materials` and `healthStart` belongs to wall position k of the scene's Level; both must
// have at least as many entries as there are positions (the content loader checks it).
#include <cstddef>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"

struct LevelWallData {
    AlphabeticNotation cup;                       // cups paid at this level's finish line
    std::vector<engine::Material> materials;      // look of the wall at each position
    std::vector<AlphabeticNotation> healthStart;  // full health of the wall at each position
    engine::Template wall;                        // the wall's visible model, built under its position

    bool CoversPositions(size_t positionCount) const {
        return materials.size() >= positionCount && healthStart.size() >= positionCount;
    }
};
