/*
 * Builds the world capsule as a core segment plus radius: at unit scale, radius 0.5 and height 2
 * leave a segment 1 long.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

Shape CapsuleCollider::WorldShape() const {
    const Frame f = WorldFrame();
    const float r = radius * std::max(f.scale.x, f.scale.z);
    const float h = std::max(height * f.scale.y, 2.0f * r);
    const glm::vec3 axis = f.rotation * glm::vec3(0, 1, 0);
    const float half = h * 0.5f - r;
    return Shape::Capsule(f.center - axis * half, f.center + axis * half, r);
}

}  // namespace engine
