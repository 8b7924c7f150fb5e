#pragma once
// A capsule collider along the object's local Y axis. The X/Z scale sets the radius, the Y scale the height.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // before the object's scale
    float height = 2.0f;  // end to end, caps included; never less than 2 × radius

    Shape WorldShape() const override;
};

}  // namespace engine
