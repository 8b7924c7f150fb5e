// The sound switch (stored, applied to every current source, reported) and the touch-mode question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "analytics/AnalyticsEventLogger.h"
#include "analytics/RecordingAnalytics.h"
#include "core/NimboGame.h"
#include "core/ProgressFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/AudioManager.h"
#include "presentation/MobileInputManager.h"
#include "presentation/SunRotate.h"

namespace {

// Checks the sound switch from click to stored record, muted sources and analytics, and then the
// touch-mode decision and the turning sun. The sound tests build a scene around AudioManager and
// let one frame run its start-up before they read the button mark, the mute flags, the progress
// file and the recorded events. The input test runs the same checks once for desktop and once for
// touch, with the mode set before the first frame because the answer is kept from then on. Frames
// last 1/60 s throughout.
constexpr float kFrame = 1.0f / 60.0f;

// The progress record is static and also kept in a file, so a test that needs a stored state has
// to prepare both before it calls Build.
class SoundSwitchTest : public ProgressFixture {
protected:
    // The service object, the analytics logger, the switch with its off mark and two sources, one of
    // them on an inactive object; then the first frame.
    void Build() {
        scene = std::make_unique<engine::Scene>();
        scene->Load([&](engine::Scene& s) {
            s.CreateObject("NimboGame").AddComponent<NimboGame>();
            s.CreateObject("Analytics").AddComponent<AnalyticsEventLogger>();
            engine::GameObject& switchObject = s.CreateObject("SoundButton");
            button = &switchObject.AddComponent<engine::Button>();
            // The order of the children matters: the mark has to be created before the icon,
            // because the switch takes its first child as the mark.
            mark = &s.CreateObject("OffMark", &switchObject.transform());
            s.CreateObject("Icon", &switchObject.transform());
            engine::GameObject& audioObject = s.CreateObject("Audio");
            cue = &audioObject.AddComponent<engine::SoundSource>();
            engine::GameObject& hidden = s.CreateObject("Hidden");
            hiddenSource = &hidden.AddComponent<engine::SoundSource>();
            hidden.SetActive(false);
            audio = &audioObject.AddComponent<AudioManager>();
            // References and clip names are filled in before the first Tick, since the start-up
            // already applies the stored state to the mark and the sources.
            audio->offButton.Reset(button.Get());
            audio->audioSource.Reset(cue.Get());
            audio->clipLevelUp = "level_up";
            audio->clipNewPet = "new_pet";
        });
        scene->Tick(kFrame);
    }

    // The "placement" of every song-button event the list service got.
    std::vector<std::string> SongEvents() const {
        // Events keep the order they were logged in. std::get throws if a placement is not a
        // string, so a wrong parameter type fails the test instead of being skipped.
        std::vector<std::string> out;
        for (const auto& e : analytics.list.events)
            if (e.name == "UI_use_button_song")
                for (const auto& p : e.parameters)
                    if (p.name == "placement") out.push_back(std::get<std::string>(p.value));
        return out;
    }

