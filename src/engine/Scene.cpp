/*
 * Takes scene objects and their components from creation through the frame steps to removal.
 * Creation can be batched, so that Awake and OnEnable wait until the outermost batch closes. Tick
 * then drives a frame in fixed order: clocks, physics, Start, Update, routines, tweens,
 * LateUpdate, destroys and reload. Destroy only marks and queues, which keeps the raw pointers in
 * the step lists valid until the end of the frame. The step lists are caches of the component
 * list, rebuilt when a dirty flag is set.
 */
#include "engine/Scene.h"

#include "engine/platform/SaveWriter.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/anim/Tween.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr int maxPhysicsStepsPerFrame = 8;  // beyond this a slow frame drops game time instead of spiralling
}

Scene::Scene()
    : routines(std::make_unique<RoutineRunner>(time)),
      tweens(std::make_unique<TweenRunner>()),
      physics(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
    // Routines and tweens go first, while the components they may refer to still exist. Every
    // component is then torn down before any object is freed, so OnDestroy can still reach other
    // objects.
    routines->StopAll();
    tweens->Clear();
    // Index loops: a destruction step that creates something must not invalidate the walk.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        for (size_t k = 0; k < object.components.size(); ++k) TeardownComponent(*object.components[k]);
    }
    objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects.back();
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& Scene::Instantiate(const Template& prefab, Transform* parent) {
    BeginCreation();
    GameObject& go = prefab(*this, parent);
    EndCreation();
    return go;
}

GameObject& Scene::Instantiate(const Template& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    BeginCreation();
    GameObject& go = prefab(*this, parent);
    // The pose is set while the batch is still open, so Awake and OnEnable already see the final
    // position and rotation.
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    EndCreation();
    return go;
}

// The whole build is one batch: an Awake can find objects that the builder created after its own.
void Scene::Load(const std::function<void(Scene&)>& builder) {
    BeginCreation();
    builder(*this);
    EndCreation();
}

void Scene::BeginCreation() { ++creationDepth; }

// Batches nest, and only the outermost one flushes. An Instantiate inside Load takes the depth
// from 1 to 2 and back to 1, so its components wait for Load to end.
void Scene::EndCreation() {
    if (--creationDepth == 0) FlushCreation();
}

void Scene::RegisterComponent(Component& c) {
    c.creationSeq = nextCreationSeq++;
    components.push_back(&c);
    componentsDirty = true;
    stepListsDirty = true;
    if (InCreation()) {
        pendingAwake.push_back(&c);
        return;
    }
    // Outside a batch the steps run before AddComponent returns. On an inactive object nothing
    // runs here; GameObject::PropagateActive catches up when the object is activated.
    if (c.owner->ActiveInHierarchy()) {
        c.awoken = true;
        c.Awake();
        if (c.enabled && !c.enabledCalled && !c.IsDestroyPending()) {
            c.enabledCalled = true;
            c.OnEnable();
        }
    }
}

void Scene::FlushCreation() {
    // Creation steps may create more objects; those join the next round.
    ++creationDepth;
    while (!pendingAwake.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake);
        // Lower executionOrder first, then creation order: (order 0, seq 2), (0, 3), (-100, 5) run
        // as 5, 2, 3.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->executionOrder != b->executionOrder ? a->executionOrder < b->executionOrder
                                                          : a->creationSeq < b->creationSeq;
        });
        for (Component* c : batch) {
            if (c->IsDestroyPending() || c->awoken || !c->owner->ActiveInHierarchy()) continue;
            c->awoken = true;
            c->Awake();
        }
        // A second pass, so every Awake of the batch has run before its first OnEnable. The
        // conditions are checked again because an Awake may have destroyed, disabled or
        // deactivated something.
        for (Component* c : batch) {
            if (c->IsDestroyPending() || !c->awoken || !c->enabled || c->enabledCalled) continue;
            if (!c->owner->ActiveInHierarchy()) continue;
            c->enabledCalled = true;
            c->OnEnable();
        }
    }
    --creationDepth;
}

