#pragma once
// A text label placed in the world, turned to face the camera when drawn.
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

class Text3D : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float size = 1.0f;   // letter height in world units
    bool bold = true;
};

}  // namespace engine
