/*
 * Steers a transform over the ground plane: Simulate measures the distance left, changes the
 * velocity by no more than one step's acceleration, moves, takes the height from a downward ray
 * and turns. The destination, velocity and path flag carry over between steps, while the position
 * is read from the transform. Arriving clears the velocity but keeps the path, so an agent moved
 * away afterwards sets off again.
 */
#include "engine/physics/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const glm::vec3 worldUp{0, 1, 0};
constexpr float arrivalSlack = 1e-4f;  // world units; rounding at the stopping boundary
}  // namespace

void NavAgent::OnEnable() { scene().Physics().Register(*this); }

void NavAgent::OnDisable() {
    scene().Physics().Unregister(*this);
    ResetPath();
}

bool NavAgent::SetDestination(glm::vec3 target) {
    destination = target;
    hasPath = true;
    return true;
}

void NavAgent::ResetPath() {
    hasPath = false;
    velocity = glm::vec3(0.0f);
}

bool NavAgent::Warp(glm::vec3 position) {
    transform().SetPosition(position);
    ResetPath();
    return true;
}

glm::vec3 NavAgent::PlanarOffset() const {
    const glm::vec3 to = destination - transform().Position();
    // Height is left out, so a target straight overhead counts as reached.
    return to - worldUp * glm::dot(to, worldUp);
}

float NavAgent::RemainingDistance() const { return hasPath ? glm::length(PlanarOffset()) : 0.0f; }

bool NavAgent::HasArrived() const { return RemainingDistance() <= stoppingDistance + arrivalSlack; }

void NavAgent::Simulate(float dt) {
    if (!hasPath || isStopped) {
        velocity = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 offset = PlanarOffset();
    const float distance = glm::length(offset);
    const float toGo = distance - stoppingDistance;
    if (toGo <= arrivalSlack) {
        velocity = glm::vec3(0.0f);
        return;
    }
    // The check above keeps distance above zero for any stoppingDistance that is not negative.
    const glm::vec3 heading = offset / distance;

    // Accelerate toward the wanted velocity; braking keeps the stop reachable at this deceleration.
    float wanted = speed;
    // From v² = 2ad: at acceleration 8 with 0.25 left the limit is 2, with 1 left it is 4 and the
    // default speed of 3.5 rules.
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toGo));
    glm::vec3 change = heading * wanted - velocity;
    const float maxChange = acceleration * dt;
    // Limits the whole vector, so sideways motion from an old heading fades gradually too; 8 at dt
    // 0.02 allows a change of 0.16.
    if (glm::length(change) > maxChange) change *= maxChange / glm::length(change);
    velocity += change;

    glm::vec3 step = velocity * dt;
    if (glm::dot(step, heading) >= toGo) {
        step = heading * toGo;  // never overshoot the stopping point
        velocity = glm::vec3(0.0f);
    }
    const glm::vec3 from = transform().Position();
    glm::vec3 to = from + step;
    to.y = GroundHeight(to, from.y);
    transform().SetPosition(to);
    if (updateRotation) TurnToward(step, dt);
}

float NavAgent::GroundHeight(const glm::vec3& at, float fallback) const {
    // The agent's own colliders belong to its moving body, which the static solids leave out.
    RaycastHit hit;
    // Starting stepHeight above the feet finds ground that rises ahead as well as ground below.
    if (scene().Physics().GroundBelow(at + worldUp * stepHeight, stepHeight + maxDrop, hit)) return hit.point.y;
    return fallback;
}

void NavAgent::TurnToward(const glm::vec3& direction, float dt) {
    const glm::vec3 flat = direction - worldUp * glm::dot(direction, worldUp);
    if (glm::dot(flat, flat) < 1e-12f) return;
    const glm::quat current = transform().Rotation();
    const glm::quat target = LookRotation(glm::normalize(flat), worldUp);
    // The absolute value picks the shorter way round, and the cap keeps rounding from pushing acos
    // out of its range.
    const float cosHalf = std::min(std::abs(glm::dot(current, target)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float maxTurn = angularSpeed * dt;
    // At 720 degrees per second and dt 0.02 a step turns up to 14.4 degrees, so a 90 degree turn
    // first covers 0.16 of the way.
    transform().SetRotation(angle <= maxTurn ? target : glm::slerp(current, target, maxTurn / angle));
}

}  // namespace engine
