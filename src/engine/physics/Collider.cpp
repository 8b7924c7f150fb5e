#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Frame Collider::WorldFrame() const {
    Frame f;
    f.center = center;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        f.center = t->localPosition + t->localRotation * (t->localScale * f.center);
        f.rotation = t->localRotation * f.rotation;
        f.scale *= t->localScale;
    }
    f.scale = glm::abs(f.scale);
    return f;
}

void Collider::OnEnable() { scene().Physics().Register(*this); }

void Collider::OnDisable() { scene().Physics().Unregister(*this); }

void Collider::OnDestroy() {
    // Destroy() marks what it removes; a scene torn down as a whole does not, and tells nobody.
    if (IsDestroyPending()) scene().Physics().EndContacts(*this);
}

}  // namespace engine
