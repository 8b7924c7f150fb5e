#include "engine/physics/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Fraction of the way to the target covered this frame at the given sharpness (1/s).
float Approach(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

glm::vec3 Flatten(const glm::vec3& v, const glm::vec3& up) { return v - up * glm::dot(v, up); }

}  // namespace

void CameraRig::Awake() {
    TargetDistance = currentDistance = std::clamp(DefaultDistance, MinDistance, MaxDistance);
    targetVerticalAngle = std::clamp(DefaultVerticalAngle, MinVerticalAngle, MaxVerticalAngle);
    currentRotation = transform().Rotation();
    const glm::vec3 planar = Flatten(transform().Forward(), glm::vec3(0, 1, 0));
    PlanarDirection = glm::dot(planar, planar) > 1e-8f ? glm::normalize(planar) : glm::vec3(0, 0, 1);
}

void CameraRig::SetFollowTransform(Transform* t) {
    follow.Reset(t ? &t->gameObject() : nullptr);
    if (!t) return;
    const glm::vec3 planar = Flatten(t->Forward(), FollowUp());
    if (glm::dot(planar, planar) > 1e-8f) PlanarDirection = glm::normalize(planar);
    currentFollowPosition = t->Position();
}

Transform* CameraRig::FollowTransform() const {
    GameObject* go = follow.Get();
    return go ? &go->transform() : nullptr;
}

glm::vec3 CameraRig::FollowUp() const {
    const Transform* t = FollowTransform();
    return t ? t->Up() : glm::vec3(0, 1, 0);
}

void CameraRig::Shake(float amplitude, float duration) {
    shakeAmplitude = amplitude;
    shakeDuration = shakeLeft = std::max(duration, 1e-3f);
}

void CameraRig::HoldFollow(float seconds) { holdLeft = std::max(holdLeft, seconds); }

bool CameraRig::Cast(const glm::quat& rotation, float distance, float& hitDistance) const {
    const glm::vec3 back = -(rotation * glm::vec3(0, 0, 1));
    QueryFilter filter;
    filter.ignoredColliders = &ignoredColliders;
    RaycastHit hit;
    if (distance <= 0.0f ||
        !scene().Physics().SphereCast(currentFollowPosition, ObstructionCheckRadius, back, distance, hit, filter))
        return false;
    hitDistance = hit.distance;
    return true;
}

// The least extra pitch (in LiftStep steps) at which the line back is clear for MinObstructedDistance.
float CameraRig::WantedLift(const glm::quat& planarRotation, float distance) const {
    if (MinObstructedDistance <= 0.0f) return 0.0f;
    const float need = std::min(MinObstructedDistance, distance);
    for (float lift = 0.0f; targetVerticalAngle + lift <= MaxVerticalAngle + 1e-3f; lift += LiftStep) {
        const glm::quat pitch = glm::angleAxis(glm::radians(targetVerticalAngle + lift), glm::vec3(1, 0, 0));
        float hitDistance = 0.0f;
        if (!Cast(planarRotation * pitch, need, hitDistance)) return lift;
    }
    return std::max(0.0f, MaxVerticalAngle - targetVerticalAngle);
}

glm::vec3 CameraRig::ShakeOffset(float dt) {
    if (shakeLeft <= 0.0f) return glm::vec3(0.0f);
    shakeLeft = std::max(0.0f, shakeLeft - dt);
    // A decaying wobble on fixed frequencies: the same every time, no random state.
    const float t = shakeDuration - shakeLeft;
    const float a = shakeAmplitude * (shakeLeft / shakeDuration);
    return a * glm::vec3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), std::sin(t * 61.0f + 2.1f) * 0.5f);
}

void CameraRig::UpdateWithInput(float dt, float zoomInput, glm::vec3 rotationInput) {
    Transform* target = FollowTransform();
    if (!target) return;
    const glm::vec3 up = FollowUp();

    // 1. Orientation: yaw turns the planar direction, pitch the vertical angle. Left alone, the rig eases
    // back to the preferred heading, so the player does not have to drag the view round after every turn.
    const bool turning = rotationInput.x != 0.0f || rotationInput.y != 0.0f;
    idleTurnSeconds = turning ? 0.0f : idleTurnSeconds + dt;
    const glm::quat yaw = glm::angleAxis(glm::radians(rotationInput.x * RotationSpeed), up);
    glm::vec3 planar = Flatten(yaw * PlanarDirection, up);
    const glm::vec3 preferred = Flatten(PreferredDirection, up);
    if (!turning && idleTurnSeconds > AlignDelay && glm::dot(preferred, preferred) > 1e-8f)
        planar = glm::mix(planar, glm::normalize(preferred), Approach(AlignSharpness, dt));
    if (glm::dot(planar, planar) > 1e-8f) PlanarDirection = glm::normalize(planar);
    targetVerticalAngle =
        std::clamp(targetVerticalAngle - rotationInput.y * RotationSpeed, MinVerticalAngle, MaxVerticalAngle);
    const glm::quat planarRotation = LookRotation(PlanarDirection, up);
    const glm::quat pitch = glm::angleAxis(glm::radians(targetVerticalAngle), glm::vec3(1, 0, 0));
    currentRotation = glm::normalize(glm::slerp(currentRotation, planarRotation * pitch, Approach(RotationSharpness, dt)));

    // 2. Zoom. Zooming while pulled in starts from where the camera is, not from the blocked target.
    if (obstructed && zoomInput != 0.0f) TargetDistance = currentDistance;
    TargetDistance = std::clamp(TargetDistance + zoomInput * DistanceMovementSpeed, MinDistance, MaxDistance);

    // 3. Follow (unless held for a moment).
    if (holdLeft > 0.0f)
        holdLeft = std::max(0.0f, holdLeft - dt);
    else
        currentFollowPosition = glm::mix(currentFollowPosition, target->Position(), Approach(FollowingSharpness, dt));

    // 4. Look over what stands close behind, then pull in before whatever still blocks the line.
    const float wantedLift = WantedLift(planarRotation, TargetDistance);
    currentLift = glm::mix(currentLift, wantedLift, Approach(LiftSharpness * (wantedLift > currentLift ? 2.0f : 1.0f), dt));
    const glm::quat view =
        currentLift > 1e-3f
            ? glm::normalize(currentRotation * glm::angleAxis(glm::radians(currentLift), glm::vec3(1, 0, 0)))
            : currentRotation;
    float hitDistance = 0.0f;
    obstructed = Cast(view, TargetDistance, hitDistance);
    if (obstructed)
        currentDistance = glm::mix(currentDistance, hitDistance, Approach(ObstructionSharpness, dt));
    else
        currentDistance = glm::mix(currentDistance, TargetDistance, Approach(DistanceMovementSharpness, dt));

    // 5. Pose.
    const glm::vec3 back = -(view * glm::vec3(0, 0, 1));
    transform().SetPosition(currentFollowPosition + back * currentDistance + ShakeOffset(dt));
    transform().SetRotation(view);
}

}  // namespace engine
