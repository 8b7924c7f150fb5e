/*
 * Finds which colliders of moving bodies touch trigger colliders and reports changes as enter and
 * exit calls. Gather builds the sorted list of touching pairs, compares it with the previous one
 * and queues the differences; Dispatch then delivers the queues, exits first. Splitting the two
 * keeps handlers from running while the lists are being built. EndContactsOf bypasses the queues
 * and notifies at once.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool KeyLess(uint64_t body1, uint64_t trigger1, uint64_t body2, uint64_t trigger2) {
    return std::tie(body1, trigger1) < std::tie(body2, trigger2);
}

void NotifyObject(GameObject& object, Collider& other, bool enter) {
    // Indexing, not iterators: a handler may add components to this object.
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

}  // namespace

void TriggerContacts::Classify(const PhysicsWorld& world) {
    triggers.clear();
    bodyColliders.clear();
    for (Collider* c : world.Colliders()) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        GameObject* body = world.OwningBody(*c);
        if (!c->isTrigger && !body) continue;  // static solid scenery takes no part
        Entry e{c, body, c->WorldShape(), {}};
        e.bounds = ShapeBounds(e.shape);
        // A trigger collider on a moving body goes into both lists, so two such colliders can meet
        // as body against trigger.
        if (c->isTrigger) triggers.push_back(e);
        if (body) bodyColliders.push_back(e);
    }
}

void TriggerContacts::Gather(const PhysicsWorld& world) {
    Classify(world);
    current.clear();
    for (const Entry& b : bodyColliders) {
        // With ids 7 and 9 on two bodies' triggers, 7 as body and 9 as trigger is kept and the
        // reverse skipped. b.body is never null, so a static trigger's null body can't count as
        // the same body.
        for (const Entry& t : triggers) {
            if (t.collider == b.collider || t.body == b.body) continue;  // a body never triggers itself
            // Two bodies' trigger colliders meeting: one pair, not one each way.
            if (b.collider->isTrigger && t.body && t.collider->InstanceId() < b.collider->InstanceId()) continue;
            if (!b.bounds.Intersects(t.bounds) || !Overlaps(b.shape, t.shape)) continue;
            current.push_back({b.collider->InstanceId(), t.collider->InstanceId(), Ref<Collider>(b.collider),
                               Ref<Collider>(t.collider), Ref<GameObject>(b.body), Ref<GameObject>(t.body)});
        }
    }
    // Compare merges the two lists in one pass, which needs both in this order.
    std::sort(current.begin(), current.end(), [](const Contact& x, const Contact& y) {
        return KeyLess(x.bodyColliderId, x.triggerId, y.bodyColliderId, y.triggerId);
    });
    Compare();
    previous.swap(current);
}

void TriggerContacts::Compare() {
    size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        // With previous (1,5), (2,5) and current (2,5), (3,5), the first pair exits, the shared
        // one advances both indices silently, and (3,5) enters.
        const bool takePrevious =
            j == current.size() ||
            (i < previous.size() && KeyLess(previous[i].bodyColliderId, previous[i].triggerId,
                                            current[j].bodyColliderId, current[j].triggerId));
        const bool takeCurrent =
            !takePrevious && (i == previous.size() || KeyLess(current[j].bodyColliderId, current[j].triggerId,
                                                              previous[i].bodyColliderId, previous[i].triggerId));
        if (takePrevious) {
            const Contact& gone = previous[i++];
            if (gone.bodyCollider && gone.trigger) exits.push_back(gone);
        } else if (takeCurrent) {
            enters.push_back(current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
}

void TriggerContacts::Notify(const Contact& contact, bool enter) {
    Collider* bodyCollider = contact.bodyCollider.Get();
    Collider* trigger = contact.trigger.Get();
    if (!bodyCollider || !trigger) return;
    NotifyObject(trigger->gameObject(), *bodyCollider, enter);
    // The owning body hears of it too, unless it is the collider's own object, which would then be
    // told twice.
    if (GameObject* owner = contact.triggerBody.Get(); owner && owner != &trigger->gameObject())
        NotifyObject(*owner, *bodyCollider, enter);
    NotifyObject(bodyCollider->gameObject(), *trigger, enter);
    if (GameObject* owner = contact.body.Get(); owner && owner != &bodyCollider->gameObject())
        NotifyObject(*owner, *trigger, enter);
}

void TriggerContacts::EndContactsOf(const Collider& collider) {
    const uint64_t id = collider.InstanceId();
    for (size_t i = 0; i < previous.size();) {
        if (previous[i].bodyColliderId != id && previous[i].triggerId != id) {
            ++i;
            continue;
        }
        // Copied and erased before notifying, so a handler that ends contacts again can't find
        // this pair. i stays put because the next pair has moved into its place.
        const Contact gone = previous[i];
        previous.erase(previous.begin() + static_cast<std::ptrdiff_t>(i));
        Notify(gone, false);
    }
}

void TriggerContacts::Dispatch() {
    for (const Contact& c : exits) Notify(c, false);
    for (const Contact& c : enters) Notify(c, true);
    exits.clear();
    enters.clear();
}

}  // namespace engine
