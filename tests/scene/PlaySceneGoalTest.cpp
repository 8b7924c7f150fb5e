// The goal line after the tutorial: which goal the play scene shows as the player's state changes, that
// the caption and the line (or the arrow at Pets) show with it, and that a window hides it.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/Wall.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "scene/PlaySceneFixture.h"
#include "scene/components/GoalGuide.h"

namespace {

class PlaySceneGoalTest : public PlaySceneFixture {
protected:
    // Looks the guide up anew on each call and dereferences it unchecked, so Build must have run
    // first.
    GoalGuide& Guide() { return *scene->FindFirstObjectOfType<GoalGuide>(); }
    bool CaptionShown() { return Guide().panel->ActiveInHierarchy(); }
    bool LineShown() { return Guide().line->gameObject().ActiveInHierarchy(); }
    // Deals each wall one more than its current health directly, so no walking or punching is
    // needed, then runs two frames before the caller reads the new goal.
    void BreakAllWalls() {
        for (const auto& wall : LevelSpawner::Instance()->GetLevel()->pointsEnemy)
            wall->TakeDamage(wall->Health + AlphabeticNotation(1.0));
        Tick(2);
    }
};

TEST_F(PlaySceneGoalTest, DuringTheTutorialNothingShowsThenEachStateHasItsGoal) {
    Build();
    RunSeconds(0.5);
    EXPECT_FALSE(CaptionShown()) << "the tutorial's own captions lead the first run";
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::None);

    // Setting the flag ends the tutorial without playing it. From here the states pile up on one
    // scene: broken walls stay broken and cups stay earned, so the order of the steps matters.
    NimboGame::savesData.tutorial = true;
    // Far too weak for the walls: train first.
    PlayerStatisticsUi::Instance()->damage = AlphabeticNotation(0.01);
    Tick(2);
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::Train);
    // Strong enough: break them.
    PlayerStatisticsUi::Instance()->damage = AlphabeticNotation(1e9);
    Tick(2);
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::Walls);
    EXPECT_TRUE(CaptionShown());
    EXPECT_TRUE(LineShown());
    EXPECT_EQ(Guide().caption->text, content.strings.Get("goal.walls", "en"));

    BreakAllWalls();
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::Cups);
    EXPECT_TRUE(LineShown());

    // Exactly the first gate's price, the boundary case: having just enough cups must already
    // switch the goal from Cups to Gate.
    PlayerStatisticsUi::Instance()->SetCup(AlphabeticNotation(static_cast<double>(content.levelOpen[0])));
    Tick(2);
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::Gate);
    EXPECT_EQ(Guide().caption->text, content.strings.Get("goal.gate", "en"));
    // Point 1 is the line's far end. Only x and z are compared, so the height at which the line is
    // drawn doesn't matter.
    const glm::vec3 end = Guide().line->positions.at(1);
    EXPECT_LT(glm::length(glm::vec2(end.x, end.z) - glm::vec2(content.layout.gate.position.x,
                                                              content.layout.gate.position.z)),
              0.01f)
        << "the line leads to the gate";

    // A pet owned and none equipped comes first, with the arrow at the Pets button and no line.
    PetManager& pets = *PetManager::Instance();
    // Adds the pet without equipping it; the assertion below confirms that nothing is selected.
    // The gate is still affordable, so this also checks that EquipPet outranks Gate.
    pets.AddPetInData(*scene->FindFirstObjectOfType<SaveLoadPetManager>()->dataButtonInfo.at(0));
    Tick(2);
    ASSERT_TRUE(pets.selectButton.empty());
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::EquipPet);
    EXPECT_TRUE(Guide().petsPointer->ActiveInHierarchy());
    EXPECT_FALSE(LineShown());
    pets.EquipTopPet();
    Tick(2);
    EXPECT_EQ(Guide().Current(), GoalGuide::Goal::Gate);
    EXPECT_FALSE(Guide().petsPointer->ActiveInHierarchy());
    // An exact zero over the whole run, including the opening half second when the goal was None:
    // tutorial time must not count as goalless.
    EXPECT_EQ(Guide().SecondsWithoutGoal(), 0.0);
}

TEST_F(PlaySceneGoalTest, AnOpenWindowHidesTheGoalAndThatTimeIsNotCountedAsGoalless) {
    Build();
    NimboGame::savesData.tutorial = true;
    Tick(2);
    ASSERT_TRUE(CaptionShown());
    engine::GameObject* button = scene->Find("PetsButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Click();
    // Sixty frames with the window open; if they were counted, the total below would be near 1.0
    // instead of exactly 0.
    RunSeconds(1.0);
    ASSERT_TRUE(engine::ModalWindow::AnyOpen(*scene));
    EXPECT_FALSE(CaptionShown());
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(Guide().SecondsWithoutGoal(), 0.0);
    engine::ModalWindow::CloseTop(*scene);
    Tick(2);
    EXPECT_TRUE(CaptionShown());
}

TEST_F(PlaySceneGoalTest, AMissingCaptionCountsAsSecondsWithoutAGoal) {
    Build();
    NimboGame::savesData.tutorial = true;
    // Blanks the guide's own caption texts after the build, so whichever goal it picks has no
    // words to show.
    for (auto& caption : Guide().captions) caption.clear();
    RunSeconds(1.0);
    // One second is 60 frames, and the 0.9 threshold leaves a few frames of slack for the guide to
    // start counting.
    EXPECT_GT(Guide().SecondsWithoutGoal(), 0.9);
}

}  // namespace
