/*
 * Checks that one component per Singleton type is registered at a time. Managers are created
 * inside Scene::Load; the first registers and runs OnSingletonAwake, while a later one skips that
 * step and is marked for destruction, its object staying. The registration is reached through the
 * static Instance(), so it is shared by the tests, and each relies on the previous scene having
 * taken its manager with it.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

class TestManager : public Singleton<TestManager> {
public:
    int ownCreationSteps = 0;
    int destroySteps = 0;

protected:
    void OnSingletonAwake() override { ++ownCreationSteps; }
    void OnDestroy() override { ++destroySteps; }
};

class OtherManager : public Singleton<OtherManager> {};

// Adds a TestManager on a new object and returns it. SetEnabled is called inside the Load
// callback, so the flag is already set when the creation step runs after it. A second call on the
// same scene returns a duplicate whose destruction is already pending.
TestManager& AddManager(engine::Scene& scene, engine::GameObject** object = nullptr, bool enabled = true) {
    TestManager* made = nullptr;
    scene.Load([&](engine::Scene& s) {
        engine::GameObject& go = s.CreateObject("manager");
        made = &go.AddComponent<TestManager>();
        made->SetEnabled(enabled);
        if (object) *object = &go;
    });
    return *made;
}

TEST(Singleton, TheFirstManagerRegistersAndRunsItsOwnCreationStep) {
    engine::Scene scene;
    EXPECT_EQ(TestManager::Instance(), nullptr);
    TestManager& first = AddManager(scene);
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_EQ(first.ownCreationSteps, 1);
    EXPECT_EQ(OtherManager::Instance(), nullptr);  // one registration per type
}

TEST(Singleton, ADuplicateRemovesOnlyItsOwnComponentAndSkipsItsCreationStep) {
    engine::Scene scene;
    TestManager& first = AddManager(scene);
    engine::GameObject* secondObject = nullptr;
    TestManager& second = AddManager(scene, &secondObject);
    // The Refs are taken now because the plain reference dangles once Tick has removed the
    // component, whereas a Ref then tests false.
    engine::Ref<TestManager> secondRef(&second);
    engine::Ref<engine::GameObject> objectRef(secondObject);

    EXPECT_EQ(second.ownCreationSteps, 0);
    EXPECT_TRUE(second.IsDestroyPending());
    scene.Tick(0.016f);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(objectRef);  // the object stays, without the component
    EXPECT_EQ(TestManager::Instance(), &first);
}

TEST(Singleton, TwoManagersInOneCreationBatchKeepTheFirstCreated) {
    engine::Scene scene;
    TestManager* a = nullptr;
    TestManager* b = nullptr;
    scene.Load([&](engine::Scene& s) {
        a = &s.CreateObject("a").AddComponent<TestManager>();
        b = &s.CreateObject("b").AddComponent<TestManager>();
    });
    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_TRUE(b->IsDestroyPending());
}

TEST(Singleton, ADestroyedManagerCountsAsAbsentSoTheNextSceneRegistersItsOwn) {
    {
        engine::Scene scene;
        engine::GameObject* object = nullptr;
        AddManager(scene, &object);
        // The Tick after Destroy carries out the removal, so the place is free before AddManager
        // runs again.
        scene.Destroy(*object);
        scene.Tick(0.016f);
        EXPECT_EQ(TestManager::Instance(), nullptr);
        TestManager& replacement = AddManager(scene);
        EXPECT_EQ(TestManager::Instance(), &replacement);
    }
    EXPECT_EQ(TestManager::Instance(), nullptr);  // gone with its scene
    engine::Scene next;
    TestManager& fresh = AddManager(next);
    EXPECT_EQ(TestManager::Instance(), &fresh);
    EXPECT_EQ(fresh.ownCreationSteps, 1);
}

TEST(Singleton, ADisabledManagerIsStillTheRegisteredOne) {
    engine::Scene scene;
    TestManager& disabled = AddManager(scene, nullptr, false);
    EXPECT_EQ(TestManager::Instance(), &disabled);
}

TEST(Singleton, InstanceNeverSearchesTheScene) {
    engine::Scene scene;
    TestManager* sleeping = nullptr;
    scene.Load([&](engine::Scene& s) {
        engine::GameObject& go = s.CreateObject("inactive");
        go.SetActive(false);  // no creation step while inactive
        sleeping = &go.AddComponent<TestManager>();
    });
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // Activating the object runs the creation step that was held back, so the manager registers at
    // once, with no Tick in between.
    sleeping->gameObject().SetActive(true);
    EXPECT_EQ(TestManager::Instance(), sleeping);
}

}  // namespace
