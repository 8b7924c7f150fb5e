#pragma once
// The camera the front-end renders from; the object's transform gives its pose.
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;      // world units
    float farClip = 500.0f;     // world units
    glm::vec4 backgroundColor{0.53f, 0.75f, 0.93f, 1.0f};
};

}  // namespace engine
