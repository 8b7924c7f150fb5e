#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : owner(&scene), xform(*this) {
    name = std::move(objectName);
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActiveInHierarchy();
    PropagateActive();
}

void GameObject::OnParentChanged() {
    // Re-parenting can change whether the subtree is active.
    RefreshActiveInHierarchy();
    PropagateActive();
}

// The whole subtree's flags are right before any OnEnable or OnDisable runs, so a callback that looks at
// another object of the subtree sees where it will end up.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = xform.Parent();
    const bool now = activeSelf && (!parent || parent->gameObject().activeInHierarchy);
    if (now == activeInHierarchy) return;  // the children's flags follow this one alone
    activeInHierarchy = now;
    for (Transform* child : xform.Children()) child->gameObject().RefreshActiveInHierarchy();
}

// Brings every component's enable state in line with the hierarchy, by its own bookkeeping.
void GameObject::PropagateActive() {
    const bool nowActive = ActiveInHierarchy();
    for (auto& c : components) {
        if (c->IsDestroyPending()) continue;
        if (nowActive) {
            if (owner->InCreation() && !c->awoken) continue;  // the batch will run it
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (c->enabled && !c->enabledCalled && !c->IsDestroyPending()) {
                c->enabledCalled = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled) {
            c->enabledCalled = false;
            c->OnDisable();
        }
    }
    // Children with their own flag off stay as they are.
    std::vector<Transform*> kids = xform.Children();
    for (Transform* child : kids) {
        GameObject& go = child->gameObject();
        if (go.activeSelf) go.PropagateActive();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    owner->RegisterComponent(c);
}

}  // namespace engine
