// How the play scene feels to a player: the camera against a fence, the input modes side by side, holding
// the punch button.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/NimboGame.h"
#include "engine/physics/CameraRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/FloatingText.h"
#include "engine/render/SoundSource.h"
#include "engine/render/Text3D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Text.h"
#include "gameplay/CupFinish.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/PlayerAttack.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/Wall.h"
#include "presentation/MobileInputManager.h"
#include "scene/PlaySceneFixture.h"
#include "scene/components/GameFeel.h"
#include "scene/components/PlayLevelLabel.h"
#include "services/TimerBeforeAdsNB.h"

namespace {

class PlaySceneFeelTest : public PlaySceneFixture {
protected:
    engine::CameraRig* Rig() { return scene->FindFirstObjectOfType<engine::CameraRig>(); }
    GameFeel* Feel() { return scene->FindFirstObjectOfType<GameFeel>(); }
    PlayLevelLabel* LevelLabel() { return scene->FindFirstObjectOfType<PlayLevelLabel>(); }
    std::vector<Wall*> Walls() const {
        std::vector<Wall*> out;
        for (const auto& w : LevelSpawner::Instance()->GetLevel()->pointsEnemy) out.push_back(w.Get());
        return out;
    }
    // Stands before a wall and punches until it falls (the first walls fall to a punch or two).
    void BreakWall(Wall& wall) {
        motor->SetPosition(wall.transform().Position() - glm::vec3(0.0f, 0.0f, 1.8f));
        Tick(2);
        for (int i = 0; i < 20 && !wall.deathEnemy; ++i) {
            Click();
            for (int f = 0; f < 40 && !wall.deathEnemy; ++f) Tick();
        }
    }
    static bool Shown(const engine::CanvasGroup* group) { return group && group->alpha > 0.5f; }
};

TEST_F(PlaySceneFeelTest, AgainstAFenceTheCameraKeepsItsDistanceWithNothingBetweenItAndTheBoxer) {
    Build();
    const float fenceInner = content.layout.track.size.x * 0.5f;  // the fences' inner faces are at ±this
    const float radius = content.tuning.avatar.capsuleRadius;
    // Pressed against the left and the right fence, with the view turned so the camera would sit beyond
    // the fence (straight across, and at a slant).
    const struct {
        float side;
        float yawInput;  // degrees turned from facing down the lane
    } cases[] = {{1.0f, -90.0f}, {-1.0f, 90.0f}, {1.0f, -130.0f}, {-1.0f, 45.0f + 90.0f}};
    for (const auto& c : cases) {
        const glm::vec3 at{c.side * (fenceInner - radius - 0.02f), 0.05f, content.layout.track.position.z};
        motor->SetPosition(at);
        engine::CameraRig* rig = Rig();
        rig->PlanarDirection = {0.0f, 0.0f, 1.0f};
        rig->UpdateWithInput(frame, 0.0f, {c.yawInput, 0.0f, 0.0f});
        RunSeconds(1.0);  // the rig eases; within a second it has settled
        rig->PreferredDirection = {};  // (no easing back along the lane while the case is checked)

        const glm::vec3 follow = rig->FollowTransform()->Position();
        const glm::vec3 camera = rig->transform().Position();
        const float distance = glm::length(camera - follow);
        EXPECT_GE(distance, rig->MinObstructedDistance - 0.05f) << c.side << " " << c.yawInput;
        engine::QueryFilter filter;
        filter.ignoredColliders = &rig->ignoredColliders;
        engine::RaycastHit hit;
        EXPECT_FALSE(scene->Physics().Raycast(follow, (camera - follow) / distance, distance, hit, filter))
            << c.side << " " << c.yawInput << ": " << (hit.collider ? hit.collider->gameObject().name : "");
        rig->PreferredDirection = {0.0f, 0.0f, 1.0f};
    }
}

TEST_F(PlaySceneFeelTest, ZoomStillMovesTheCameraWhileItLooksOverAFence) {
    Build();
    const float fenceInner = content.layout.track.size.x * 0.5f;
    motor->SetPosition({fenceInner - content.tuning.avatar.capsuleRadius - 0.02f, 0.05f, 40.0f});
    engine::CameraRig* rig = Rig();
    rig->UpdateWithInput(frame, 0.0f, {-90.0f, 0.0f, 0.0f});
    RunSeconds(1.0);
    const float before = rig->CurrentDistance();
    rig->UpdateWithInput(frame, 1.0f, {});
    RunSeconds(0.5);
    EXPECT_GT(rig->CurrentDistance(), before + 1.0f);
}

TEST_F(PlaySceneFeelTest, WithTouchControlsOnTheMouseAndKeyboardStillPunchAndRun) {
    content.tuning.input.touchMode = true;
    Build();
    ASSERT_TRUE(MobileInputManager::Instance()->IsMobileDevice());
    PlayerAttack* attack = PlayerAttack::Instance();
    Click();
    EXPECT_EQ(attack->numClicks, 1);

    const glm::vec3 start = motor->TransientPosition();
    for (int i = 0; i < 60; ++i) {
        scene->input.BeginFrame();
        scene->input.SetAxis(engine::Axis::Vertical, 1.0f);
        scene->Tick(frame);
    }
    EXPECT_GT(glm::length(motor->TransientPosition() - start), 2.0f);
}

TEST_F(PlaySceneFeelTest, HoldingThePunchButtonKeepsPunchingAtTheCombosPace) {
    Build();
    PlayerAttack* attack = PlayerAttack::Instance();
    // Mouse (the first case) and the touch or gamepad fire button (the second), each held for a second.
    for (bool mouse : {true, false}) {
        int clicks = 0;
        double last = attack->lastClickTime;
        for (int i = 0; i < 60; ++i) {
            scene->input.BeginFrame();
            if (mouse) scene->input.SetMouseButton(engine::MouseButton::Left, true);
            else scene->input.SetJoystickButton(engine::InputButton::Fire, true);
            scene->Tick(frame);
            if (attack->lastClickTime != last) ++clicks;
            last = attack->lastClickTime;
        }
        // A press, then one every holdRepeat seconds: 0, 0.3, 0.6, 0.9.
        EXPECT_EQ(clicks, 4) << (mouse ? "mouse" : "fire button");
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, false);
        scene->input.SetJoystickButton(engine::InputButton::Fire, false);
        RunSeconds(2.0);
    }
}

