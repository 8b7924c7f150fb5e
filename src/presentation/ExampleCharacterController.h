#pragma once
// The avatar's controller for the character motor: turns the frame's input into a facing and a velocity
// each physics step (ground run with sharpness, air control, gravity, drag, jump with grace times) and
// drives the animator's "Stay" and "Jump".
#include <limits>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/ICharacterController.h"

// One frame of input as ExamplePlayer hands it over.
struct PlayerCharacterInputs {
    float MoveAxisForward = 0.0f;
    float MoveAxisRight = 0.0f;
    glm::quat CameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool JumpDown = false;
    bool CrouchDown = false;
    bool CrouchUp = false;
};

class ExampleCharacterController : public engine::Component, public engine::ICharacterController {
public:
    enum class OrientationMethodType { TowardsCamera, TowardsMovement };
    enum class BonusOrientationMethodType { None, TowardsGravity, TowardsGroundSlopeAndGravity };

    static constexpr std::string_view stayParameter = "Stay";
    static constexpr std::string_view jumpParameter = "Jump";
    static constexpr int stayId = engine::Animator::StringToHash(stayParameter);
    static constexpr int jumpId = engine::Animator::StringToHash(jumpParameter);

    engine::Ref<engine::CharacterMotor> Motor;  // the avatar's motor; found on this object at creation if unset

    // --- Ground movement ---
    float MaxStableMoveSpeed = 10.0f;       // units/s; the trail shop raises it
    float StableMovementSharpness = 15.0f;  // 1/s
    float OrientationSharpness = 10.0f;     // 1/s
    OrientationMethodType OrientationMethod = OrientationMethodType::TowardsCamera;

    // --- Air movement ---
    float MaxAirMoveSpeed = 15.0f;       // units/s
    float AirAccelerationSpeed = 15.0f;  // units/s²
    float Drag = 0.1f;                   // 1/s

    // --- Jumping ---
    bool AllowJumpingWhenSliding = false;
    float JumpUpSpeed = 10.0f;                // units/s
    float JumpScalableForwardSpeed = 10.0f;   // units/s along the input
    float JumpPreGroundingGraceTime = 0.0f;   // s: a press this long before landing still jumps
    float JumpPostGroundingGraceTime = 0.0f;  // s: a press this long after leaving the ground still jumps

    // --- Misc ---
    BonusOrientationMethodType BonusOrientationMethod = BonusOrientationMethodType::None;
    float BonusOrientationSharpness = 10.0f;            // 1/s
    glm::vec3 Gravity{0.0f, -30.0f, 0.0f};              // units/s²
    float CrouchedCapsuleHeight = 1.0f;                 // world units
    engine::Ref<engine::GameObject> MeshRoot;           // the model, squashed while crouching
    engine::Ref<engine::GameObject> CameraFollowPoint;  // what the camera rig orbits
    engine::Ref<engine::Animator> animator;

    void SetInputs(const PlayerCharacterInputs& inputs);

    // Read-outs for tests and the presentation.
    glm::vec3 MoveInputVector() const { return moveInputVector; }
    glm::vec3 LookInputVector() const { return lookInputVector; }

    void Awake() override;

    // --- Motor contract ---
    void BeforeCharacterUpdate(float dt) override;
    void UpdateRotation(glm::quat& currentRotation, float dt) override;
    void UpdateVelocity(glm::vec3& currentVelocity, float dt) override;
    void PostGroundingUpdate(float dt) override;
    void AfterCharacterUpdate(float dt) override;
    bool IsColliderValidForCollisions(engine::Collider& collider) override;

    // Extra velocity applied once at the next step (knock-backs and the like).
    void AddVelocity(const glm::vec3& velocity) { internalVelocityAdd += velocity; }

private:
    void GroundVelocity(glm::vec3& velocity, float dt);
    void AirVelocity(glm::vec3& velocity, float dt);
    void HandleJump(glm::vec3& velocity, float dt);
    void SetStay(int value);
    bool CanStandUp();

    glm::vec3 moveInputVector{0.0f};
    glm::vec3 lookInputVector{0.0f};
    bool jumpRequested = false;
    bool jumpConsumed = false;
    bool jumpedThisFrame = false;
    float timeSinceJumpRequested = std::numeric_limits<float>::infinity();
    float timeSinceLastAbleToJump = 0.0f;
    glm::vec3 internalVelocityAdd{0.0f};
    bool shouldBeCrouching = false;
    bool isCrouching = false;
    float standingHeight = 2.0f;
};
