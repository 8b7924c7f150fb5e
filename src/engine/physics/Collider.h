#pragma once
// Base of the box, sphere and capsule colliders: a shape on the object, solid or a trigger volume.
// A collider takes part in queries, trigger contacts and character collisions while it is enabled on an
// active object; it joins its scene's physics world in OnEnable and leaves in OnDisable.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider : public Component {
public:
    bool isTrigger = false;     // triggers report enter/exit and never block movement
    glm::vec3 center{0.0f};     // local offset of the shape from the object's origin

    // The shape in world space, through the object's position, rotation and lossy scale.
    virtual Shape WorldShape() const = 0;
    // World-space axis-aligned bounds of WorldShape().
    Bounds WorldBounds() const { return ShapeBounds(WorldShape()); }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // World position of `center`, world rotation and lossy scale, in one walk up the parents.
    struct Frame {
        glm::vec3 center{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    Frame WorldFrame() const;
};

}  // namespace engine
