/*
 * Turns stored input into rotation and velocity for the character motor. SetInputs keeps the move
 * and look vectors and the jump and crouch wishes; UpdateRotation and UpdateVelocity read them
 * later and change the motor's values in place. AfterCharacterUpdate then settles the jump and
 * crouch state for the next step. It has to follow UpdateVelocity, because HandleJump sets the
 * jumpedThisFrame flag that it reads.
 */
#include "presentation/ExampleCharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Lengths up to this count as zero, which keeps the divisions and normalizations below from
// blowing up.
constexpr float kEpsilon = 1e-6f;

// The normal must have unit length, otherwise the wrong share of v is taken away.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) { return v - normal * glm::dot(v, normal); }

// Only shortens: a diagonal input (1, 0, 1) of length 1.41 becomes about (0.71, 0, 0.71), while a
// half push of 0.5 stays as it is.
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > kEpsilon ? v * (maxLength / length) : v;
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : glm::vec3(0.0f);
}

// The rotation that turns unit vector a onto unit vector b by the shortest arc.
glm::quat FromTo(const glm::vec3& a, const glm::vec3& b) {
    // Rounding can carry the dot product just past 1, where acos would return NaN.
    const float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // Nearly parallel vectors have a cross product too short to normalize, so no turn is made.
    if (d > 1.0f - kEpsilon) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < kEpsilon) {  // opposite: any axis at right angles will do
        axis = glm::cross(a, glm::vec3(1.0f, 0.0f, 0.0f));
        // If a itself lies along x, its cross product with x vanishes too, and z serves instead.
        if (glm::length(axis) < kEpsilon) axis = glm::cross(a, glm::vec3(0.0f, 0.0f, 1.0f));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(axis));
}

// Turns unit vector a toward unit vector b by the fraction t of the angle between them.
glm::vec3 SlerpDirection(const glm::vec3& a, const glm::vec3& b, float t) {
    const glm::quat full = FromTo(a, b);
    return glm::normalize(glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), full, t) * a);
}

// The share of the remaining gap to close in dt. Sharpness 15 and dt 0.02 give 1 - e^-0.3, about
// 0.26. Two half steps leave the same gap as one full step, so the smoothing does not depend on
// the step length; sharpness 0 changes nothing.
float Sharpness(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

}  // namespace

// A motor set in the editor is kept. Storing this object in the motor is what links it to the
// callbacks below.
void ExampleCharacterController::Awake() {
    if (!Motor) Motor.Reset(GetComponent<engine::CharacterMotor>());
    if (Motor) Motor->controller = this;
}

void ExampleCharacterController::SetInputs(const PlayerCharacterInputs& inputs) {
    if (!Motor) return;
    const glm::vec3 up = Motor->CharacterUp();
    const glm::vec3 moveInput = ClampMagnitude({inputs.MoveAxisRight, 0.0f, inputs.MoveAxisForward}, 1.0f);

    // The camera's heading on the character's ground plane; looking straight down, its up serves instead.
    glm::vec3 planar = NormalizedOrZero(ProjectOnPlane(inputs.CameraRotation * glm::vec3(0, 0, 1), up));
    // The exact comparison works because NormalizedOrZero returns a true zero vector for short
    // input.
    if (planar == glm::vec3(0.0f))
        planar = NormalizedOrZero(ProjectOnPlane(inputs.CameraRotation * glm::vec3(0, 1, 0), up));
    const glm::quat planarRotation = engine::LookRotation(planar, up);

    moveInputVector = planarRotation * moveInput;
    // When facing follows movement, no input gives a zero vector here, and UpdateRotation then
    // keeps the present facing.
    lookInputVector =
        OrientationMethod == OrientationMethodType::TowardsCamera ? planar : NormalizedOrZero(moveInputVector);

    // Only records the wish; HandleJump decides in a later velocity update whether it is granted.
    if (inputs.JumpDown) {
        timeSinceJumpRequested = 0.0f;
        jumpRequested = true;
        if (animator) animator->SetTrigger(jumpId);
    }

    if (inputs.CrouchDown) {
        shouldBeCrouching = true;
        // A repeated press must not come in here again: it would save the crouched height as
        // standingHeight, which CanStandUp and the return to standing rely on.
        if (!isCrouching) {
            isCrouching = true;
            standingHeight = Motor->capsuleHeight;
            Motor->SetCapsuleDimensions(Motor->capsuleRadius, CrouchedCapsuleHeight, CrouchedCapsuleHeight * 0.5f);
            if (MeshRoot) MeshRoot->transform().localScale = {1.0f, CrouchedCapsuleHeight / standingHeight, 1.0f};
        }
    } else if (inputs.CrouchUp) {
        // Only the wish changes. The capsule grows back in AfterCharacterUpdate once CanStandUp
        // finds room.
        shouldBeCrouching = false;
    }
}