    // Declared before the scene, so it is constructed first and destroyed last: the recorder is
    // there for as long as components can log.
    ScopedRecordingAnalytics analytics;
    std::unique_ptr<engine::Scene> scene;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::SoundSource> cue, hiddenSource;
    engine::Ref<AudioManager> audio;
};

TEST_F(SoundSwitchTest, NewRecordStartsWithSoundOnAndStoresIt) {
    Build();
    EXPECT_TRUE(audio->isSoundOn);
    EXPECT_EQ(NimboGame::savesData.soundOn, 1);
    // Looks in the file text itself, because the value in memory would be 1 even if nothing had
    // been written.
    EXPECT_NE(ReadProgress().find("\"soundOn\": 1"), std::string::npos) << ReadProgress();
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_FALSE(cue->mute);
    EXPECT_FALSE(hiddenSource->mute);
    EXPECT_TRUE(SongEvents().empty());
}

TEST_F(SoundSwitchTest, SwitchingOffStoresShowsMutesAndReports) {
    Build();
    ASSERT_TRUE(button->Click());
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_EQ(NimboGame::savesData.soundOn, 0);
    EXPECT_NE(ReadProgress().find("\"soundOn\": 0"), std::string::npos) << "stored in the file at once";
    EXPECT_TRUE(mark->ActiveSelf()) << "the button's first child is the off mark";
    EXPECT_TRUE(cue->mute);
    // This source sits on an object that was inactive from the start, so the switch cannot limit
    // its search to active objects.
    EXPECT_TRUE(hiddenSource->mute) << "sources on inactive objects are muted too";
    EXPECT_EQ(SongEvents(), std::vector<std::string>{"Off"});

    // A source made after the switch keeps its own flag until the next switch.
    auto& later = scene->CreateObject("Later").AddComponent<engine::SoundSource>();
    EXPECT_FALSE(later.mute);

    ASSERT_TRUE(button->Click());
    // The second click has to undo every effect of the first, and this time it reaches the source
    // that was created in between.
    EXPECT_EQ(NimboGame::savesData.soundOn, 1);
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_FALSE(cue->mute);
    EXPECT_FALSE(later.mute);
    // The recorder is not cleared between clicks, so the list holds both reports, oldest first.
    EXPECT_EQ(SongEvents(), (std::vector<std::string>{"Off", "On"}));
}

TEST_F(SoundSwitchTest, StoredOffStartsMuted) {
    NimboGame::savesData.soundOn = 0;
    // The file has to hold the off state before Build, because the start-up loads the record from
    // it.
    WriteProgress(NimboGame::savesData.ToFileText());
    engine::Platform::Current().Settings().SetInt("FirstGame", 1);  // not a first run: the file is read
    Build();
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_TRUE(cue->mute);
    EXPECT_TRUE(SongEvents().empty()) << "only a click reports";
}

TEST_F(SoundSwitchTest, CuePlaysTheClipOfTheCurrentTypeWhateverIsAsked) {
    Build();
    // The type the manager is set to, the clip already in the source, and the clip expected after
    // the call.
    struct Case {
        AudioManager::ClipType current;
        const char* loadedBefore;
        const char* expected;
    };
    const Case cases[] = {
        {AudioManager::ClipType::LvlUp, "", "level_up"},
        {AudioManager::ClipType::NewPet, "level_up", "new_pet"},
        {AudioManager::ClipType::LevelCompleted, "punch_hit", "punch_hit"},  // keeps what is loaded
    };
    // NewPet is requested in each round, so the first case shows that currentType decides: with
    // LvlUp set, the result is level_up. The third type has no clip of its own here and leaves
    // punch_hit loaded.
    for (const Case& c : cases) {
        audio->currentType = c.current;
        cue->clip = c.loadedBefore;
        const uint64_t serial = cue->PlaySerial();
        audio->ActiveSound(AudioManager::ClipType::NewPet);
        EXPECT_EQ(cue->clip, c.expected);
        // The serial must grow by exactly one, which shows a new start of the sound even where the
        // clip stayed the same.
        EXPECT_EQ(cue->PlaySerial(), serial + 1) << "played from the start";
    }
}

// The parameter is the touch mode: false for desktop, true for touch.
class InputModeTest : public ::testing::TestWithParam<bool> {};

TEST_P(InputModeTest, TouchModeShowsTheControlsOnlyWhenSwitchedOn) {
    const bool touch = GetParam();
    engine::Scene scene;
    engine::Ref<MobileInputManager> mode;
    engine::Ref<engine::CanvasGroup> controls, fire;
    // The cursor starts locked and hidden, the opposite of what touch mode sets, so the checks can
    // tell a change from a value left alone.
    scene.input.cursorLocked = true;
    scene.input.cursorVisible = false;
    scene.Load([&](engine::Scene& s) {
        controls.Reset(&s.CreateObject("Controls").AddComponent<engine::CanvasGroup>());
        fire.Reset(&s.CreateObject("Fire").AddComponent<engine::CanvasGroup>());
        for (engine::CanvasGroup* g : {controls.Get(), fire.Get()}) {
            // Both groups start invisible and not clickable, so an alpha of 1 later can only come
            // from the manager.
            g->alpha = 0.0f;
            g->blocksRaycasts = false;
        }
        mode.Reset(&s.CreateObject("Input").AddComponent<MobileInputManager>());
        mode->mobileInputContainer = controls;
        mode->fireContainer = fire;
        mode->TestInIspector = touch;
    });
    scene.Tick(kFrame);

    EXPECT_EQ(mode->FirstCheckMobile, 1);
    EXPECT_EQ(mode->IsMobileDevice(), touch);
    // This flag is true in both modes, while on desktop the group itself stays at alpha 0. It
    // records the request, not what is on screen.
    EXPECT_TRUE(mode->activeContainer) << "the start-up call shows them";
    EXPECT_EQ(controls->alpha, touch ? 1.0f : 0.0f);
    EXPECT_EQ(controls->blocksRaycasts, touch);
    EXPECT_EQ(scene.input.cursorLocked, !touch) << "touch mode unlocks the cursor";
    EXPECT_EQ(scene.input.cursorVisible, touch);

    mode->ActiveContainerFire(true);
    EXPECT_EQ(fire->alpha, touch ? 1.0f : 0.0f);
    // Unlike the flag of the main controls, this one stays false on desktop even though true was
    // requested.
    EXPECT_EQ(mode->activeFireContainer, touch);

    // The answer is fixed at the first question.
    mode->TestInIspector = !touch;
    EXPECT_EQ(mode->IsMobileDevice(), touch);
}

INSTANTIATE_TEST_SUITE_P(DesktopAndTouch, InputModeTest, ::testing::Values(false, true));

TEST(SunRotate, TurnsAboutItsOwnForwardAxisBySpeedTimesFrameTime) {
    engine::Scene scene;
    engine::Ref<SunRotate> sun;
    scene.Load([&](engine::Scene& s) {
        engine::GameObject& go = s.CreateObject("Sun");
        // The tilt makes the sun's own forward axis differ from the world's, so a turn about the
        // wrong axis would show up in the forward check.
        go.transform().localRotation = glm::angleAxis(glm::radians(60.0f), glm::normalize(glm::vec3(1, 1, 0)));
        sun.Reset(&go.AddComponent<SunRotate>());
        sun->speed = 30.0f;
    });
    // Both directions are taken before any frame runs: forward must stay as it is, and right
    // measures the angle.
    const glm::vec3 forward = sun->transform().Forward();
    const glm::vec3 right = sun->transform().Right();
    for (int i = 0; i < 60; ++i) scene.Tick(kFrame);
    EXPECT_NEAR(glm::dot(sun->transform().Forward(), forward), 1.0f, 1e-4f) << "the axis itself stays";
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(sun->transform().Right(), right), -1.0f, 1.0f)));
    // Sixty frames make one second, so about 30 degrees are expected. The tolerance of 0.5 equals
    // the turn of a single frame, 30 / 60.
    EXPECT_NEAR(turned, 30.0f * static_cast<float>(scene.time.time), 0.5f);
}

}  // namespace
