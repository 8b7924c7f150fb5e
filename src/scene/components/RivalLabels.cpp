/*
 * Zeroes the alpha of each label on every late update, then gives it back to the nearest ones, so
 * a label that drops out of range needs no handling of its own.
 */
#include "scene/components/RivalLabels.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Camera.h"

void RivalLabels::LateUpdate() {
    const engine::Camera* camera = scene().FindFirstObjectOfType<engine::Camera>();
    if (!camera) return;
    const glm::vec3 eye = camera->transform().Position();
    struct Near {
        float distance;
        engine::Text3D* label;
    };
    std::vector<Near> near;
    for (const auto& label : labels) {
        if (!label) continue;
        label->color.w = 0.0f;
        if (!label->gameObject().ActiveInHierarchy()) continue;
        const float d = glm::distance(label->transform().Position(), eye);
        if (d < goneAt) near.push_back({d, label.Get()});
    }
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    const size_t shown = std::min(near.size(), static_cast<size_t>(std::max(maxShown, 0)));
    for (size_t k = 0; k < shown; ++k) {
        // With the defaults, 13.5 units away gives t = 6.5 / 13 = 0.5 and alpha 0.5; the 0.01
        // floor avoids dividing by zero.
        const float t = (near[k].distance - fullUntil) / std::max(goneAt - fullUntil, 0.01f);
        near[k].label->color.w = std::clamp(1.0f - t, 0.0f, 1.0f);
    }
}
