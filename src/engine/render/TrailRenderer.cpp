/*
 * Samples the object's position once per LateUpdate; old points expire even while emission is off,
 * so the tail still runs out.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/Scene.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = scene().time.time;
    std::erase_if(points, [&](const Point& p) { return now - p.birthTime > time; });
    if (!emitting) return;
    glm::vec3 here = transform().Position();
    if (!points.empty() && glm::distance(points.back().position, here) < minVertexDistance) {
        // Only the newest point is refreshed, so a resting object's trail shrinks to it.
        points.back().birthTime = now;  // still here: keep the head fresh
        return;
    }
    points.push_back({here, now});
}

}  // namespace engine
