#pragma once
// A kinematic capsule character: each fixed step it asks its controller for a rotation and a velocity, then
// moves by that velocity, blocked by solid colliders and sliding along them, standing on ground whose slope
// is within maxStableSlopeAngle and which lies under its axis (past a ledge's edge it falls), stepping up
// ledges up to maxStepHeight and snapping down onto ground up to that far below while walking (unless
// ForceUnground was asked for, as a jump must: on stable ground an upward velocity alone is snapped back).
//
// The motor owns the pose: the transform gets it at the end of each step. A pose set on the transform by
// other code between steps is taken over at the next step, like a SetPosition. The capsule's dimensions are
// in world units (the object should not be scaled); a CapsuleCollider on the same object, which trigger
// volumes need to notice the character, is kept matched to them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/ICharacterController.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct Liveness;

struct CharacterGroundingReport {
    bool foundAnyGround = false;    // some solid surface lies just below the feet
    bool isStableOnGround = false;  // ... and its slope is standable
    bool snappingPrevented = false; // grounding was skipped this step (ForceUnground)
    glm::vec3 groundNormal{0, 1, 0};
    glm::vec3 groundPoint{0.0f};
    Ref<Collider> groundCollider;
};

class CharacterMotor : public Component {
public:
    float capsuleRadius = 0.5f;    // world units
    float capsuleHeight = 2.0f;    // end to end, world units, ≥ 2 × radius
    float capsuleYOffset = 1.0f;   // feet (the transform's position) to the capsule's centre, along CharacterUp
    float maxStableSlopeAngle = 60.0f;  // degrees from CharacterUp
    float maxStepHeight = 0.5f;    // world units; 0 turns stepping off
    // Set by the game; a controller that is an engine Object is dropped once destroyed. Null: stands still.
    ICharacterController* controller = nullptr;

    CharacterGroundingReport GroundingStatus;      // this step's, after grounding
    CharacterGroundingReport LastGroundingStatus;  // the previous step's
    glm::vec3 BaseVelocity{0.0f};                  // world units per second, as the controller last set it
                                                   // and then deflected by collisions

    glm::vec3 CharacterUp() const { return transientRotation * glm::vec3(0, 1, 0); }
    glm::vec3 CharacterForward() const { return transientRotation * glm::vec3(0, 0, 1); }
    glm::vec3 TransientPosition() const { return transientPosition; }
    glm::quat TransientRotation() const { return transientRotation; }

    // Teleports (the transform follows at once). bypassInterpolation also resets the presentation pose.
    void SetPosition(glm::vec3 position, bool bypassInterpolation = true);
    void SetRotation(glm::quat rotation, bool bypassInterpolation = true);
    void SetCapsuleDimensions(float radius, float height, float yOffset);
    // Skips grounding and snapping for the given time (seconds) from this step on, so a jump can leave the
    // ground.
    void ForceUnground(float time = 0.1f);
    bool MustUnground() const { return mustUngroundRequested || mustUngroundTime > 0.0f; }

    // The direction along the surface that keeps `direction`'s heading across it (unit, or zero).
    glm::vec3 GetDirectionTangentToSurface(glm::vec3 direction, glm::vec3 surfaceNormal) const;
    bool IsStableOnNormal(glm::vec3 normal) const;

    // Pose between the last two steps by the world's leftover fraction, for drawing.
    glm::vec3 InterpolatedPosition() const;
    glm::quat InterpolatedRotation() const;

    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    struct Candidate {
        Collider* collider = nullptr;
        Shape shape;
    };
    struct GroundProbe {
        Collider* collider = nullptr;
        float gap = 0.0f;  // travel down until touching; negative when already sunk in
        glm::vec3 normal{0, 1, 0};
        glm::vec3 point{0.0f};
        bool stable = false;
    };

    void Simulate(float dt);
    ICharacterController* LiveController();
    void AdoptExternalPose();
    void WritePose();
    void MatchCollider();
    void GatherCandidates(ICharacterController& ctl, const Bounds& region);
    Bounds CapsuleBounds(const glm::vec3& position) const;
    void UpdateGrounding(ICharacterController& ctl);
    bool ProbeGround(const glm::vec3& position, float distance, GroundProbe& out) const;
    void JudgeStability(const glm::vec3& position, float reach, GroundProbe& probe) const;
    void Move(ICharacterController& ctl, glm::vec3 displacement);
    void ResolvePenetrations(ICharacterController& ctl, const glm::vec3& from, const glm::vec3& piece, bool grounded,
                             glm::vec3& position, glm::vec3& remaining);
    void Deflect(glm::vec3 normal, bool stable, bool grounded, glm::vec3& remaining);
    bool TryStepUp(const glm::vec3& from, const glm::vec3& piece, glm::vec3& landing) const;
    bool Blocked(const glm::vec3& position) const;
    void CoreSegment(const glm::vec3& position, glm::vec3& bottom, glm::vec3& top) const;

    glm::vec3 transientPosition{0.0f};
    glm::quat transientRotation{1, 0, 0, 0};
    glm::vec3 previousPosition{0.0f};
    glm::quat previousRotation{1, 0, 0, 0};
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1, 0, 0, 0};
    bool mustUngroundRequested = false;
    float mustUngroundTime = 0.0f;
    ICharacterController* checkedController = nullptr;
    Object* controllerObject = nullptr;  // the controller as an engine Object, while it lives
    std::shared_ptr<Liveness> controllerLife;
    std::vector<Candidate> candidates;  // solid colliders near the capsule this step, reused
};

}  // namespace engine
