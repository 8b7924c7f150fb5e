/*
 * Builds the collider's world sphere; scales of 1, 3 and 2 turn radius 0.5 into 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

Shape SphereCollider::WorldShape() const {
    const Frame f = WorldFrame();
    return Shape::Sphere(f.center, radius * std::max({f.scale.x, f.scale.y, f.scale.z}));
}

}  // namespace engine