// Marks the whole subtree at once, so lookups and frame steps skip it from now on, but queues only
// the root. A later Destroy on a marked child returns early.
void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyPending()) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->destroyPending = true;
        for (auto& c : go->Components()) c->destroyPending = true;
        for (Transform* child : go->transform().Children()) stack.push_back(&child->gameObject());
    }
    destroyObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroyPending()) return;
    component.destroyPending = true;
    destroyComponents.push_back(&component);
}

void Scene::RequestReload(std::function<void(Scene&)> builder) { reloadBuilder = std::move(builder); }

// Returns false for an index out of range or an empty builder. Otherwise the load is only queued
// for the end of the Tick, and a later request in the same frame replaces it.
bool Scene::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildScenes.size() || !buildScenes[buildIndex]) return false;
    RequestReload(buildScenes[static_cast<size_t>(buildIndex)]);
    return true;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects)
        if (!o->IsDestroyPending() && o->name == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects)
        if (!o->IsDestroyPending() && o->tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

// An enabled camera on an active object tagged MainCamera wins; failing that, the earliest created
// enabled one is used, and null means there is none.
Camera* Scene::MainCamera() const {
    Camera* first = nullptr;
    for (const auto& o : objects) {
        if (o->IsDestroyPending() || !o->ActiveInHierarchy()) continue;
        if (auto* cam = o->GetComponent<Camera>(); cam && cam->Enabled()) {
            if (o->CompareTag("MainCamera")) return cam;
            if (!first) first = cam;
        }
    }
    return first;
}

void Scene::SortComponents() {
    if (!componentsDirty) return;
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->executionOrder != b->executionOrder ? a->executionOrder < b->executionOrder
                                                      : a->creationSeq < b->creationSeq;
    });
    componentsDirty = false;
}

// Writing executionOrder sets no dirty flag, so a changed order shows only after something else
// causes a new sort.
void Scene::RefreshStepLists() {
    if (!stepListsDirty && !componentsDirty) return;
    SortComponents();
    unstarted.clear();
    updaters.clear();
    lateUpdaters.clear();
    for (Component* c : components) {
        if (!c->started) unstarted.push_back(c);
        if (c->runsUpdate) updaters.push_back(c);
        if (c->runsLateUpdate) lateUpdaters.push_back(c);
    }
    stepListsDirty = false;
}

