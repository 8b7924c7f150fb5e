#pragma once
// Camera-facing geometry for trails, lines and particles, expanded on the CPU into one triangle list
// that a single blended draw consumes. Appends only: callers clear and reuse the vectors each frame.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class TrailRenderer;
class LineRenderer;
class ParticleEffect;
}  // namespace engine

namespace app {

struct EffectVertex {
    glm::vec3 position;  // world
    glm::vec4 color;     // straight (not premultiplied) RGBA
    // x, y: place inside the shape, -1..1 (ribbons use x across the width, particles both);
    // z: hardness, where the edge fade starts (0 soft blob .. 1 crisp);
    // w: glow, how additive the blend is (0 plain alpha .. 1 fully additive).
    glm::vec4 shape;
};

struct RibbonPoint {
    glm::vec3 position;
    float width;  // world units
    glm::vec4 color;
};

struct EffectStyle {
    float hardness;
    float glow;
};

// How each kind of effect blends and fades at its edges.
constexpr EffectStyle kTrailStyle{0.15f, 0.35f};
constexpr EffectStyle kLineStyle{0.7f, 0.0f};
constexpr EffectStyle kParticleStyle{0.0f, 0.7f};

// A ribbon through the points, turned about its own direction to face the camera.
void AppendRibbon(const std::vector<RibbonPoint>& points, const glm::vec3& cameraPosition, EffectStyle style,
                  std::vector<EffectVertex>& out);

// The trail's points plus its object's current position as the head; width and colour run by age, head
// (0) to tail (1), so the tail fades smoothly as points expire. `scratch` is reused working space.
void AppendTrail(const engine::TrailRenderer& trail, double now, const glm::vec3& cameraPosition,
                 std::vector<RibbonPoint>& scratch, std::vector<EffectVertex>& out);

void AppendLine(const engine::LineRenderer& line, const glm::vec3& cameraPosition, std::vector<RibbonPoint>& scratch,
                std::vector<EffectVertex>& out);

// One round billboard per live particle, in the plane of the camera's right and up axes.
void AppendParticles(const engine::ParticleEffect& effect, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                     std::vector<EffectVertex>& out);

}  // namespace app