void ExampleCharacterController::BeforeCharacterUpdate(float /*dt*/) {}

void ExampleCharacterController::UpdateRotation(glm::quat& currentRotation, float dt) {
    if (!Motor) return;
    if (glm::length(lookInputVector) > kEpsilon && OrientationSharpness > 0.0f) {
        const glm::vec3 smoothed =
            SlerpDirection(Motor->CharacterForward(), lookInputVector, Sharpness(OrientationSharpness, dt));
        currentRotation = engine::LookRotation(smoothed, Motor->CharacterUp());
    }

    // Keep the character upright: toward world up, against gravity, or along the slope it stands on.
    const glm::vec3 currentUp = currentRotation * glm::vec3(0, 1, 0);
    // World up also stays the target when gravity is zero and gives no direction.
    glm::vec3 targetUp{0.0f, 1.0f, 0.0f};
    const glm::vec3 antiGravity = NormalizedOrZero(-Gravity);
    if (BonusOrientationMethod == BonusOrientationMethodType::TowardsGravity && antiGravity != glm::vec3(0.0f)) {
        targetUp = antiGravity;
    } else if (BonusOrientationMethod == BonusOrientationMethodType::TowardsGroundSlopeAndGravity) {
        if (Motor->GroundingStatus.isStableOnGround)
            targetUp = Motor->GroundingStatus.groundNormal;
        else if (antiGravity != glm::vec3(0.0f))
            targetUp = antiGravity;
    }
    const glm::vec3 smoothedUp = SlerpDirection(currentUp, targetUp, Sharpness(BonusOrientationSharpness, dt));
    // Multiplying on the left applies the tilt in world space on top of the facing found above, so
    // the facing is corrected and not replaced.
    currentRotation = FromTo(currentUp, smoothedUp) * currentRotation;
}

void ExampleCharacterController::UpdateVelocity(glm::vec3& currentVelocity, float dt) {
    if (!Motor) return;
    if (Motor->GroundingStatus.isStableOnGround)
        GroundVelocity(currentVelocity, dt);
    else
        AirVelocity(currentVelocity, dt);
    // Order matters: the jump cancels the present upward speed, so velocity from AddVelocity comes
    // after it and keeps its upward part.
    HandleJump(currentVelocity, dt);
    if (glm::dot(internalVelocityAdd, internalVelocityAdd) > 0.0f) {
        currentVelocity += internalVelocityAdd;
        internalVelocityAdd = glm::vec3(0.0f);
    }
}

void ExampleCharacterController::GroundVelocity(glm::vec3& velocity, float dt) {
    // Stay ends as 1 with movement input and 0 without. AirVelocity does not touch it, so in the
    // air it holds the value of the last ground step.
    SetStay(0);
    const glm::vec3 normal = Motor->GroundingStatus.groundNormal;
    // Keep the speed, follow the ground's slope.
    velocity = Motor->GetDirectionTangentToSurface(velocity, normal) * glm::length(velocity);

    const float inputLength = glm::length(moveInputVector);
    // Two cross products lay the input along the slope: first a sideways vector, then the
    // direction at right angles to both it and the normal. Scaling back to inputLength keeps a
    // slope from slowing the run; on flat ground the input comes out unchanged.
    const glm::vec3 inputRight = glm::cross(moveInputVector, Motor->CharacterUp());
    const glm::vec3 reoriented = NormalizedOrZero(glm::cross(normal, inputRight)) * inputLength;
    const glm::vec3 target = reoriented * MaxStableMoveSpeed;
    // Without input the target is zero, so the same blend also brings the avatar to rest.
    velocity = glm::mix(velocity, target, Sharpness(StableMovementSharpness, dt));

    if (inputLength > 0.0f) SetStay(1);
}

