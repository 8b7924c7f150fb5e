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

void CameraRig::UpdateWithInput(float dt, float zoomInput, glm::vec3 rotationInput) {
    Transform* target = FollowTransform();
    if (!target) return;
    const glm::vec3 up = FollowUp();

    // 1. Orientation: yaw turns the planar direction, pitch the vertical angle.
    const glm::quat yaw = glm::angleAxis(glm::radians(rotationInput.x * RotationSpeed), up);
    glm::vec3 planar = Flatten(yaw * PlanarDirection, up);
    if (glm::dot(planar, planar) > 1e-8f) PlanarDirection = glm::normalize(planar);
    targetVerticalAngle =
        std::clamp(targetVerticalAngle - rotationInput.y * RotationSpeed, MinVerticalAngle, MaxVerticalAngle);
    const glm::quat planarRotation = LookRotation(PlanarDirection, up);
    const glm::quat pitch = glm::angleAxis(glm::radians(targetVerticalAngle), glm::vec3(1, 0, 0));
    currentRotation = glm::normalize(glm::slerp(currentRotation, planarRotation * pitch, Approach(RotationSharpness, dt)));

    // 2. Zoom. Zooming while pulled in starts from where the camera is, not from the blocked target.
    if (obstructed && zoomInput != 0.0f) TargetDistance = currentDistance;
    TargetDistance = std::clamp(TargetDistance + zoomInput * DistanceMovementSpeed, MinDistance, MaxDistance);

    // 3. Follow.
    currentFollowPosition = glm::mix(currentFollowPosition, target->Position(), Approach(FollowingSharpness, dt));

    // 4. Obstruction: a sphere from the follow point back toward the camera.
    const glm::vec3 back = -(currentRotation * glm::vec3(0, 0, 1));
    QueryFilter filter;
    filter.ignoredColliders = &ignoredColliders;
    RaycastHit hit;
    obstructed = TargetDistance > 0.0f &&
                 scene().Physics().SphereCast(currentFollowPosition, ObstructionCheckRadius, back, TargetDistance,
                                              hit, filter);
    if (obstructed)
        currentDistance = glm::mix(currentDistance, hit.distance, Approach(ObstructionSharpness, dt));
    else
        currentDistance = glm::mix(currentDistance, TargetDistance, Approach(DistanceMovementSharpness, dt));

    // 5. Pose.
    transform().SetPosition(currentFollowPosition + back * currentDistance);
    transform().SetRotation(currentRotation);
}

}  // namespace engine
