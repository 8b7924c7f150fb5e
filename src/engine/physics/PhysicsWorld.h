#pragma once
// Colliders, overlap queries, trigger contacts and the moving bodies of one scene.
//
// A fixed step moves every character motor, then every navigation agent, then tests the colliders of the
// moving bodies (objects with a CharacterMotor, a NavAgent or a TriggerBody) against every trigger
// collider and hands out OnTriggerEnter/OnTriggerExit after the step (see TriggerContacts.h).
// Components join in OnEnable and leave in OnDisable; the world never owns them.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Shape.h"

namespace engine {

class Scene;
class GameObject;
class Transform;
class Collider;
class CharacterMotor;
class NavAgent;
class TriggerBody;
class TriggerContacts;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until colliders are destroyed; do not keep across frames
    glm::vec3 point{0.0f};         // on the collider's surface
    glm::vec3 normal{0.0f};        // surface normal there, facing the caster
    float distance = 0.0f;         // travel along the direction until the hit
};

// Which colliders a ray or sphere cast may hit. Defaults: solid colliders only.
struct QueryFilter {
    bool includeTriggers = false;
    const Transform* ignoreHierarchy = nullptr;                // skips colliders on this object and below it
    const std::vector<Collider*>* ignoredColliders = nullptr;  // skips these
    bool ignoreMovingBodies = false;                           // skips colliders of motors, agents, trigger bodies
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: move motors and agents, then hand out trigger enter/exit.
    void Step(float dt);
    // Fraction of a step left over this frame, for smooth presentation.
    void SetInterpolation(float alpha) { interpolation = alpha; }
    float Interpolation() const { return interpolation; }

    // --- Queries (exact shape tests) ---
    // Clears results, then adds every enabled collider on an active object that touches the sphere.
    // Returns the count. Triggers are included unless includeTriggers is false.
    int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                      bool includeTriggers = true) const;
    // Nearest collider along the ray within maxDistance. Colliders that contain the origin are not hit.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {}) const;
    // Nearest collider met by a sphere moved along the direction. Colliders the sphere already touches at
    // the start are not hit (they say nothing about what lies ahead).
    bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                    const QueryFilter& filter = {}) const;
    bool Accepts(const Collider& collider, const QueryFilter& filter) const;
    // The nearest solid static collider straight below origin within maxDistance (the navigation agents'
    // ground query: what Raycast down with ignoreMovingBodies finds), against the solids as they stood
    // when the current step began. Only valid inside Step; costs a bounds test per solid, so a crowd of
    // agents stays cheap.
    bool GroundBelow(glm::vec3 origin, float maxDistance, RaycastHit& hit) const;

    // --- Membership (the components call these from OnEnable / OnDisable) ---
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(CharacterMotor& motor);
    void Unregister(CharacterMotor& motor);
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void Register(TriggerBody& body);
    void Unregister(TriggerBody& body);
    // A collider is being destroyed: its trigger contacts end with an exit now.
    void EndContacts(Collider& collider);

    // Registered colliders; a slot may be null while a step runs.
    const std::vector<Collider*>& Colliders() const { return colliders; }
    // The moving body a collider belongs to: its nearest object (itself or an ancestor) that has an enabled
    // CharacterMotor, NavAgent or TriggerBody; null for static colliders.
    GameObject* OwningBody(const Collider& collider) const;
    bool IsMovingBody(const GameObject& object) const;
    // Trigger pairs currently in contact (after the last step).
    size_t TriggerContactCount() const;

    Scene& OwnerScene() const { return *scene; }

private:
    struct Solid {
        Collider* collider;
        Shape shape;
        Bounds bounds;
    };
    void Compact();
    void GatherSolids();
    void AddBody(const GameObject& object);
    void RemoveBody(const GameObject& object);

    Scene* scene;
    float interpolation = 0.0f;
    std::vector<Collider*> colliders;
    std::vector<CharacterMotor*> motors;
    std::vector<NavAgent*> agents;
    std::vector<TriggerBody*> triggerBodies;
    std::vector<std::pair<const GameObject*, int>> bodies;  // objects with moving-body members, sorted, counted
    std::vector<Solid> solids;                               // static solids at the step's start (agents' ground)
    std::unique_ptr<TriggerContacts> contacts;
    bool stepping = false;  // while true, leaving members null their slot instead of shifting the lists
};

}  // namespace engine
