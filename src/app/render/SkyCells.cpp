/*
 * Limits sky drawing to the grid cells that can show something other than the horizon colour.
 * SkyCellsAboveHorizon tests the grid corners once, then joins the cells that touch an upward
 * corner into runs; SunGlowClearOfHorizon tells whether the part below the horizon can be left out
 * at all.
 */
#include "app/render/SkyCells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

void SkyCellsAboveHorizon(const glm::mat4& inverseViewProjection, const glm::vec3& eye, int cells,
                          std::vector<SkyCellRun>& out) {
    out.clear();
    if (cells <= 0) return;
    cells = std::min(cells, kMaxSkyCells);
    // Which grid corners look upwards; the same corners as the sky's vertex shader.
    const int side = cells + 1;
    std::array<bool, (kMaxSkyCells + 1) * (kMaxSkyCells + 1)> up{};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const glm::vec2 ndc = glm::vec2(x, y) / static_cast<float>(cells) * 2.0f - 1.0f;
            const glm::vec4 far = inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
            // A zero w has no finite point to compare, so such a corner counts as not looking up.
            up[static_cast<size_t>(y * side + x)] = far.w != 0.0f && far.y / far.w > eye.y;
        }
    for (int cell = 0; cell < cells * cells; ++cell) {
        const int x = cell % cells, y = cell / cells;
        const size_t corner = static_cast<size_t>(y * side + x);
        const bool drawn = up[corner] || up[corner + 1] || up[corner + static_cast<size_t>(side)] ||
                           up[corner + static_cast<size_t>(side) + 1];
        if (!drawn) continue;
        // Runs may cross rows: in a 4-wide grid, cells 3 and 4 join.
        if (!out.empty() && out.back().first + out.back().count == cell) ++out.back().count;
        else out.push_back({cell, 1});
    }
}

bool SunGlowClearOfHorizon(const glm::vec3& towardSun, const glm::vec3& sunColor) {
    const float length = glm::length(towardSun);
    if (length <= 0.0f) return false;
    const float up = towardSun.y / length;
    // The nearest a direction at or below the horizon comes to the sun: the horizon under it.
    const float cosine = up > 0.0f ? std::sqrt(std::max(1.0f - up * up, 0.0f)) : 1.0f;
    const float strongest = std::max({sunColor.x, sunColor.y, sunColor.z, 0.0f});
    // With up = 0.6 the cosine is 0.8, and white light adds 0.25 × 0.107 = 0.027, above the 0.0059
    // limit, so the result is false.
    return 0.25f * strongest * std::pow(cosine, 10.0f) < 1.5f / 255.0f;
}

}  // namespace app
