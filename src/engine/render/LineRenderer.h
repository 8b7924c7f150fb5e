#pragma once
// A polyline through the given points.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;   // false: positions are in the object's local space
    float width = 0.1f;          // world units
    glm::vec4 color{1.0f};
};

}  // namespace engine
