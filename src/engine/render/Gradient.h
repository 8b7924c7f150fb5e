#pragma once
// A two-or-more-key colour ramp over 0..1.
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct GradientKey {
    float time = 0.0f;  // 0..1
    glm::vec4 color{1.0f};
};

struct Gradient {
    std::vector<GradientKey> keys{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    glm::vec4 Evaluate(float t) const;
};

}  // namespace engine
