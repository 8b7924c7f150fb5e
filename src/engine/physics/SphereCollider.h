#pragma once
// A sphere collider. Under a non-uniform scale the largest axis sets the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // before the object's scale

    Shape WorldShape() const override;
};

}  // namespace engine
