/*
 * Builds the collider's world-space box; negative sizes count as positive, and halving gives half
 * extents.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

Shape BoxCollider::WorldShape() const {
    const Frame f = WorldFrame();
    return Shape::Box(f.center, glm::mat3_cast(f.rotation), glm::abs(size) * f.scale * 0.5f);
}

}  // namespace engine
