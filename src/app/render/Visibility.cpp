/*
 * Rejects geometry outside the view by testing it against six planes taken from the
 * view-projection matrix. Instances go through BoundingRadius and SphereInFrustum, effect quads
 * through CullQuads. The tests are conservative: something just off screen near a corner may be
 * kept.
 */
#include "app/render/Visibility.h"

#include <algorithm>
#include <cmath>

#include "app/render/PrimitiveGeometry.h"

namespace app {

namespace {

// Of the unit shapes (box 1³, sphere Ø1, capsule and cylinder Ø1 × 2, plane 10 × 10), by ShapeIndex.
constexpr float kUnitRadius[kPrimitiveCount] = {0.8660254f, 0.5f, 1.0f, 1.118034f, 7.0710678f};

}  // namespace

Frustum FrustumOf(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z; each inequality
    // gives one plane as a sum or difference of rows.
    Frustum f = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : f) {
        const float length = glm::length(glm::vec3(p));
        // Scaling w along with the normal makes the plane value a true distance, which
        // SphereInFrustum compares with a radius.
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool SphereInFrustum(const Frustum& frustum, const glm::vec3& centre, float radius) {
    return std::all_of(frustum.begin(), frustum.end(),
                       [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), centre) + p.w >= -radius; });
}

float BoundingRadius(int shape, const glm::mat4& model) {
    const float scale2 = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                   glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                   glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
    const int s = std::clamp(shape, 0, kPrimitiveCount - 1);
    // A cylinder of radius 0.5 and half height 1 has sqrt(0.25 + 1) = 1.118; scaled by 2 it
    // becomes 2.236.
    return kUnitRadius[s] * std::sqrt(scale2);
}

void CullQuads(const Frustum& frustum, std::vector<EffectVertex>& quads) {
    constexpr size_t kQuad = 6;
    size_t kept = 0;
    for (size_t q = 0; q + kQuad <= quads.size(); q += kQuad) {
        const bool outside = std::any_of(frustum.begin(), frustum.end(), [&](const glm::vec4& p) {
            for (size_t v = q; v < q + kQuad; ++v)
                if (glm::dot(glm::vec3(p), quads[v].position) + p.w >= 0.0f) return false;
            return true;
        });
        if (outside) continue;
        // Kept quads move forwards over dropped ones, so order is preserved and the target never
        // overlaps the source.
        if (kept != q) std::copy(quads.begin() + static_cast<std::ptrdiff_t>(q),
                                 quads.begin() + static_cast<std::ptrdiff_t>(q + kQuad),
                                 quads.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += kQuad;
    }
    // This also cuts off trailing vertices that do not fill a quad.
    quads.resize(kept);
}

}  // namespace app