void ExampleCharacterController::AirVelocity(glm::vec3& velocity, float dt) {
    const glm::vec3 up = Motor->CharacterUp();
    if (glm::dot(moveInputVector, moveInputVector) > 0.0f) {
        glm::vec3 added = moveInputVector * AirAccelerationSpeed * dt;
        const glm::vec3 planar = ProjectOnPlane(velocity, up);
        // With the cap at 15, a speed of 14 and 3 more along the heading make 17, clamped to 15,
        // so only 1 is added.
        if (glm::length(planar) < MaxAirMoveSpeed) {
            // Speed up toward the cap, never past it.
            added = ClampMagnitude(planar + added, MaxAirMoveSpeed) - planar;
        } else if (glm::dot(planar, added) > 0.0f) {
            // At the cap: steer, but add nothing along the current heading.
            added = ProjectOnPlane(added, glm::normalize(planar));
        }
        // No climbing a steep slope by pushing into it in the air.
        if (Motor->GroundingStatus.foundAnyGround && glm::dot(velocity + added, added) > 0.0f) {
            // The nested cross products leave the horizontal part of the ground normal. It is zero
            // on level ground, where nothing needs removing.
            const glm::vec3 obstruction =
                NormalizedOrZero(glm::cross(glm::cross(up, Motor->GroundingStatus.groundNormal), up));
            if (obstruction != glm::vec3(0.0f)) added = ProjectOnPlane(added, obstruction);
        }
        velocity += added;
    }
    velocity += Gravity * dt;
    // Dividing by 1 + Drag * dt keeps the factor above zero for a long step too, so drag slows the
    // motion but cannot reverse it.
    velocity *= 1.0f / (1.0f + Drag * dt);
}

void ExampleCharacterController::HandleJump(glm::vec3& velocity, float dt) {
    jumpedThisFrame = false;
    timeSinceJumpRequested += dt;
    // jumpConsumed blocks another jump until AfterCharacterUpdate sees ground again.
    if (!jumpRequested || jumpConsumed) return;
    const engine::CharacterGroundingReport& ground = Motor->GroundingStatus;
    const bool onGround = AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround;
    // A refused request stays pending, so landing within JumpPreGroundingGraceTime can still grant
    // it.
    if (!onGround && timeSinceLastAbleToJump > JumpPostGroundingGraceTime) return;

    const glm::vec3 up = Motor->CharacterUp();
    // On ground too steep to stand on, the jump pushes off along the slope's normal.
    const glm::vec3 direction = ground.foundAnyGround && !ground.isStableOnGround ? ground.groundNormal : up;
    Motor->ForceUnground();
    // Removing the present upward speed makes jumps equal: falling at 4 with JumpUpSpeed 10, a
    // straight jump leaves at 10 and not 6.
    velocity += direction * JumpUpSpeed - up * glm::dot(velocity, up);
    velocity += moveInputVector * JumpScalableForwardSpeed;
    jumpRequested = false;
    jumpConsumed = true;
    jumpedThisFrame = true;
}

void ExampleCharacterController::PostGroundingUpdate(float /*dt*/) {}

void ExampleCharacterController::AfterCharacterUpdate(float dt) {
    if (!Motor) return;
    // HandleJump has already added dt, so with a grace time of 0 a request gets one try and is
    // dropped here.
    if (jumpRequested && timeSinceJumpRequested > JumpPreGroundingGraceTime) jumpRequested = false;

    const engine::CharacterGroundingReport& ground = Motor->GroundingStatus;
    const bool onGround = AllowJumpingWhenSliding ? ground.foundAnyGround : ground.isStableOnGround;
    if (onGround) {
        // The ground report can still say grounded in the step of the jump; clearing the flag then
        // would allow a second jump at once.
        if (!jumpedThisFrame) jumpConsumed = false;
        timeSinceLastAbleToJump = 0.0f;
    } else {
        timeSinceLastAbleToJump += dt;
    }

    if (isCrouching && !shouldBeCrouching && CanStandUp()) {
        Motor->SetCapsuleDimensions(Motor->capsuleRadius, standingHeight, standingHeight * 0.5f);
        if (MeshRoot) MeshRoot->transform().localScale = glm::vec3(1.0f);
        isCrouching = false;
    }
}

bool ExampleCharacterController::IsColliderValidForCollisions(engine::Collider& /*collider*/) { return true; }

bool ExampleCharacterController::CanStandUp() {
    // Room for the standing capsule: spheres along its core must touch no solid that is not ours.
    const float radius = Motor->capsuleRadius * 0.95f;
    const glm::vec3 feet = Motor->TransientPosition();
    const glm::vec3 up = Motor->CharacterUp();
    std::vector<engine::Collider*> found;
    // With radius 0.5 and height 2 the centres lie at 0.5, 1.0 and 1.5. kEpsilon keeps the last
    // one despite rounding, and the minimum step of 0.05 lets the loop end with a tiny radius. The
    // spheres are 5% smaller than the capsule, so the floor underfoot does not count as an
    // obstacle.
    for (float h = Motor->capsuleRadius; h <= standingHeight - Motor->capsuleRadius + kEpsilon;
         h += std::max(Motor->capsuleRadius, 0.05f)) {
        scene().Physics().OverlapSphere(feet + up * h, radius, found, false);
        for (engine::Collider* c : found)
            if (!c->transform().IsChildOf(transform())) return false;
    }
    return true;
}

void ExampleCharacterController::SetStay(int value) {
    if (animator) animator->SetInteger(stayId, value);
}
