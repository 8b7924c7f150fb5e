#pragma once
// A primitive mesh drawn at its object's transform. Unit shapes: box 1×1×1, sphere Ø1,
// capsule and cylinder Ø1 × 2 high, plane 10×10 on XZ — all centred on the object.
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

struct Material {
    glm::vec4 color{1.0f};   // linear RGBA
    std::string textureId;   // procedural texture name ("" = plain colour); a skin is one of these
    float emission = 0.0f;   // 0..1, glows regardless of light
};

class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Material material;
    bool castShadows = true;
};

}  // namespace engine
