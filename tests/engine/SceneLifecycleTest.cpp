/*
 * Drives a Scene through Load, Tick, SetActive, SetParent and Destroy and checks which component
 * steps run and in what order. Probe components append "label.Step" lines to a journal reached
 * through a file-level pointer, which the fixture aims at its own vector while a test runs. Where
 * order does not matter, the tests use small counting or watching components instead. Loading and
 * flag changes are checked right after the call, while Start, the updates and the removal of
 * destroyed objects need a Tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Probe::Log follows this pointer unchecked, so a Probe may only get its steps between SetUp and
// TearDown. Each scene is a local of a test body and is gone before TearDown sets this back to
// null.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    // The order is set in the constructor, so it is known before the first step runs. Lower values
    // go first: -100 comes before 0.
    explicit Probe(std::string label, int order = 0) : label(std::move(label)) { executionOrder = order; }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    std::string label;

private:
    void Log(const char* step) { journal->push_back(label + "." + step); }
};

class SceneLifecycle : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the journal starts out empty.
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
};

TEST_F(SceneLifecycle, CreationRunsBeforeStartAndStartBeforeFirstUpdate) {
    Scene scene;
    // "b" is added first, yet a.Awake is expected first, so Awake cannot run inside AddComponent
    // here: the scene has to hold it back until both components exist.
    scene.Load([](Scene& s) {
        s.CreateObject("late").AddComponent<Probe>("b", 0);
        s.CreateObject("service").AddComponent<Probe>("a", -100);
    });
    // The lower execution order is created first even though it was added second.
    EXPECT_EQ(lines, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    lines.clear();
    // One tick goes phase by phase, not object by object: both Starts, then both Updates, then
    // both LateUpdates.
    scene.Tick(0.016f);
    EXPECT_EQ(lines, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(SceneLifecycle, DisabledComponentGetsNoUpdateAndDestroyWaitsForEndOfFrame) {
    Scene scene;
    GameObject* go = nullptr;
    Probe* probe = nullptr;
    scene.Load([&](Scene& s) {
        go = &s.CreateObject("x");
        probe = &go->AddComponent<Probe>("p");
    });
    // Gets Start out of the way, so that the silence checked below can only come from the
    // disabling.
    scene.Tick(0.016f);
    probe->SetEnabled(false);
    lines.clear();
    scene.Tick(0.016f);
    EXPECT_TRUE(lines.empty());

    // A Ref turns false once its object is gone. The raw pointer would dangle after the next tick,
    // so only the Ref is asked then.
    engine::Ref<GameObject> ref(go);
    scene.Destroy(*go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    scene.Tick(0.016f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycle, ActiveFlagCascadesToChildren) {
    Scene scene;
    GameObject* parent = nullptr;
    Probe* child = nullptr;
    scene.Load([&](Scene& s) {
        parent = &s.CreateObject("parent");
        child = &s.CreateObject("child", &parent->transform()).AddComponent<Probe>("c");
    });
    scene.Tick(0.016f);
    lines.clear();
    parent->SetActive(false);
    // OnDisable reaches the child inside SetActive itself, without a tick in between.
    EXPECT_EQ(lines, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->IsActiveAndEnabled());
    // The search passes over the probe while its parent is inactive, although the probe itself was
    // never disabled.
    EXPECT_EQ(scene.FindFirstObjectOfType<Probe>(), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(scene.FindFirstObjectOfType<Probe>(), child);
}

// A step left at its empty default is dropped after its first call; the other step keeps running.
TEST_F(SceneLifecycle, OnlyTheOverriddenStepsKeepRunning) {
    class LateOnly : public Component {
    public:
        void LateUpdate() override { ++late; }
        int late = 0;
    };
    class UpdateOnly : public Component {
    public:
        void Update() override { ++updates; }
        int updates = 0;
    };
    Scene scene;
    LateOnly* late = nullptr;
    UpdateOnly* update = nullptr;
    scene.Load([&](Scene& s) {
        late = &s.CreateObject("late").AddComponent<LateOnly>();
        update = &s.CreateObject("update").AddComponent<UpdateOnly>();
    });
    for (int i = 0; i < 4; ++i) scene.Tick(0.016f);
    update->gameObject().SetActive(false);
    scene.Tick(0.016f);
    update->gameObject().SetActive(true);
    scene.Tick(0.016f);
    // The LateOnly object sees all ticks, 4 + 1 + 1 = 6. The other misses the one tick spent
    // inactive, 4 + 1 = 5, and must be picked up again once it is active.
    EXPECT_EQ(late->late, 6);
    EXPECT_EQ(update->updates, 5);
}

// The kept hierarchy flag against the walk up the parents it stands for, through own flags, ancestors'
// flags and re-parenting; and a parent's OnDisable already sees its grandchild inactive.
TEST_F(SceneLifecycle, HierarchyFlagFollowsFlagsAndReparenting) {
    class Watcher : public Component {
    public:
        void OnDisable() override { sawGrandchildActive = watched->ActiveInHierarchy(); }
        GameObject* watched = nullptr;
        // Starts as true, so the last check of the test can only pass if OnDisable really ran and
        // read false.
        bool sawGrandchildActive = true;
    };
    Scene scene;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Watcher* watcher = nullptr;
    scene.Load([&](Scene& s) {
        a = &s.CreateObject("a");
        b = &s.CreateObject("b", &a->transform());
        c = &s.CreateObject("c", &b->transform());
        d = &s.CreateObject("d");
        d->SetActive(false);
        watcher = &a->AddComponent<Watcher>();
        watcher->watched = c;
    });
    scene.Tick(0.016f);
    // The slow reference answer: an object is active only if its own flag and those of all its
    // ancestors are set.
    auto walked = [](const GameObject& o) {
        for (const engine::Transform* t = &o.transform(); t; t = t->Parent())
            if (!t->gameObject().ActiveSelf()) return false;
        return true;
    };
    // The steps build on each other, so their order matters. After step 5, for example, b is on
    // again but c keeps its own flag off and stays inactive; step 9 makes b a root, which frees b
    // and c from the inactive d.
    const std::vector<std::function<void()>> steps = {
        [&] { c->transform().SetParent(&d->transform()); },
        [&] { d->SetActive(true); },
        [&] { c->transform().SetParent(&b->transform()); },
        [&] { b->SetActive(false); },
        [&] { c->SetActive(false); },
        [&] { b->SetActive(true); },
        [&] { c->SetActive(true); },
        [&] { b->transform().SetParent(&d->transform()); },
        [&] { d->SetActive(false); },
        [&] { b->transform().SetParent(nullptr); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        for (GameObject* o : {a, b, c, d}) EXPECT_EQ(o->ActiveInHierarchy(), walked(*o)) << "step " << i << ", " << o->name;
    }
    // Step 9 left b without a parent, so the chain a, b, c is rebuilt here. Switching a off must
    // then update the flags of the whole subtree before a's own OnDisable is called.
    b->transform().SetParent(&a->transform());
    ASSERT_TRUE(c->ActiveInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(watcher->sawGrandchildActive);
}

TEST_F(SceneLifecycle, DestroyingParentDestroysChildrenAndTheirRefsEmpty) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    auto& probe = scene.CreateObject("child", &parent.transform()).AddComponent<Probe>("c");
    engine::Ref<Probe> ref(&probe);
    scene.Destroy(parent);
    scene.Tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(scene.Objects().empty());
}

}  // namespace