TEST_F(PlaySceneFeelTest, ABrokenWallSoundsShakesAndHoldsTheGameForABlink) {
    Build();
    GameFeel& feel = *Feel();
    feel.hitStopEnabled = true;  // as the window's settings have it
    Wall& wall = *Walls().front();
    BreakWall(wall);
    ASSERT_TRUE(wall.deathEnemy);
    Tick();  // the feedback looks at the walls once a frame
    EXPECT_EQ(feel.wallsBroken, 1);
    EXPECT_TRUE(feel.breakSound->IsPlaying());
    EXPECT_FLOAT_EQ(scene->time.timeScale, GameFeel::hitStopScale);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);

    // Switched off in the settings: no pause.
    feel.hitStopEnabled = false;
    BreakWall(*Walls()[1]);
    Tick();
    EXPECT_EQ(feel.wallsBroken, 2);
    EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);
}

TEST_F(PlaySceneFeelTest, DamageNumbersRiseWhereTheGloveStruckNotBesideTheWall) {
    Build();
    Wall& wall = *Walls().front();
    BreakWall(wall);
    std::vector<engine::FloatingText*> numbers;
    scene->FindObjectsOfType(numbers);
    ASSERT_FALSE(numbers.empty());
    const glm::vec3 at = numbers.front()->transform().Position();
    const glm::vec3 wallAt = wall.transform().Position();
    // On the lane's middle line and at the wall's near face, not two units to the side.
    EXPECT_LT(std::abs(at.x - motor->TransientPosition().x), 0.6f);
    EXPECT_LT(std::abs(at.z - (wallAt.z - content.layout.wallSize.z * 0.5f)), 0.8f);
}

TEST_F(PlaySceneFeelTest, TheFinishBurstsWithItsCupsAndTheCameraLingersThereAMoment) {
    Build();
    GameFeel& feel = *Feel();
    const glm::vec3 finish = CupFinish::Instance()->transform().Position();
    motor->SetPosition(finish - glm::vec3(0.0f, 0.0f, content.layout.finishLine.size.z * 0.5f + 1.5f));
    RunSeconds(1.0);  // the camera has caught up with the boxer before the line
    motor->SetPosition(finish + glm::vec3(0.0f, 0.0f, 0.2f));
    Tick(3);
    EXPECT_TRUE(Shown(feel.burst.Get()));
    EXPECT_EQ(feel.burstText->text, "+" + std::string(content.levels[0].cup.ToStringNewView()));
    EXPECT_FALSE(feel.finishConfetti->Particles().empty());
    EXPECT_TRUE(feel.cupSound->IsPlaying());
    // The avatar is back at the start at once; the camera stays by the finish for the moment, then follows.
    EXPECT_LT(glm::length(motor->TransientPosition() - content.layout.startPosition), 0.5f);
    RunSeconds(0.5);
    EXPECT_LT(glm::length(Rig()->transform().Position() - finish), Rig()->MaxDistance + 3.0f);
    RunSeconds(2.0);
    EXPECT_FALSE(Shown(feel.burst.Get()));
    EXPECT_LT(glm::length(Rig()->transform().Position() - motor->TransientPosition()), Rig()->MaxDistance + 3.0f);
}

