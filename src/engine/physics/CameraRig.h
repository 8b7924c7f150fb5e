#pragma once
// A third-person camera rig that orbits a follow point. It keeps its own transform (the camera's object or
// the camera's parent) at the orbit pose, looking at the follow point, and pulls in when a solid collider
// that is not ignored blocks the line from the follow point.
//
// Angles: yaw turns PlanarDirection about the follow point's up (positive input turns right); the vertical
// angle is the pitch of the view, positive looking down on the follow point, and positive pitch input
// lowers it (looks up). Values set in a creation batch are in force when the rig starts (Awake).
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

class CameraRig : public Component {
public:
    // Follows t (null stops following); the planar direction becomes t's forward.
    void SetFollowTransform(Transform* t);
    Transform* FollowTransform() const;

    // Compared by address only: never read, so a destroyed entry is harmless.
    std::vector<Collider*> ignoredColliders;

    glm::vec3 PlanarDirection{0, 0, 1};  // unit, at right angles to the follow point's up
    float TargetDistance = 6.0f;         // world units; zoom moves it
    float DefaultDistance = 6.0f;        // world units, at start
    float MinDistance = 0.0f;
    float MaxDistance = 10.0f;
    float DefaultVerticalAngle = 20.0f;  // degrees, at start
    float MinVerticalAngle = -90.0f;     // degrees
    float MaxVerticalAngle = 90.0f;      // degrees
    float RotationSpeed = 1.0f;          // degrees per input unit
    float RotationSharpness = 10000.0f;  // 1/s; higher follows the input more tightly
    float FollowingSharpness = 10000.0f; // 1/s
    float DistanceMovementSpeed = 5.0f;  // world units per zoom input unit
    float DistanceMovementSharpness = 10.0f;  // 1/s
    float ObstructionCheckRadius = 0.2f;      // world units
    float ObstructionSharpness = 10000.0f;    // 1/s
    // A blocker closer than this is looked over instead of pulled in front of: the rig raises its view
    // (up to MaxVerticalAngle) until the line from the follow point is clear for at least this far, so the
    // camera never ends up in the avatar's head against a fence. 0 = always pull in.
    float MinObstructedDistance = 0.0f;  // world units
    float LiftStep = 4.0f;               // degrees tried per step of the look-over search
    float LiftSharpness = 6.0f;          // 1/s, easing of the look-over angle (rising is twice as quick)
    // Heading the rig eases back to while nobody turns it (a lane's direction); zero = none.
    glm::vec3 PreferredDirection{0.0f};
    float AlignDelay = 1.5f;      // seconds without turn input before easing back
    float AlignSharpness = 1.2f;  // 1/s

    // A short shake of the camera's position (a wall breaking): amplitude in world units, duration in s.
    void Shake(float amplitude, float duration);
    // Keeps the follow point where it is for `seconds` (a moment at the finish before the camera glides
    // after the avatar, which has been put back at the start).
    void HoldFollow(float seconds);

    // One camera update (call once a frame, after everything it follows has moved). rotationInput.x is yaw,
    // .y pitch, in input units × RotationSpeed degrees; zoomInput in units of DistanceMovementSpeed.
    void UpdateWithInput(float dt, float zoomInput, glm::vec3 rotationInput);

    glm::quat Rotation() const { return currentRotation; }
    float CurrentDistance() const { return currentDistance; }
    float VerticalAngle() const { return targetVerticalAngle; }
    bool IsObstructed() const { return obstructed; }
    float LiftAngle() const { return currentLift; }  // degrees added to the view's pitch to look over

    void Awake() override;

private:
    glm::vec3 FollowUp() const;

    Ref<GameObject> follow;  // the followed transform's object
    glm::vec3 currentFollowPosition{0.0f};
    glm::quat currentRotation{1, 0, 0, 0};
    float targetVerticalAngle = 20.0f;
    float currentDistance = 6.0f;
    bool obstructed = false;
    float currentLift = 0.0f;     // degrees
    float idleTurnSeconds = 0.0f; // since the last turn input
    float shakeAmplitude = 0.0f, shakeDuration = 0.0f, shakeLeft = 0.0f;
    float holdLeft = 0.0f;

    float WantedLift(const glm::quat& planarRotation, float distance) const;
    bool Cast(const glm::quat& rotation, float distance, float& hitDistance) const;
    glm::vec3 ShakeOffset(float dt);
};

}  // namespace engine
