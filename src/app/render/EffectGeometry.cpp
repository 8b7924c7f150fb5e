/*
 * Turns lines, trails and particles into world-space triangles appended to one shared vertex list.
 * Lines and trails are first rewritten as ribbon points in the caller's scratch vector, then
 * AppendRibbon widens them into quads facing the camera. Particles skip that step and become
 * single quads spanned by the camera's axes. The style constants travel in each vertex's shape,
 * which lets different kinds of effect share one draw.
 */
#include "app/render/EffectGeometry.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

namespace app {

namespace {

constexpr float kMinSideLength = 1e-6f;
constexpr float kMinHeadDistance = 1e-3f;  // closer than this, the object's position adds no head point

// Splits the quad along b-c into a-b-c and b-d-c, which wind the same way. Passing c and d swapped
// would fold it into a bow tie.
void PushQuad(const EffectVertex& a, const EffectVertex& b, const EffectVertex& c, const EffectVertex& d,
              std::vector<EffectVertex>& out) {
    // a-b on one edge, c-d on the opposite one, in the same order.
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(b);
    out.push_back(d);
    out.push_back(c);
}

// Half-width vector of the ribbon at point i: across its direction and the view ray.
glm::vec3 RibbonSide(const std::vector<RibbonPoint>& points, size_t i, const glm::vec3& cameraPosition,
                     const glm::vec3& previous) {
    // The direction runs from the previous point to the next, which rounds the turn at a corner.
    // At either end the index is clamped, so only the one adjoining segment counts.
    size_t lo = i > 0 ? i - 1 : 0, hi = std::min(i + 1, points.size() - 1);
    glm::vec3 along = points[hi].position - points[lo].position;
    glm::vec3 side = glm::cross(along, cameraPosition - points[i].position);
    float length = glm::length(side);
    if (length < kMinSideLength) return previous;  // pointing at the camera: keep the last turn
    return side / length;
}

}  // namespace

void AppendRibbon(const std::vector<RibbonPoint>& points, const glm::vec3& cameraPosition, EffectStyle style,
                  std::vector<EffectVertex>& out) {
    if (points.size() < 2) return;
    // Used only while no point has yet given a usable side, as when the ribbon starts out pointing
    // straight at the camera.
    glm::vec3 side(0.0f, 1.0f, 0.0f);
    EffectVertex prevLeft{}, prevRight{};
    for (size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& p = points[i];
        side = RibbonSide(points, i, cameraPosition, side);
        glm::vec3 half = side * (0.5f * std::max(p.width, 0.0f));
        EffectVertex left{p.position - half, p.color, {-1.0f, 0.0f, style.hardness, style.glow}};
        EffectVertex right{p.position + half, p.color, {1.0f, 0.0f, style.hardness, style.glow}};
        // Each quad reuses the previous point's edge, so neighbouring segments meet without gaps:
        // n points give n - 1 quads.
        if (i > 0) PushQuad(prevLeft, prevRight, left, right, out);
        prevLeft = left;
        prevRight = right;
    }
}

void AppendTrail(const engine::TrailRenderer& trail, double now, const glm::vec3& cameraPosition,
                 std::vector<RibbonPoint>& scratch, std::vector<EffectVertex>& out) {
    const auto& points = trail.Points();
    if (points.empty() || trail.time <= 0.0f) return;
    scratch.clear();
    auto add = [&](const glm::vec3& position, double birth) {
        // Age as a share of the trail's lifetime: with time = 2, a point born 0.5 s ago gets t =
        // 0.25, and a width running from 1 to 0 is 0.75 there. The early return on time <= 0 keeps
        // this division valid.
        float t = std::clamp(static_cast<float>((now - birth) / trail.time), 0.0f, 1.0f);
        scratch.push_back({position, trail.startWidth + (trail.endWidth - trail.startWidth) * t,
                           trail.colorGradient.Evaluate(t)});
    };
    // Walks from the back of the list, whose last point is the one next to the object, so the
    // ribbon runs head to tail.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        // Only an emitting trail is joined to its object; once emission stops, the ribbon stays
        // behind at its last point.
        if (it == points.rbegin() && trail.emitting) {
            glm::vec3 here = trail.transform().Position();
            if (glm::distance(here, it->position) > kMinHeadDistance) add(here, now);
        }
        add(it->position, it->birthTime);
    }
    AppendRibbon(scratch, cameraPosition, kTrailStyle, out);
}

void AppendLine(const engine::LineRenderer& line, const glm::vec3& cameraPosition, std::vector<RibbonPoint>& scratch,
                std::vector<EffectVertex>& out) {
    if (line.positions.size() < 2) return;
    scratch.clear();
    const bool local = !line.useWorldSpace;
    const glm::mat4 toWorld = local ? line.transform().LocalToWorld() : glm::mat4(1.0f);
    // w = 1 lets the transform's translation apply. The line's width is taken as it is, so the
    // object's scale moves the points but does not thicken the line.
    for (const glm::vec3& p : line.positions)
        scratch.push_back({local ? glm::vec3(toWorld * glm::vec4(p, 1.0f)) : p, line.width, line.color});
    AppendRibbon(scratch, cameraPosition, kLineStyle, out);
}

void AppendParticles(const engine::ParticleEffect& effect, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                     std::vector<EffectVertex>& out) {
    const EffectStyle style = kParticleStyle;
    for (const auto& p : effect.Particles()) {
        if (p.size <= 0.0f) continue;
        // A particle without a lifetime counts as fully aged and takes the end colour, which
        // avoids dividing by zero.
        float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        glm::vec4 color = glm::mix(effect.startColor, effect.endColor, t);
        if (color.w <= 0.0f) continue;
        glm::vec3 r = cameraRight * (0.5f * p.size), u = cameraUp * (0.5f * p.size);
        EffectVertex a{p.position - r - u, color, {-1.0f, -1.0f, style.hardness, style.glow}};
        EffectVertex b{p.position + r - u, color, {1.0f, -1.0f, style.hardness, style.glow}};
        EffectVertex c{p.position - r + u, color, {-1.0f, 1.0f, style.hardness, style.glow}};
        EffectVertex d{p.position + r + u, color, {1.0f, 1.0f, style.hardness, style.glow}};
        PushQuad(a, b, c, d, out);
    }
}

}  // namespace app