TEST_F(PlaySceneFeelTest, TheLevelOfPlayAndTheGatesNeedSitBesideTheCupsAndANewLevelHasItsMoment) {
    Build();
    const PlayLevelLabel& label = *LevelLabel();
    EXPECT_EQ(label.levelText->text, "Level 1");
    EXPECT_EQ(label.gateText->text, "cups 0 / " + std::to_string(content.levelOpen[0]));
    PlayerStatisticsUi::Instance()->SetCup(AlphabeticNotation(static_cast<double>(content.levelOpen[0])));
    Tick();
    EXPECT_EQ(label.gateText->text, "gate open!");

    motor->SetPosition(ExitBlock::Instance()->transform().Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    Tick(3);
    ASSERT_EQ(NimboGame::savesData.currentLevel, 2);
    GameFeel& feel = *Feel();
    EXPECT_TRUE(Shown(feel.banner.Get()));
    EXPECT_EQ(feel.bannerText->text, "Level 2!");
    EXPECT_TRUE(feel.levelSound->IsPlaying());
    EXPECT_EQ(label.levelText->text, "Level 2");
    EXPECT_EQ(label.gateText->text, "cups " + std::to_string(content.levelOpen[0]) + " / " +
                                        std::string(AlphabeticNotation(static_cast<double>(content.levelOpen[1])).ToStringNewView()));
    RunSeconds(3.0);
    EXPECT_FALSE(Shown(feel.banner.Get()));
}

TEST_F(PlaySceneFeelTest, OnlyTheNextTwoStandingWallsShowTheirHealthBars) {
    Build();
    const auto shownBars = [&] {
        std::vector<int> shown;
        const std::vector<Wall*> walls = Walls();
        for (size_t k = 0; k < walls.size(); ++k)
            if (walls[k]->canvasBar->gameObject().ActiveSelf()) shown.push_back(static_cast<int>(k));
        return shown;
    };
    EXPECT_EQ(shownBars(), (std::vector<int>{0, 1}));
    BreakWall(*Walls()[0]);
    Tick();
    EXPECT_EQ(shownBars(), (std::vector<int>{1, 2}));
}

TEST_F(PlaySceneFeelTest, AnOpenWindowHoldsTheInterstitialCountdownUntilItCloses) {
    Build();
    TimerBeforeAdsNB& timer = *TimerBeforeAdsNB::Instance();
    auto* window = scene->Find("DoubleRewardWindow")->GetComponent<engine::ModalWindow>();
    window->Open();
    NimboGame::timerShowAd = timer.fullscreenAdInterval + 1.0f;  // the interstitial is due
    RunSeconds(3.0);
    EXPECT_TRUE(engine::ModalWindow::AnyOpen(*scene));
    EXPECT_FALSE(timer.Counting());
    EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);  // play goes on behind the window

    window->Close();  // "No, thanks"
    RunSeconds(1.5);
    EXPECT_TRUE(timer.Counting());
}

TEST_F(PlaySceneFeelTest, AfterTheInterstitialTheGameWaitsPausedForContinue) {
    Build();
    TimerBeforeAdsNB& timer = *TimerBeforeAdsNB::Instance();
    NimboGame::timerShowAd = timer.fullscreenAdInterval + 1.0f;  // the interstitial is due
    RunSeconds(1.5);
    ASSERT_TRUE(timer.Counting());
    RunSeconds(4.0);  // the countdown, in real time
    ASSERT_FALSE(timer.Counting());
    engine::Button* next = timer.continueButton.Get();
    ASSERT_TRUE(next && next->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(scene->time.timeScale, 0.0f) << "the card says the game is paused: it is";
    const double at = scene->time.time;
    RunSeconds(2.0);
    EXPECT_EQ(scene->time.time, at);
    next->Click();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(scene->time.timeScale, 1.0f);
    EXPECT_GT(scene->time.time, at);
}

// The first word of three or more Latin letters in `text`, or "" (numbers such as "1.5K" and "x2" are not
// words; the key names a keyboard shows are not captions).
std::string EnglishWord(const std::string& text) {
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
        if (letter) {
            word += text[i];
            continue;
        }
        if (word.size() >= 3 && word != "WASD" && word != "Esc") return word;
        word.clear();
    }
    return "";
}

TEST_F(PlaySceneFeelTest, UnderRussianNoCaptionOfTheSceneIsEnglish) {
    engine::SetSystemLanguageOverride("ru");
    Build();
    RunSeconds(0.5);
    std::vector<std::string> english;
    std::vector<engine::Text*> texts;
    scene->FindObjectsOfType(texts, true);  // hidden ones too: windows and moments show later
    for (const engine::Text* t : texts)
        if (!EnglishWord(t->text).empty()) english.push_back(t->gameObject().name + ": " + t->text);
    std::vector<engine::Text3D*> labels;
    scene->FindObjectsOfType(labels, true);
    for (const engine::Text3D* t : labels)
        if (!EnglishWord(t->text).empty()) english.push_back(t->gameObject().name + ": " + t->text);
    engine::SetSystemLanguageOverride(std::nullopt);
    EXPECT_TRUE(english.empty()) << ::testing::PrintToString(english);
    // The check itself: an English caption is caught, a number in notation is not.
    EXPECT_EQ(EnglishWord("NEXT LEVEL"), "NEXT");
    EXPECT_EQ(EnglishWord("+1.5K  x2  10aa"), "");
}

}  // namespace
