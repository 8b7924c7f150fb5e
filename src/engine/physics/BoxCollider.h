#pragma once
// An oriented box collider.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full size on the local axes, before the object's scale

    Shape WorldShape() const override;
};

}  // namespace engine
