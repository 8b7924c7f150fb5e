#pragma once
// Which cells of the sky's screen grid need drawing. Below the horizon the sky is its horizon colour
// (unless the sun is low enough for its glow to reach there), which the colour clear already leaves;
// so only cells with a corner looking above the horizon are drawn, and a software rasteriser no longer
// depth tests the whole screen for the sky.
#include <vector>

#include <glm/glm.hpp>

namespace app {

constexpr int kMaxSkyCells = 16;

// A run of cells in row-major order (cell = row × cells + column).
struct SkyCellRun {
    int first = 0;
    int count = 0;
};

// The runs of cells of a `cells` × `cells` grid over the screen (at most kMaxSkyCells a side) where some
// corner's view ray (from the eye through the far plane of inverseViewProjection) rises above the
// horizontal.
void SkyCellsAboveHorizon(const glm::mat4& inverseViewProjection, const glm::vec3& eye, int cells,
                          std::vector<SkyCellRun>& out);

// Whether the sky's sun glow (0.25 × colour × cos^10 of the angle to the sun, see the sky shader) stays
// under a colour step and a half everywhere below the horizon, so that the sky there is the horizon
// colour to the eye (at the game's 50° sun it adds under one step).
bool SunGlowClearOfHorizon(const glm::vec3& towardSun, const glm::vec3& sunColor);

}  // namespace app
