/*
 * Runs the tutorial on the built play scene and checks what the player would see against the
 * analytics events logged along the way. Tests build the scene, push the tutorial on by moving the
 * avatar, raising damage, setting the cup flag or completing it outright, then let frames run so
 * that its routine notices. Captions are compared as a string of digits and step events as ordered
 * pairs. State that must be in place at start-up, such as stored progress, the language or a
 * withheld analytics answer, is set before the build.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/PetManager.h"
#include "pets/ShopPet.h"
#include "scene/PlaySceneFixture.h"
#include "services/LanguageNB.h"
#include "tutorial/Tutorial.h"

namespace {

// The tutorial on the real play scene: its captions, line and counters as the content builds them.
class TutorialTest : public PlaySceneFixture {
protected:
    void BuildTutorial() {
        Build();
        tutorial.Reset(Tutorial::Instance());
        ASSERT_TRUE(tutorial);
        // The strings compared with Shown() have one digit per caption, so they hold only for
        // exactly four captions.
        ASSERT_EQ(tutorial->textTutorial.size(), 4u);
    }
    // A returning player who has finished the tutorial.
    static void StoreFinished() {
        engine::Platform::Current().Settings().SetInt("FirstGame", 1);
        NimboGame::savesData.tutorial = true;
        NimboGame::SaveProgress();
    }

    // Step events as (number, name), in order.
    std::vector<std::pair<int64_t, std::string>> Steps() const {
        std::vector<std::pair<int64_t, std::string>> steps;
        for (const auto& e : analytics.list.events) {
            if (e.name != "tutorial_step") continue;
            // An event lacking a parameter keeps -1 or an empty name, so it still appears in the
            // list and fails the comparison instead of vanishing.
            std::pair<int64_t, std::string> step{-1, ""};
            for (const auto& p : e.parameters) {
                if (p.name == "step_number") step.first = std::get<int64_t>(p.value);
                if (p.name == "step_name") step.second = std::get<std::string>(p.value);
            }
            steps.push_back(step);
        }
        return steps;
    }
    // Which captions show, as "0100".
    std::string Shown() const {
        std::string shown;
        // A null caption counts as hidden. The digit reflects the caption's own active flag, not
        // that of its parents.
        for (const auto& caption : tutorial->textTutorial) shown += caption && caption->ActiveSelf() ? '1' : '0';
        return shown;
    }
    // The line can be hidden through its object, a parent or the renderer component, so all of
    // these must be on for it to count as shown.
    bool LineShown() const {
        return tutorial->lineRenderer->gameObject().ActiveInHierarchy() && tutorial->lineRenderer->Enabled();
    }
    // Lands half a unit beside the target, which is near enough to count as reached, and gives the
    // routine two ticks to react.
    void GoTo(glm::vec3 target) {
        motor->SetPosition(target + glm::vec3(0.5f, 0.0f, 0.0f));
        Tick(2);
    }
    // Raises damage in separate calls because each positive change counts as one punch whatever
    // its size: one call with 60 would count once, not 60 times.
    void Gains(int count) {
        for (int i = 0; i < count; ++i) PlayerStatisticsUi::Instance()->SetDamage(AlphabeticNotation(1.0));
        RunSeconds(0.2);  // the punch count is looked at every 0.1 s
    }

    engine::Ref<Tutorial> tutorial;
};

TEST_F(TutorialTest, AFinishedTutorialShowsNothingAndLogsNothing) {
    StoreFinished();
    BuildTutorial();
    GoTo(tutorial->firstTarget);
    Gains(100);
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), "0000");
    EXPECT_FALSE(tutorial->lineRenderer->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(tutorial->wallCounter->ActiveSelf());
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(tutorial->addDamageCount, 0) << "a finished tutorial is not told of gains";
}

TEST_F(TutorialTest, TheFourStepsRunInOrderWithTheirCaptionsLineAndEvents) {
    BuildTutorial();
    using Steps_ = std::vector<std::pair<int64_t, std::string>>;
    // The first step is logged during the build, before any movement.
    EXPECT_EQ(Steps(), (Steps_{{1, "Running_to_the_punching_bag"}}));
    EXPECT_EQ(Shown(), "1000");
    ASSERT_TRUE(LineShown());
    const auto& points = tutorial->lineRenderer->positions;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], motor->transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(points[1], tutorial->firstTarget);

    GoTo(tutorial->firstTarget);
    EXPECT_EQ(Steps().size(), 2u);
    EXPECT_EQ(Shown(), "0100");
    EXPECT_FALSE(LineShown()) << "the bag is reached: no more way to show";

    // The hundred is split so that the state just short of the goal is seen too: at 60 the walls
    // step has not begun, and 40 more reach exactly 100.
    Gains(60);
    EXPECT_EQ(tutorial->countBlock->text, "60/100");
    EXPECT_FALSE(tutorial->wallCounter->ActiveSelf());
    Gains(40);
    EXPECT_EQ(tutorial->countBlock->text, "100/100");
    EXPECT_EQ(Shown(), "0010");
    EXPECT_TRUE(tutorial->wallCounter->ActiveSelf()) << "the wall counter shows in the walls step";
    EXPECT_TRUE(LineShown());
    EXPECT_EQ(tutorial->lineRenderer->positions[1], tutorial->secondTarget);

    // Sets the flag directly instead of playing through the walls; the routine picks it up on the
    // next ticks and moves the line to the tree.
    tutorial->cupGrab = true;
    Tick(2);
    EXPECT_EQ(Shown(), "0001");
    EXPECT_FALSE(tutorial->wallCounter->ActiveSelf());
    EXPECT_EQ(tutorial->lineRenderer->positions[1], tutorial->treeTarget);
    GoTo(tutorial->treeTarget);
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(Shown(), "0001") << "the last caption stays until a pet is bought";
    // Still four events after the tree is reached: arriving there hides the line but logs nothing.
    EXPECT_EQ(Steps(), (Steps_{{1, "Running_to_the_punching_bag"},
                               {2, "Hitting_the_punching_bag"},
                               {3, "Breaking_the_walls"},
                               {4, "Running_to_buy_a_pet"}}));
    EXPECT_FALSE(NimboGame::savesData.tutorial) << "only a pet from the shop completes it";
}

TEST_F(TutorialTest, WithTheBagBoostFiftyGainsMeetTheHundredPunches) {
    BuildTutorial();
    // The boost is on once the scene runs (a restart clears the boost keys).
    engine::Platform::Current().Settings().SetInt(std::string(BoostKeys::x2Radius), 1);
    GoTo(tutorial->firstTarget);
    // Each gain counts double here: 49 gains give 98, still short, and the fiftieth gives 100 and
    // opens the walls step.
    Gains(49);
    EXPECT_EQ(tutorial->countBlock->text, "98/100");
    Gains(1);
    EXPECT_EQ(Shown(), "0010");
}

TEST_F(TutorialTest, SpendingDamageIsNoPunch) {
    BuildTutorial();
    PlayerStatisticsUi::Instance()->SetDamage(AlphabeticNotation(5.0));
    PlayerStatisticsUi::Instance()->SetDamage(AlphabeticNotation(-20.0));  // a glove bought
    // The gain of 5 adds one punch and the loss of 20 adds none, so the count is 1 and not 5 or 2.
    EXPECT_EQ(tutorial->addDamageCount, 1);
}

TEST_F(TutorialTest, ACupTakenBeforeTheWallsStepFinishesItAtItsFirstCheck) {
    BuildTutorial();
    tutorial->cupGrab = true;
    GoTo(tutorial->firstTarget);
    PlayerStatisticsUi::Instance()->SetDamage(AlphabeticNotation(1.0));
    // Jumps straight to the required count, so a single look at the punches ends the bag step.
    // With the cup flag already set, the walls step is logged and left within the same 0.1 s,
    // giving four events.
    tutorial->addDamageCount = tutorial->hitAttack;
    RunSeconds(0.1);
    const auto steps = Steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(Shown(), "0001");
}

TEST_F(TutorialTest, TheThirteenthWallShowsThirteenOfTwelve) {
    BuildTutorial();
    // Walls are counted even though the first step is still showing, and the count is not capped
    // at the goal of 12.
    for (int i = 0; i < 13; ++i) tutorial->AddWall();
    EXPECT_EQ(tutorial->countWallText->text, "13/12");
}

TEST_F(TutorialTest, CompletingBeforeTheBagHidesEverythingLogsStepFiveAndSavesTheFlag) {
    BuildTutorial();
    tutorial->CompliteTutorial();
    EXPECT_EQ(Shown(), "0000");
    EXPECT_FALSE(tutorial->lineRenderer->gameObject().ActiveInHierarchy());
    // The log goes from step 1 straight to step 5; the steps between are not filled in.
    ASSERT_EQ(Steps().size(), 2u);
    EXPECT_EQ(Steps()[1], (std::pair<int64_t, std::string>{5, "Pet_bought"}));
    EXPECT_NE(ReadProgress().find("\"tutorial\": true"), std::string::npos) << ReadProgress();
    // The routine runs on: reaching the bag still shows the next caption, as the game always did,
    // but the punches are no longer counted, so it never gets further.
    GoTo(tutorial->firstTarget);
    EXPECT_EQ(Shown(), "0100");
    Gains(100);
    EXPECT_EQ(Shown(), "0100");
}

TEST_F(TutorialTest, APetFromTheShopsVideoBeforeTheBagCompletesItAndAGiftPetDoesNot) {
    BuildTutorial();
    ShopPet* shop = scene->FindFirstObjectOfType<ShopPet>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->levelPets.empty());
    // A pet granted outside the shop, as the daily gifts and the wheel do.
    PetManager::Instance()->AddPetInData(*shop->levelPets[0].pets[0]);
    // Adding the pet to the data alone neither sets the flag nor changes the caption.
    EXPECT_FALSE(NimboGame::savesData.tutorial);
    EXPECT_EQ(Shown(), "1000");

    // Raises the reward event directly with the shop's id, so no video has to play.
    NimboGame::RewardVideoEvent.Invoke(ShopPet::rewardId);
    EXPECT_TRUE(NimboGame::savesData.tutorial);
    EXPECT_EQ(Shown(), "0000");
    EXPECT_FALSE(tutorial->lineRenderer->gameObject().ActiveInHierarchy());
    EXPECT_EQ(Steps().back(), (std::pair<int64_t, std::string>{5, "Pet_bought"}));
    EXPECT_NE(ReadProgress().find("\"tutorial\": true"), std::string::npos);
}

TEST_F(TutorialTest, NothingShowsUntilAnalyticsHasStarted) {
    // Without an immediate answer the analytics start stays pending until Answer() is called
    // below. This has to precede the build, or the first step would be logged during it.
    analytics.list.immediateAnswer.reset();
    BuildTutorial();
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), "0000");
    EXPECT_TRUE(Steps().empty());
    analytics.list.Answer(AnalyticsDependencyStatus::Available);
    Tick(2);
    EXPECT_EQ(Shown(), "1000");
    EXPECT_EQ(Steps().size(), 1u);
}

TEST_F(TutorialTest, TheCaptionsSpeakTheSystemLanguage) {
    engine::SetSystemLanguageOverride("ru");
    BuildTutorial();
    const auto* text = tutorial->textTutorial[0]->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    // The expected wording comes from the content's string table, so rewording the caption does
    // not break the test.
    EXPECT_EQ(text->text, content.strings.Get("tutorial.step1", "ru"));
}

}  // namespace
