/*
 * Runs the analytics start-up component inside a real scene and checks when it counts as
 * initialised, what it logs and how often it asks the service. The tests install recording fakes
 * before the scene exists, choose how the list fake answers or throws, create the component inside
 * a scene load, and tick the scene so the answer can be acted on. The last test leaves the fakes
 * out and relies on the default services under a ScopedPlatform.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsBootstrap.h"
#include "analytics/RecordingAnalytics.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace {

AnalyticsBootstrap& CreateBootstrap(engine::Scene& scene) {
    // Filled in by the load callback, which has to run before Load returns because the pointer is
    // dereferenced straight afterwards.
    AnalyticsBootstrap* made = nullptr;
    scene.Load([&](engine::Scene& s) { made = &s.CreateObject("analytics").AddComponent<AnalyticsBootstrap>(); });
    return *made;
}

TEST(AnalyticsBootstrap, InitialisesOnlyOnceTheServiceAnswersAvailable) {
    ScopedRecordingAnalytics fakes;
    // With no immediate answer the fake stores the callback instead of calling it, so the check
    // stays open until Answer is called below.
    fakes.list.immediateAnswer.reset();
    engine::Scene scene;
    AnalyticsBootstrap& bootstrap = CreateBootstrap(scene);

    EXPECT_EQ(AnalyticsBootstrap::Instance(), &bootstrap);
    EXPECT_TRUE(bootstrap.gameObject().dontDestroyOnLoad);
    EXPECT_EQ(fakes.list.checks, 1);
    scene.Tick(0.016f);
    EXPECT_FALSE(bootstrap.IsInitialized());  // the frame goes on while waiting

    fakes.list.Answer(AnalyticsDependencyStatus::Available);
    scene.Tick(0.016f);
    EXPECT_TRUE(bootstrap.isInitialized);
    EXPECT_EQ(bootstrap.app.name, "recording");
}

TEST(AnalyticsBootstrap, AnUnavailableServiceIsLoggedWithItsStatusAndStaysUninitialised) {
    ScopedRecordingAnalytics fakes;
    fakes.list.immediateAnswer = AnalyticsDependencyStatus::Disabled;
    engine::LogCapture log;
    engine::Scene scene;
    AnalyticsBootstrap& bootstrap = CreateBootstrap(scene);
    scene.Tick(0.016f);
    EXPECT_FALSE(bootstrap.isInitialized);
    EXPECT_EQ(bootstrap.app.name, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsPart("Disabled"));
    EXPECT_EQ(fakes.list.checks, 1);  // nothing retried
}

TEST(AnalyticsBootstrap, AThrowingCheckOrSetUpEndsWithOneErrorLineAndStaysUninitialised) {
    // Fakes, log and scene are rebuilt in both passes, so the one error counted belongs to that
    // pass. With inCheck true the fake throws before giving an answer; with false it answers
    // Available and throws later, from DefaultApp.
    for (const bool inCheck : {true, false}) {
        SCOPED_TRACE(inCheck ? "check" : "set-up");
        ScopedRecordingAnalytics fakes;
        fakes.list.throwInCheck = inCheck;
        fakes.list.throwInSetUp = !inCheck;
        engine::LogCapture log;
        engine::Scene scene;
        AnalyticsBootstrap& bootstrap = CreateBootstrap(scene);
        scene.Tick(0.016f);
        // A further frame, to show that the failure is not reported a second time.
        scene.Tick(0.016f);
        EXPECT_FALSE(bootstrap.isInitialized);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.ContainsPart(inCheck ? "check exploded" : "set-up exploded"));
    }
}

TEST(AnalyticsBootstrap, ASecondBootstrapInALaterSceneRemovesItsOwnObject) {
    ScopedRecordingAnalytics fakes;
    engine::Scene scene;
    AnalyticsBootstrap& first = CreateBootstrap(scene);
    // Capturing starts after the first bootstrap is up, so the single warning counted below comes
    // from the second one.
    engine::LogCapture log;
    engine::Ref<engine::GameObject> secondObject;
    scene.RequestReload([&](engine::Scene& s) {
        secondObject.Reset(&s.CreateObject("analytics again"));
        secondObject->AddComponent<AnalyticsBootstrap>();
    });
    // The reload is requested, not awaited, so frames must pass before the second object has been
    // created and removed again. The first bootstrap outlives the reload because its object is
    // marked dontDestroyOnLoad.
    scene.Tick(0.016f);
    scene.Tick(0.016f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AnalyticsBootstrap::Instance(), &first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(fakes.list.checks, 1);
}

TEST(AnalyticsBootstrap, TheDefaultServiceIsAvailableWhereTheDataFolderIs) {
    engine::ScopedPlatform platform;
    engine::Scene scene;
    AnalyticsBootstrap& bootstrap = CreateBootstrap(scene);
    // No tick comes before this: the default service has answered by the time the load returns.
    EXPECT_TRUE(bootstrap.isInitialized);
    EXPECT_FALSE(bootstrap.app.name.empty());
}

}  // namespace
