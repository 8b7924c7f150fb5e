#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/PlayerAttack.h"
#include "presentation/MobileInputManager.h"

namespace {

using gameplay_test::frame;

// Declares the three triggers and nothing that consumes them, so a test sees exactly what was fired.
std::shared_ptr<const engine::AnimatorController> TriggerOnlyController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(PlayerAttack::attack1);
    c->AddTrigger(PlayerAttack::attack2);
    c->AddTrigger(PlayerAttack::attack3);
    c->AddState({.name = "Idle", .clip = {.name = "idle", .length = 1.0f, .loop = true}});
    EXPECT_EQ(c->Build(), "");
    return c;
}

// A punch clip per trigger whose impact event runs the hit test, as the content wires the avatar.
std::shared_ptr<const engine::AnimatorController> PunchController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(PlayerAttack::attack1);
    c->AddTrigger(PlayerAttack::attack2);
    c->AddTrigger(PlayerAttack::attack3);
    const int idle = c->AddState({.name = "Idle", .clip = {.name = "idle", .length = 1.0f, .loop = true}});
    const int punch = c->AddState({.name = "Attack_1", .clip = {.name = "jab", .length = 0.4f, .events = {{0.5f, "Hit"}}}});
    c->AddTransition(idle, punch).When(engine::AnimatorCondition::Trigger(PlayerAttack::attack1));
    c->AddTransition(punch, idle).ExitTime(1.0f);
    EXPECT_EQ(c->Build(), "");
    return c;
}

class PlayerAttackTest : public GameplayFixture {
protected:
    void BuildAttacker(bool touchMode = false) {
        Build();
        scene->Load([&](engine::Scene& s) {
            s.CreateObject("Input").AddComponent<MobileInputManager>().TestInIspector = touchMode;
            engine::GameObject& avatar = s.CreateObject("Boxer");
            animator = &avatar.AddComponent<engine::Animator>();
            animator->SetController(TriggerOnlyController());
            attack = &avatar.AddComponent<PlayerAttack>();
            attack->anim = animator.Get();
        });
        Tick();
    }

    // Which trigger this frame fired ("" for none); clears them for the next look.
    std::string TakeTrigger() {
        std::string fired;
        for (auto name : {PlayerAttack::attack1, PlayerAttack::attack2, PlayerAttack::attack3}) {
            if (animator->IsTriggerSet(name)) {
                fired += std::string(name);
                animator->ResetTrigger(name);
            }
        }
        return fired;
    }

    // One left click this frame, then the button is let go.
    std::string ClickAndRead() {
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, true);
        Tick();
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, false);
        return TakeTrigger();
    }

    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerAttack> attack;
};

TEST_F(PlayerAttackTest, ClicksWithinTheComboDelayWalkTheComboAndWrapAround) {
    BuildAttacker();
    std::vector<std::string> fired;
    for (int i = 0; i < 4; ++i) {
        fired.push_back(ClickAndRead());
        RunSeconds(0.5 - frame);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"Attack_1", "Attack_2", "Attack_3", "Attack_1"}));
}

TEST_F(PlayerAttackTest, APauseLongerThanTheComboDelayStartsOver) {
    BuildAttacker();
    EXPECT_EQ(ClickAndRead(), "Attack_1");
    RunSeconds(1.3);
    EXPECT_EQ(ClickAndRead(), "Attack_1");
    EXPECT_EQ(attack->numClicks, 1);
}

TEST_F(PlayerAttackTest, InTouchModeTheFireButtonAndTheMouseBothAttack) {
    // The touch controls sit beside the mouse: a player (or the bot) with a mouse keeps punching.
    BuildAttacker(true);
    EXPECT_EQ(ClickAndRead(), "Attack_1");
    RunSeconds(2.0);  // past the combo delay: the next press starts a new combo
    scene->input.BeginFrame();
    scene->input.SetJoystickButton(engine::InputButton::Fire, true);
    Tick();
    EXPECT_EQ(TakeTrigger(), "Attack_1");
}

TEST_F(PlayerAttackTest, NoClickNoTrigger) {
    BuildAttacker();
    RunSeconds(2.0);
    EXPECT_EQ(TakeTrigger(), "");
    EXPECT_EQ(attack->numClicks, 0);
}

TEST_F(PlayerAttackTest, AutoClickRunsTheComboEveryFifteenHundredthsAndStopsWhenSwitchedOff) {
    BuildAttacker();
    Settings().SetInt(BoostKeys::autoClick, 1);

    // Switching on is noticed at the routine's next look, within a second.
    double firstClick = -1.0;
    const double switchedOn = scene->time.time;
    while (firstClick < 0.0 && scene->time.time < switchedOn + 1.1) {
        Tick();
        if (TakeTrigger() == "Attack_1") firstClick = scene->time.time;
    }
    ASSERT_GE(firstClick, 0.0);
    EXPECT_LE(firstClick - switchedOn, 1.0 + frame);

    // Then one click each 0.15 s: the triggers repeat every 0.45 s.
    std::vector<std::string> fired;
    std::vector<double> at;
    while (fired.size() < 6) {
        Tick();
        if (std::string t = TakeTrigger(); !t.empty()) {
            fired.push_back(t);
            at.push_back(scene->time.time);
        }
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"Attack_2", "Attack_3", "Attack_1", "Attack_2", "Attack_3", "Attack_1"}));
    EXPECT_NEAR(at[3] - at[0], 0.45, 2 * frame);

    // Switching off is noticed at the next look, 0.15 s later at most: no click after it.
    Settings().SetInt(BoostKeys::autoClick, 0);
    int after = 0;
    const double switchedOff = scene->time.time;
    while (scene->time.time < switchedOff + 2.0) {
        Tick();
        if (!TakeTrigger().empty()) ++after;
    }
    EXPECT_EQ(after, 0);
}

// The whole chain of a tap on the bag: click, trigger, punch clip, impact event, hit test, gain, save.
TEST_F(PlayerAttackTest, ATapPunchesTheBagThroughTheAnimationsImpactEvent) {
    Build();
    scene->Load([&](engine::Scene& s) {
        engine::GameObject& avatar = s.CreateObject("Boxer");
        avatar.transform().localPosition = gameplay_test::punchPoint;
        animator = &avatar.AddComponent<engine::Animator>();
        animator->SetController(PunchController());
        attack = &avatar.AddComponent<PlayerAttack>();
        attack->anim = animator.Get();
        auto& sphere = avatar.AddComponent<AttackOverlapSphere>();
        engine::Ref<AttackOverlapSphere> hitTest(&sphere);
        animator->AddEventHandler("Hit", [hitTest] {
            if (hitTest) hitTest->AttackEnemiesInRange();
        });
    });
    Tick();

    scene->input.BeginFrame();
    scene->input.SetMouseButton(engine::MouseButton::Left, true);
    Tick();
    scene->input.BeginFrame();
    scene->input.SetMouseButton(engine::MouseButton::Left, false);
    RunSeconds(0.5);

    EXPECT_EQ(stats->GetCurrentDamage().ToString(), "51");
    EXPECT_EQ(damageText->text, "51");
    const std::string stored = "\"damage\":" + AlphabeticNotation(51.0).ToJson();
    EXPECT_NE(NimboGame::savesData.saveDataStatisticsPlayer.find(stored), std::string::npos);
}

}  // namespace
