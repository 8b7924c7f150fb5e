#pragma once
// The scene: owns every game object and runs the frame.
//
// Frame order (Tick): clocks → fixed physics steps (motors, trigger enter/exit) → Start of new
// components → Update by execution order → routines → tweens → LateUpdate → deferred destroys.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class PhysicsWorld;
class TweenRunner;
class Camera;
class ModalWindow;
class SoundSource;

// A template ("prefab"): builds an object, optionally under a parent, and returns it.
using Template = std::function<GameObject&(Scene&, Transform* parent)>;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- Objects ---
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Runs a template inside a creation batch, so the new components' creation steps see their
    // fields already set, as objects loaded from editor data would.
    GameObject& Instantiate(const Template& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Builds a whole scene in one creation batch.
    void Load(const std::function<void(Scene&)>& builder);

    // Removal happens at the end of the frame; until then the object still exists.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys every object (but those kept across loads) at the end of this frame, then runs the builder.
    void RequestReload(std::function<void(Scene&)> builder);
    // The same at once, between frames (never from inside Tick): the saves are flushed, every object but
    // those kept across loads is destroyed, and the builder runs. The clock and the input stay.
    void Reload(const std::function<void(Scene&)>& builder);

    // The game's scenes in build order (index 0 first); LoadScene(i) reloads with the i-th builder at the
    // end of this frame. False, and nothing changes, for an index without a builder.
    std::vector<std::function<void(Scene&)>> buildScenes;
    bool LoadScene(int buildIndex);

    // Creation batches nest; the creation steps of everything added run when the outermost closes.
    void BeginCreation();
    void EndCreation();

    // --- Queries ---
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects) {
            if (o->IsDestroyPending() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (const auto& c : o->Components()) {
                if (c->IsDestroyPending() || (!includeInactive && !c->Enabled())) continue;
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : objects) {
            if (o->IsDestroyPending() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (const auto& c : o->Components()) {
                if (c->IsDestroyPending() || (!includeInactive && !c->Enabled())) continue;
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
        }
    }
    GameObject* Find(std::string_view name) const;          // first active object of that name
    GameObject* FindWithTag(std::string_view tag) const;    // first active object with that tag
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // --- Frame ---
    // One frame of realDeltaSeconds of real time; game time advances by it times the time scale.
    void Tick(float realDeltaSeconds);

    Time time;
    Input input;
    bool audioPaused = false;  // every sound source falls silent while set (they keep their place)
    RoutineRunner& Routines() { return *routines; }
    TweenRunner& Tweens() { return *tweens; }
    PhysicsWorld& Physics() { return *physics; }
    Camera* MainCamera() const;
    // Every ModalWindow of the scene (they add and remove themselves); see ModalWindow::AnyOpen.
    std::vector<ModalWindow*>& ModalWindows() { return modalWindows; }
    uint64_t& ModalStampCounter() { return modalStamp; }
    // Every active and enabled SoundSource (they add and remove themselves), in the order they came on:
    // the mixer reads this each frame instead of walking the scene.
    std::vector<SoundSource*>& SoundSources() { return soundSources; }
    const std::vector<SoundSource*>& SoundSources() const { return soundSources; }

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component& component);
    void FlushCreation();
    void RunStarts();
    void RunUpdates(bool late);
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void TeardownComponent(Component& component);
    void SortComponents();
    void RefreshStepLists();
    bool InCreation() const { return creationDepth > 0; }

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;      // every live component, sorted by (order, creation)
    std::vector<Component*> pendingAwake;    // added inside a creation batch
    std::vector<Component*> frameList;       // reused each step
    // The parts of `components`, in the same order, that each step visits: the ones not started yet, and
    // the ones with an Update or a LateUpdate of their own. Most components have neither, and a frame no
    // longer walks them all three times.
    std::vector<Component*> unstarted, updaters, lateUpdaters;
    bool stepListsDirty = true;
    std::vector<GameObject*> destroyObjects;
    std::vector<ModalWindow*> modalWindows;
    uint64_t modalStamp = 0;
    std::vector<SoundSource*> soundSources;
    std::vector<Component*> destroyComponents;
    std::function<void(Scene&)> reloadBuilder;
    std::unique_ptr<RoutineRunner> routines;
    std::unique_ptr<TweenRunner> tweens;
    std::unique_ptr<PhysicsWorld> physics;
    int creationDepth = 0;
    uint64_t nextCreationSeq = 1;
    bool componentsDirty = false;
    double physicsAccumulator = 0.0;
};

}  // namespace engine
