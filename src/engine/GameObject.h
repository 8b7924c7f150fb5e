#pragma once
// A scene object: a name, a tag, an active flag, a transform and the components it owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *owner; }
    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }

    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Kept alive across scene loads (the service object asks for it).
    bool dontDestroyOnLoad = false;

    bool ActiveSelf() const { return activeSelf; }
    // This object's flag and every ancestor's, kept up to date by SetActive and re-parenting: the frame asks
    // it of every component several times over.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Adds a component; its creation step runs now, or at the end of the creation batch that is open.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first over this object and its children; includeInactive also walks inactive objects.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Transform;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void PropagateActive();
    void RefreshActiveInHierarchy();

    Scene* owner;
    Transform xform;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : xform.Children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : xform.Children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine
