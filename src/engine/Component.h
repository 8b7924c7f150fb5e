#pragma once
// Base of every scene component. The scene calls the steps below at fixed moments.
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    // Lower numbers run first in every step; the service component uses -100.
    int executionOrder = 0;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;
    bool Started() const { return started; }  // Start has run

    // Defined in GameObject.h (include it to use).
    template <class T>
    T* GetComponent() const;

    // Routines run until they finish, are stopped, or their owner is destroyed or deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle steps, overridden as needed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults mark the step unused, so the scene stops calling it for this component.
    virtual void Update() { runsUpdate = false; }
    virtual void LateUpdate() { runsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable has run without a matching OnDisable
    bool runsUpdate = true;
    bool runsLateUpdate = true;
    uint64_t creationSeq = 0;
};

}  // namespace engine
