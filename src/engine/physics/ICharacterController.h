#pragma once
// What a CharacterMotor asks of the game each fixed step, in this order:
// BeforeCharacterUpdate → (grounding) → PostGroundingUpdate → UpdateRotation → UpdateVelocity → (movement,
// with OnMovementHit per collision) → AfterCharacterUpdate. Gravity, jumping and air control are the
// controller's: the motor moves by exactly the velocity it is given, blocked and deflected by solid colliders.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;

class ICharacterController {
public:
    virtual ~ICharacterController() = default;

    virtual void BeforeCharacterUpdate(float dt) = 0;
    // Set the rotation the character should have at the end of this step.
    virtual void UpdateRotation(glm::quat& currentRotation, float dt) = 0;
    // Set the velocity (world units per second) the character should move with during this step.
    virtual void UpdateVelocity(glm::vec3& currentVelocity, float dt) = 0;
    // The motor's GroundingStatus has just been evaluated for this step.
    virtual void PostGroundingUpdate(float dt) = 0;
    virtual void AfterCharacterUpdate(float dt) = 0;
    // False makes the motor pass through this (solid) collider.
    virtual bool IsColliderValidForCollisions(Collider& collider) = 0;

    // The ground found under the character this step.
    virtual void OnGroundHit(Collider& /*collider*/, const glm::vec3& /*normal*/, const glm::vec3& /*point*/) {}
    // A collider met while moving; isStable says whether the character could stand on that normal.
    virtual void OnMovementHit(Collider& /*collider*/, const glm::vec3& /*normal*/, const glm::vec3& /*point*/,
                               bool /*isStable*/) {}
};

}  // namespace engine
