#pragma once
// A ribbon behind a moving object: records its world position and forgets points older than `time`.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/render/Gradient.h"

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position;
        double birthTime;  // game seconds
    };

    float time = 0.5f;          // seconds a point lives
    float startWidth = 0.3f;    // world units at the head
    float endWidth = 0.0f;      // world units at the tail
    float minVertexDistance = 0.1f;
    Gradient colorGradient;     // 0 = head, 1 = tail
    bool emitting = true;

    const std::vector<Point>& Points() const { return points; }
    void Clear() { points.clear(); }

    void OnEnable() override { points.clear(); }
    void LateUpdate() override;

private:
    std::vector<Point> points;  // oldest first
};

}  // namespace engine
