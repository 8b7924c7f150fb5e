/*
 * Collects scenery meshes by object name once at start, then on each late update tests them
 * against the line from camera to target. Alpha is kept per piece, so a fade that reverses midway
 * carries on from where it is.
 */
#include "scene/components/SceneryFade.h"

#include <algorithm>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Scene.h"

namespace {

bool IsScenery(std::string_view name) {
    return name == "Crown" || name == "CrownTop" || name == "Snow" || name == "Trunk" || name == "Rock";
}

// Distance from p to the segment a–b, and where along it (0 at a, 1 at b) the nearest point lies.
float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b, float* along) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of almost no length counts as point a, which avoids dividing by zero.
    const float t = len2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    *along = t;
    return glm::distance(p, a + ab * t);
}

}  // namespace

void SceneryFade::Start() {
    std::vector<engine::MeshRenderer*> all;
    scene().FindObjectsOfType(all, true);
    for (engine::MeshRenderer* r : all)
        if (IsScenery(r->gameObject().name)) pieces.push_back({engine::Ref<engine::MeshRenderer>(r), r->material.color.w});
}

void SceneryFade::LateUpdate() {
    const engine::Camera* camera = scene().MainCamera();
    if (!camera || !target) return;
    const glm::vec3 eye = camera->transform().Position();
    const glm::vec3 aim = target->transform().Position();
    // Unscaled time keeps fades moving while game time stands still; at 0.2 s, a 0.02 s frame
    // moves alpha by 0.1.
    const float step = fadeSeconds > 0.0f ? scene().time.unscaledDeltaTime / fadeSeconds : 1.0f;
    for (Piece& piece : pieces) {
        engine::MeshRenderer* r = piece.renderer.Get();
        if (!r || !r->gameObject().ActiveInHierarchy()) continue;
        const glm::vec3 scale = r->transform().LossyScale();
        // Half the largest scale stands in for the radius, as for a mesh one unit across.
        const float radius = 0.5f * std::max({scale.x, scale.y, scale.z});
        float along = 0.0f;
        const float d = SegmentDistance(r->transform().Position(), eye, aim, &along);
        // Only what stands between: not the ground under the boxer's feet, not what is behind the camera.
        const bool between = along > 0.02f && along < 0.97f && d < radius + margin;
        const float want = between ? fadedAlpha : 1.0f;
        // Steps without overshooting: from 0.35 with step 0.1 and goal 0.3, max gives 0.3.
        piece.alpha = want < piece.alpha ? std::max(want, piece.alpha - step) : std::min(want, piece.alpha + step);
        r->material.color.w = piece.alpha;
    }
}