void Scene::RunStarts() {
    RefreshStepLists();
    if (unstarted.empty()) return;
    // Walks a copy, since a Start may add components and so change the lists. Components that are
    // inactive now stay in unstarted and are tried again next frame.
    frameList.assign(unstarted.begin(), unstarted.end());
    bool anyStarted = false;
    for (Component* c : frameList) {
        if (c->started || !c->awoken || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        anyStarted = true;
        c->Start();
    }
    // If a callback dirtied the lists, the next refresh rebuilds them from the flags, and trimming
    // here would be wasted.
    if (anyStarted && !stepListsDirty && !componentsDirty)
        std::erase_if(unstarted, [](const Component* c) { return c->started; });
}

void Scene::RunUpdates(bool late) {
    RefreshStepLists();
    std::vector<Component*>& steppers = late ? lateUpdaters : updaters;
    frameList.assign(steppers.begin(), steppers.end());
    bool anyDropped = false;
    for (Component* c : frameList) {
        // Components that have not had Start yet (added this frame) wait for the next frame.
        if (!c->started || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        if (late) {
            c->LateUpdate();
            // The base class step clears its flag when called, so a component without an override
            // is called once and then leaves the list.
            anyDropped |= !c->runsLateUpdate;
        } else {
            c->Update();
            anyDropped |= !c->runsUpdate;
        }
    }
    if (anyDropped && !stepListsDirty && !componentsDirty)
        std::erase_if(steppers, [late](const Component* c) { return late ? !c->runsLateUpdate : !c->runsUpdate; });
}

void Scene::Tick(float realDeltaSeconds) {
    // 1. Clocks.
    time.frameCount++;
    time.unscaledDeltaTime = realDeltaSeconds;
    time.deltaTime = realDeltaSeconds * time.timeScale;
    time.time += time.deltaTime;
    time.realtimeSinceStartup += realDeltaSeconds;

    // 2. Fixed physics steps on game time: motors move, trigger contacts are handed out after each step.
    physicsAccumulator += time.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run, 0.01 stays for the next frame
    // and the interpolation factor is 0.5. At time scale 0 nothing accumulates, so no step is
    // added.
    while (physicsAccumulator >= time.fixedDeltaTime && steps < maxPhysicsStepsPerFrame) {
        physics->Step(time.fixedDeltaTime);
        physicsAccumulator -= time.fixedDeltaTime;
        ++steps;
    }
    // A backlog at the cap is dropped: 0.5 s at a step of 0.02 runs 8 steps, or 0.16 s, and
    // forgets the other 0.34.
    if (steps == maxPhysicsStepsPerFrame) physicsAccumulator = 0.0;
    physics->SetInterpolation(static_cast<float>(physicsAccumulator / time.fixedDeltaTime));

    // 3. Start of components that have not started, then 4. Update.
    RunStarts();
    RunUpdates(false);

    // 5. Routines whose wait is over.
    routines->ResumeReady();

    // 6. Tweens on game time.
    tweens->Advance(time.deltaTime);

    // 7. LateUpdate (camera follow, facing labels).
    RunUpdates(true);

    // 8. Deferred destroys, then a requested reload.
    FlushDestroys();
    if (reloadBuilder) {
        // Moved out and cleared before running, so a reload requested during this one is kept for
        // the next Tick.
        auto builder = std::move(reloadBuilder);
        reloadBuilder = nullptr;
        Reload(builder);
    }
}

void Scene::Reload(const std::function<void(Scene&)>& builder) {
    SaveWriter::Instance().Flush();  // what was played before the reload is on disk first
    for (auto& o : objects)
        if (!o->dontDestroyOnLoad && !o->transform().Parent()) Destroy(*o);
    FlushDestroys();
    Load(builder);
}

// OnDisable comes before OnDestroy, and a component that never had Awake gets neither. MarkDead
// follows the callbacks, so a Ref to the component still resolves inside them.
void Scene::TeardownComponent(Component& c) {
    if (c.enabledCalled) {
        c.enabledCalled = false;
        c.OnDisable();
    }
    if (c.awoken) c.OnDestroy();
    c.awoken = false;
    c.MarkDead();
    routines->StopAllOf(&c);
}

void Scene::DestroyNow(GameObject& object) {
    // Children first, so a parent's OnDestroy still finds itself whole.
    std::vector<Transform*> kids = object.transform().Children();
    for (Transform* child : kids) DestroyNow(child->gameObject());
    for (auto& c : object.components) TeardownComponent(*c);
    object.transform().SetParent(nullptr, false);
    object.MarkDead();
    tweens->KillTarget(&object.transform());
    // Must come before the object is erased, since the test reads each component's owner. The last
    // line frees the object, so the reference is dead after it.
    std::erase_if(components, [&](Component* c) { return &c->gameObject() == &object; });
    stepListsDirty = true;
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
}

void Scene::FlushDestroys() {
    // Destroy steps may destroy more; loop until quiet.
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents);
        for (Component* c : comps) {
            if (c->gameObject().IsDestroyPending()) continue;  // goes with its object
            TeardownComponent(*c);
            GameObject& go = c->gameObject();
            // The raw pointer leaves the component list before the owning pointer is erased, which
            // frees the component.
            std::erase(components, c);
            stepListsDirty = true;
            std::erase_if(go.components, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects);
        for (GameObject* go : objs) {
            // A parent destroyed in the same frame already took this one with it.
            bool stillHere = std::any_of(objects.begin(), objects.end(),
                                         [&](const std::unique_ptr<GameObject>& o) { return o.get() == go; });
            if (stillHere) DestroyNow(*go);
        }
    }
}

}  // namespace engine
