#pragma once
// Trigger contacts between moving bodies and trigger volumes, tracked from one fixed step to the next.
//
// After each step every collider of a moving body is tested against every enabled trigger collider. A pair
// that touches now and did not at the last test is an enter; one that touched then and does not now is an
// exit. So a body teleported out of a volume gets its exit at the next step, and a trigger collider that is
// disabled, or a body whose collider, component or object is switched off while inside, ends the contact
// with an exit at the next step (the components still active on either side hear it). Destroying a collider
// inside ends its contacts with an exit when it is removed (end of frame), heard by the other side only; a
// scene being torn down as a whole hands out nothing.
//
// Events are gathered first and handed out afterwards, exits before enters: OnTriggerExit/OnTriggerEnter
// run on every active and enabled component of the trigger's object (other = the body's collider) and of
// the body collider's object (other = the trigger collider); when a collider sits on a child of its body,
// the body's own object hears it too. Handlers may change the world freely.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;

class TriggerContacts {
public:
    // Tests the bodies against the triggers and queues what changed since the last call.
    void Gather(const PhysicsWorld& world);
    // Hands out the queued exits, then the queued enters.
    void Dispatch();
    // Ends every contact of a collider that is being destroyed, with an exit, now.
    void EndContactsOf(const Collider& collider);
    size_t Count() const { return previous.size(); }

private:
    struct Entry {
        Collider* collider = nullptr;
        GameObject* body = nullptr;  // owning moving body, or null
        Shape shape;
        Bounds bounds;
    };
    struct Contact {
        uint64_t bodyColliderId = 0;
        uint64_t triggerId = 0;
        Ref<Collider> bodyCollider;
        Ref<Collider> trigger;
        Ref<GameObject> body;
        Ref<GameObject> triggerBody;  // when the trigger itself rides on a moving body
    };

    void Classify(const PhysicsWorld& world);
    void Compare();
    static void Notify(const Contact& contact, bool enter);

    std::vector<Entry> triggers;
    std::vector<Entry> bodyColliders;
    std::vector<Contact> previous;
    std::vector<Contact> current;
    std::vector<Contact> exits;
    std::vector<Contact> enters;
};

}  // namespace engine
