#pragma once
// A navigation agent: walks on the ground toward a destination, turning to face where it goes.
//
// The level is an open field, so the path is the straight line on the ground plane; solid colliders do not
// deflect it. Each fixed step the agent accelerates toward `speed`, brakes so that it comes to rest at
// `stoppingDistance` from the destination, and takes the height of the ground beneath it (a downward ray
// against solid colliders, not those of moving bodies, as they stood when the step began; with nothing
// beneath it keeps its height). The
// transform is the agent's position: moving the transform moves the agent. Switching the component off
// drops the path, like a Warp.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class PhysicsWorld;

class NavAgent : public Component {
public:
    float speed = 3.5f;             // top speed, world units per second
    float acceleration = 8.0f;      // world units per second², also used to brake
    float angularSpeed = 720.0f;    // turn rate toward the direction of motion, degrees per second
    float stoppingDistance = 0.0f;  // comes to rest this far (on the ground plane) from the destination
    bool isStopped = false;         // halts at once while true; the path is kept
    bool updateRotation = true;     // turn the transform to face the motion
    bool autoBraking = true;        // slow down before the destination instead of arriving at full speed
    float stepHeight = 0.5f;        // how far above its feet the agent looks for the ground
    float maxDrop = 10.0f;          // how far below its feet the agent looks for the ground

    // Starts walking toward target. Returns true (every point of the field is reachable).
    bool SetDestination(glm::vec3 target);
    glm::vec3 Destination() const { return destination; }
    void ResetPath();
    bool HasPath() const { return hasPath; }
    // Ground-plane distance to the destination; 0 without a path.
    float RemainingDistance() const;
    // Within stoppingDistance of the destination (or without a path).
    bool HasArrived() const;
    glm::vec3 Velocity() const { return velocity; }
    // Moves the agent at once, at rest; the path is dropped.
    bool Warp(glm::vec3 position);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    void Simulate(float dt);
    glm::vec3 PlanarOffset() const;
    float GroundHeight(const glm::vec3& at, float fallback) const;
    void TurnToward(const glm::vec3& direction, float dt);

    glm::vec3 destination{0.0f};
    glm::vec3 velocity{0.0f};
    bool hasPath = false;
};

}  // namespace engine
