// The headless runner on the demo scene: stop conditions, the driver hook and determinism.
#include <gtest/gtest.h>

#include "app/desktop/App.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/SoundSource.h"
#include "scene/DemoScene.h"

namespace {

// With no object tagged Player the result is (-999, -999, -999), so the check that the avatar
// stands near y = 0 fails plainly instead of a null pointer being followed.
glm::vec3 AvatarPosition(const engine::Scene& scene) {
    engine::GameObject* avatar = scene.FindWithTag("Player");
    return avatar ? avatar->transform().Position() : glm::vec3(-999.0f);
}

// Each call builds its own platform and scene, so two runs can be compared without sharing a
// scene. The platform is declared first and therefore outlives the scene. The position is returned
// by value, before both are destroyed.
glm::vec3 RunDemo(uint64_t frames, const app::FrameDriver& driver) {
    engine::ScopedPlatform platform;
    engine::Scene scene;
    scene.Load(BuildDemoScene);
    app::Options options;
    options.frames = frames;
    EXPECT_EQ(app::RunHeadless(scene, options, driver), frames);
    return AvatarPosition(scene);
}

TEST(HeadlessRun, StopsAfterFramesOrSimulatedSeconds) {
    engine::Scene scene;
    app::Options options;
    options.seconds = 2.0;
    // Two seconds give 120 ticks, so one step is 1/60 s.
    EXPECT_EQ(app::RunHeadless(scene, options, {}), 120u);
    EXPECT_NEAR(scene.time.realtimeSinceStartup, 2.0, 1e-4) << "real time is simulated by the step";
    // The limit of 2 seconds is still set; 30 frames come before its 120.
    options.frames = 30;
    EXPECT_EQ(app::RunHeadless(scene, options, {}), 30u) << "the first limit reached wins";
    bool stop = true;
    options = {};
    // A stop flag that is already true ends the run before its first tick.
    EXPECT_EQ(app::RunHeadless(scene, options, {}, &stop), 0u);
}

TEST(HeadlessRun, DriverFillsInputBeforeEveryTick) {
    int calls = 0;
    const glm::vec3 still = RunDemo(90, {});
    const glm::vec3 driven = RunDemo(90, [&](engine::Scene& s) {
        ++calls;
        s.input.SetAxis(engine::Axis::Vertical, 1.0f);
    });
    EXPECT_EQ(calls, 90);
    EXPECT_GT(driven.z - still.z, 3.0f) << "holding forward for 1.5 s runs the avatar forward";
    EXPECT_NEAR(still.y, 0.0f, 0.05f) << "the avatar stands on the floor";
}

TEST(HeadlessRun, SameDriverSameResult) {
    const auto driver = [](engine::Scene& s) {
        const auto f = s.time.frameCount;
        // Sideways input is 1 for frames 0 to 19, then -0.5 for 20 to 39, and repeats; Space is
        // down on frames 0, 50, 100 and 150. The input depends on the frame count alone, so
        // positions can be compared exactly.
        s.input.SetAxis(engine::Axis::Horizontal, f % 40 < 20 ? 1.0f : -0.5f);
        s.input.SetAxis(engine::Axis::Vertical, 1.0f);
        s.input.SetKey(engine::Key::Space, f % 50 == 0);
    };
    const glm::vec3 a = RunDemo(200, driver);
    const glm::vec3 b = RunDemo(200, driver);
    EXPECT_EQ(a, b);
}

TEST(HeadlessRun, OneShotSoundsFinishWithoutADevice) {
    engine::Scene scene;
    auto& source = scene.CreateObject("Sound").AddComponent<engine::SoundSource>();
    source.clip = "ui_click";
    source.Play();
    app::Options options;
    options.frames = 10;
    app::RunHeadless(scene, options, {});
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
