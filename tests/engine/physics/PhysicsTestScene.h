/*
 * Sets up small physics scenes and steps them in fixed ticks. The Add functions for shapes create
 * a named object, place it by local position and return its collider, through which a test can
 * adjust the shape or reach the object. AddAvatar joins a capsule, a motor and a WalkController,
 * with motor and controller pointing at each other; the controller turns its public fields into a
 * velocity when the motor asks for one. Tests change those fields between ticks, advance the scene
 * with RunSeconds and read back hit counters or recorded events.
 */
#pragma once
// Builders shared by the physics tests: colliders, a walking controller and a trigger recorder.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICharacterController.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

constexpr float step = 1.0f / 60.0f;  // the scene's fixed step

// The default rotation is the identity, as glm's quaternion constructor takes w first.
inline engine::BoxCollider& AddBox(engine::Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                                   bool trigger = false, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    engine::GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = position;
    go.transform().localRotation = rotation;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

inline engine::SphereCollider& AddSphere(engine::Scene& scene, const std::string& name, glm::vec3 position,
                                         float radius, bool trigger = false) {
    engine::GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = position;
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
}

inline engine::CapsuleCollider& AddCapsule(engine::Scene& scene, const std::string& name, glm::vec3 position,
                                           float radius, float height, bool trigger = false) {
    engine::GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = position;
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.isTrigger = trigger;
    return capsule;
}

// The floor of the level: a big box whose top is at y = 0.
inline engine::BoxCollider& AddFloor(engine::Scene& scene) {
    // Size is the full extent, not half of it: 1 thick and centred at y = -0.5 spans y = -1 to 0.
    return AddBox(scene, "floor", {0, -0.5f, 0}, {200, 1, 200});
}

// Walks at a constant velocity along the ground, falls with gravity in the air, jumps on request.
class WalkController : public engine::Component, public engine::ICharacterController {
public:
    // Not owned. It must be set before the first UpdateVelocity, which uses it unchecked.
    engine::CharacterMotor* motor = nullptr;
    glm::vec3 walkVelocity{0.0f};
    glm::vec3 gravity{0, -30, 0};
    glm::quat facing{1, 0, 0, 0};
    bool jumpRequested = false;
    float jumpSpeed = 10.0f;
    // Matched by address, so an entry stands for that one collider and not for others on the same
    // object.
    std::vector<const engine::Collider*> passThrough;
    int groundHits = 0;
    int movementHits = 0;

    void BeforeCharacterUpdate(float) override {}
    void UpdateRotation(glm::quat& rotation, float) override { rotation = facing; }
    void UpdateVelocity(glm::vec3& velocity, float dt) override {
        const glm::vec3 up = motor->CharacterUp();
        if (motor->GroundingStatus.isStableOnGround) {
            const float speed = glm::length(walkVelocity);
            // The direction is bent along the ground and then scaled by the length of
            // walkVelocity. Zero is handled apart because it has no direction to bend.
            velocity = speed > 0.0f
                           ? motor->GetDirectionTangentToSurface(walkVelocity, motor->GroundingStatus.groundNormal) * speed
                           : glm::vec3(0.0f);
            // Read only on stable ground, so a request made in the air waits for the landing.
            // Clearing it gives one jump per request.
            if (jumpRequested) {
                jumpRequested = false;
                velocity += up * jumpSpeed;
                motor->ForceUnground();
            }
        } else {
            // Only the vertical part of the old velocity survives; the rest is replaced by
            // walkVelocity. With level walking, default gravity and a 1/60 s step, a rise of 10
            // becomes 10 - 30/60 = 9.5.
            velocity = walkVelocity + up * glm::dot(velocity, up) + gravity * dt;
        }
    }
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override {}
    bool IsColliderValidForCollisions(engine::Collider& c) override {
        for (const engine::Collider* p : passThrough)
            if (p == &c) return false;
        return true;
    }
    void OnGroundHit(engine::Collider&, const glm::vec3&, const glm::vec3&) override { ++groundHits; }
    void OnMovementHit(engine::Collider&, const glm::vec3&, const glm::vec3&, bool) override { ++movementHits; }
};

// Plain pointers to what the scene created: copying an Avatar copies the pointers, and nothing
// here frees them.
struct Avatar {
    engine::GameObject* object = nullptr;
    engine::CharacterMotor* motor = nullptr;
    WalkController* controller = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
};

// A 2 m tall, 0.5 m radius character with its feet at `feet`.
inline Avatar AddAvatar(engine::Scene& scene, glm::vec3 feet, const std::string& name = "avatar") {
    Avatar a;
    scene.Load([&](engine::Scene& s) {
        a.object = &s.CreateObject(name);
        a.object->tag = "Player";
        a.object->transform().localPosition = feet;
        a.capsule = &a.object->AddComponent<engine::CapsuleCollider>();
        a.motor = &a.object->AddComponent<engine::CharacterMotor>();
        a.controller = &a.object->AddComponent<WalkController>();
        // Both links are made inside the Load callback, before the caller can tick the scene.
        a.controller->motor = a.motor;
        a.motor->controller = a.controller;
    });
    return a;
}

inline void RunSeconds(engine::Scene& scene, float seconds) {
    // Adding a half rounds to the nearest tick, so a quotient just under a whole number loses
    // none: 0.1 s gives 6 ticks, 3 s gives 180.
    const int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) scene.Tick(step);
}

// Records the trigger messages its object receives, as "enter:<other object>" / "exit:<other object>".
class TriggerRecorder : public engine::Component {
public:
    std::vector<std::string> events;
    // The name is that of the collider's own object, so a child collider is recorded under the
    // child's name and not its parent's. It is copied as text and stays readable after that object
    // is destroyed.
    void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter:" + other.gameObject().name); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("exit:" + other.gameObject().name); }
};

}  // namespace physics_test
