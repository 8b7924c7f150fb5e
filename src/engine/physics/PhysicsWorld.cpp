/*
 * Moves a scene's motors and agents in fixed steps and answers ray, sphere and ground queries by
 * walking flat lists of registered members. Components register and unregister themselves, and the
 * table that tells moving objects from static ones is updated alongside those lists. A step
 * simulates first, then compacts the lists, then gathers and dispatches trigger contacts from the
 * new positions. Members may leave in the middle of a step, which is why walks over the lists test
 * for null.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavAgent.h"
#include "engine/physics/TriggerBody.h"
#include "engine/physics/TriggerContacts.h"

namespace engine {

namespace {

template <class T>
void Add(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// During a step the lists are being walked by index: leave a hole instead of shifting.
template <class T>
void Remove(std::vector<T*>& list, T& item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    if (stepping)
        *it = nullptr;
    else
        list.erase(it);
}

using BodyCount = std::pair<const GameObject*, int>;

bool BodyLess(const BodyCount& entry, const GameObject* object) { return entry.first < object; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(&owner), contacts(std::make_unique<TriggerContacts>()) {}

// Defined here because the header only forward-declares TriggerContacts, and the unique_ptr needs
// the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    // From here until the flag drops, Unregister only nulls slots, so the index loops below never
    // skip a neighbour. Each loop rereads size(), so a member appended during its own loop is
    // still reached in this step.
    stepping = true;
    if (!agents.empty()) GatherSolids();
    for (size_t i = 0; i < motors.size(); ++i)
        if (CharacterMotor* m = motors[i]) m->Simulate(dt);
    for (size_t i = 0; i < agents.size(); ++i)
        if (NavAgent* a = agents[i]) a->Simulate(dt);
    // Cleared before Compact and Dispatch: a trigger handler that unregisters something then
    // erases its slot at once, and no hole waits for the next step.
    stepping = false;
    Compact();
    contacts->Gather(*this);
    contacts->Dispatch();
}

void PhysicsWorld::Compact() {
    std::erase(colliders, nullptr);
    std::erase(motors, nullptr);
    std::erase(agents, nullptr);
    std::erase(triggerBodies, nullptr);
}

// A sorted, counted set of the objects that carry motors, agents or trigger bodies: asking whether an
// object is a moving body is a binary search, not a walk over every member (a crowd of agents made
// every query and every step's trigger pass grow with the square of the crowd).
void PhysicsWorld::AddBody(const GameObject& object) {
    // The vector stays sorted by address, which the binary searches rely on. An object with a
    // motor and a trigger body has count 2 and stays a moving body until both have left.
    auto it = std::lower_bound(bodies.begin(), bodies.end(), &object, BodyLess);
    if (it != bodies.end() && it->first == &object)
        ++it->second;
    else
        bodies.insert(it, {&object, 1});
}

void PhysicsWorld::RemoveBody(const GameObject& object) {
    auto it = std::lower_bound(bodies.begin(), bodies.end(), &object, BodyLess);
    if (it == bodies.end() || it->first != &object) return;
    if (--it->second == 0) bodies.erase(it);
}

bool PhysicsWorld::IsMovingBody(const GameObject& object) const {
    auto it = std::lower_bound(bodies.begin(), bodies.end(), &object, BodyLess);
    return it != bodies.end() && it->first == &object;
}

void PhysicsWorld::GatherSolids() {
    solids.clear();
    for (Collider* c : colliders) {
        // Colliders that belong to a moving body are left out, so agents don't take each other for
        // ground. Shape and bounds are computed once here and reused by the step's ground queries.
        if (!c || c->isTrigger || !c->IsActiveAndEnabled() || OwningBody(*c)) continue;
        const Shape shape = c->WorldShape();
        solids.push_back({c, shape, ShapeBounds(shape)});
    }
}

bool PhysicsWorld::GroundBelow(glm::vec3 origin, float maxDistance, RaycastHit& hit) const {
    const glm::vec3 down{0.0f, -1.0f, 0.0f};
    bool found = false;
    for (const Solid& s : solids) {
        const glm::vec3 low = s.bounds.Min(), high = s.bounds.Max();
        if (origin.x < low.x || origin.x > high.x || origin.z < low.z || origin.z > high.z) continue;
        // The ray covers heights from origin.y - maxDistance to origin.y: from 2 with a reach of
        // 0.5, a solid whose top is at 1.4 is dropped before the exact cast.
        if (low.y > origin.y || high.y < origin.y - maxDistance) continue;
        CastResult r;
        if (!CastSphere(s.shape, origin, 0.0f, down, maxDistance, r)) continue;
        // hit.distance is read only once something was found, as the caller's struct may hold an
        // old value; on a tie the earlier solid stays.
        if (r.startedInside || (found && r.distance >= hit.distance)) continue;
        hit = {s.collider, r.point, r.normal, r.distance};
        found = true;
    }
    return found;
}

GameObject* PhysicsWorld::OwningBody(const Collider& collider) const {
    if (bodies.empty()) return nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->Parent())
        if (IsMovingBody(t->gameObject())) return &t->gameObject();
    return nullptr;
}

void PhysicsWorld::EndContacts(Collider& collider) { contacts->EndContactsOf(collider); }

size_t PhysicsWorld::TriggerContactCount() const { return contacts->Count(); }

bool PhysicsWorld::Accepts(const Collider& c, const QueryFilter& filter) const {
    if (!c.IsActiveAndEnabled()) return false;
    if (c.isTrigger && !filter.includeTriggers) return false;
    if (filter.ignoreHierarchy && c.transform().IsChildOf(*filter.ignoreHierarchy)) return false;
    if (filter.ignoredColliders) {
        const auto& ignored = *filter.ignoredColliders;
        if (std::find(ignored.begin(), ignored.end(), &c) != ignored.end()) return false;
    }
    if (filter.ignoreMovingBodies && OwningBody(c)) return false;
    return true;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                                bool includeTriggers) const {
    results.clear();
    const Bounds query{center, glm::vec3(radius)};
    for (Collider* c : colliders) {
        if (!c || !c->IsActiveAndEnabled() || (c->isTrigger && !includeTriggers)) continue;
        const Shape shape = c->WorldShape();
        // The cube around the sphere is only a cheap filter. With radius 1 at the origin, a tiny
        // collider at (0.9, 0.9, 0.9) passes it, but its distance of about 1.56 fails the exact
        // test.
        if (!ShapeBounds(shape).Intersects(query)) continue;
        if (SignedDistance(shape, center) <= radius) results.push_back(c);
    }
    return static_cast<int>(results.size());
}

bool PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                              RaycastHit& hit, const QueryFilter& filter) const {
    const float len = glm::length(direction);
    if (len < 1e-8f || maxDistance < 0.0f) return false;
    // With a unit direction, travel is measured in world units: (0, 0, 5) with maxDistance 10
    // reaches 10 units, not 50.
    direction /= len;
    bool found = false;
    for (Collider* c : colliders) {
        if (!c || !Accepts(*c, filter)) continue;
        CastResult r;
        if (!CastSphere(c->WorldShape(), origin, std::max(radius, 0.0f), direction, maxDistance, r)) continue;
        if (r.startedInside || (found && r.distance >= hit.distance)) continue;
        hit = {c, r.point, r.normal, r.distance};
        found = true;
    }
    return found;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) const {
    return SphereCast(origin, 0.0f, direction, maxDistance, hit, filter);
}

void PhysicsWorld::Register(Collider& c) { Add(colliders, c); }
void PhysicsWorld::Unregister(Collider& c) { Remove(colliders, c, stepping); }
// Each list holds a member once; the body count follows the list, so a repeated call changes neither.
template <class T>
bool Listed(const std::vector<T*>& list, const T& item) {
    return std::find(list.begin(), list.end(), &item) != list.end();
}

void PhysicsWorld::Register(CharacterMotor& m) {
    // The list is checked before Add changes it; afterwards the motor would always be found and
    // its object never counted.
    if (!Listed(motors, m)) AddBody(m.gameObject());
    Add(motors, m);
}
void PhysicsWorld::Unregister(CharacterMotor& m) {
    // The count drops before Remove, while the list still shows membership. A second call finds
    // nothing, even in a step where the slot was only nulled.
    if (Listed(motors, m)) RemoveBody(m.gameObject());
    Remove(motors, m, stepping);
}
void PhysicsWorld::Register(NavAgent& a) {
    if (!Listed(agents, a)) AddBody(a.gameObject());
    Add(agents, a);
}
void PhysicsWorld::Unregister(NavAgent& a) {
    if (Listed(agents, a)) RemoveBody(a.gameObject());
    Remove(agents, a, stepping);
}
void PhysicsWorld::Register(TriggerBody& b) {
    if (!Listed(triggerBodies, b)) AddBody(b.gameObject());
    Add(triggerBodies, b);
}
void PhysicsWorld::Unregister(TriggerBody& b) {
    if (Listed(triggerBodies, b)) RemoveBody(b.gameObject());
    Remove(triggerBodies, b, stepping);
}

}  // namespace engine
