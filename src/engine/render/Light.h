#pragma once
// The sun: a directional light shining along its object's forward axis.
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
};

}  // namespace engine
