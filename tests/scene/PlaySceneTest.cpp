// The play scene as built from the content file: what it wires, and a punch, a finish and a gate played
// through it.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/platform/FileIo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "gameplay/BackMoveLevel.h"
#include "gameplay/CupFinish.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/PlayerAttack.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/PunchingBag.h"
#include "gameplay/UpdateAll.h"
#include "gameplay/Wall.h"
#include "presentation/AudioManager.h"
#include "presentation/ExampleCharacterController.h"
#include "presentation/MobileInputManager.h"
#include "scene/PlaySceneFixture.h"

namespace {

class PlaySceneTest : public PlaySceneFixture {
protected:
    std::vector<Wall*> Walls() const {
        // The pointers do not own the walls and follow the level's order, the same order as
        // wallHealth in the content. Call it again after a change of level instead of keeping an
        // old list.
        std::vector<Wall*> out;
        for (const auto& w : LevelSpawner::Instance()->GetLevel()->pointsEnemy) out.push_back(w.Get());
        return out;
    }
    // Puts the avatar just before a point on the run (2 units toward the start) and lets it settle.
    void StandBefore(glm::vec3 point) {
        // The run goes along +z, so taking from z puts the avatar on the start side: for a point
        // at z = 10 it stands at 8.2.
        motor->SetPosition(point - glm::vec3(0.0f, 0.0f, 1.8f));
        Tick(2);
    }
    // Clicks once and waits for the punch's impact.
    void PunchOnce() {
        // The hit lands some time after the click, so damage and health are worth reading only
        // after this wait.
        Click();
        RunSeconds(0.6);
    }
};

TEST_F(PlaySceneTest, EveryManagerAndReferenceIsInPlace) {
    Build();
    ASSERT_NE(NimboGame::Instance(), nullptr);
    EXPECT_EQ(NimboGame::Instance()->executionOrder, -100);
    for (bool present : {PlayerStatisticsUi::Instance() != nullptr, PlayerAttack::Instance() != nullptr,
                         LevelSpawner::Instance() != nullptr, ExitBlock::Instance() != nullptr,
                         CupFinish::Instance() != nullptr, UpdateAll::Instance() != nullptr,
                         AudioManager::Instance() != nullptr, MobileInputManager::Instance() != nullptr})
        EXPECT_TRUE(present);

    const engine::GameObject& player = motor->gameObject();
    EXPECT_EQ(player.tag, "Player");
    const auto* controller = player.GetComponent<ExampleCharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->MaxStableMoveSpeed, content.tuning.avatar.maxStableMoveSpeed);
    EXPECT_TRUE(controller->CameraFollowPoint && controller->animator && controller->MeshRoot);
    EXPECT_FLOAT_EQ(PlayerAttack::Instance()->comboDelay, content.tuning.attack.comboDelay);
    EXPECT_EQ(UpdateAll::Instance()->player.Get(), motor.Get());
    EXPECT_LT(glm::length(UpdateAll::Instance()->startPos - content.layout.startPosition), 0.01f);

    // The walls of level 1, in order, with their healths and looks.
    const std::vector<Wall*> walls = Walls();
    // ASSERT, not EXPECT: the loop below uses k to index the walls, the models and the content's
    // lists, and must not start if the counts differ.
    ASSERT_EQ(walls.size(), content.WallPositionCount());
    const auto& models = LevelSpawner::Instance()->GetLevel()->GetEnemyAll();
    ASSERT_EQ(models.size(), walls.size());
    for (size_t k = 0; k < walls.size(); ++k) {
        EXPECT_EQ(walls[k]->Health, content.levels[0].wallHealth[k]) << "wall " << k;
        // indexEnemy counts from 1 while k counts from 0, so the first wall carries 1.
        EXPECT_EQ(walls[k]->indexEnemy, static_cast<int>(k) + 1);
        EXPECT_TRUE(walls[k]->bar && walls[k]->healthText && walls[k]->effectHit && walls[k]->canvasBar);
        EXPECT_EQ(models[k]->GetComponentInChildren<engine::MeshRenderer>()->material.textureId,
                  content.levels[0].wallMaterials[k].texture);
    }

    // The counters of a new game, the closed gate and the finish reward.
    const PlayerStatisticsUi& stats = *PlayerStatisticsUi::Instance();
    // Other tests build on these values: one punch on the bag makes 51 of the 50, and a hit on a
    // wall takes 50.
    EXPECT_EQ(stats.damageText->text, "50");
    EXPECT_EQ(stats.cupText->text, "0");
    EXPECT_EQ(stats.damagePerSecText->text, "+1");
    EXPECT_EQ(stats.levelText->text, "0/100");
    const ExitBlock& gate = *ExitBlock::Instance();
    EXPECT_EQ(gate.levelOpen, content.levelOpen);
    // While the player is on level 1 the gate shows the first price; once it has been passed it
    // shows levelOpen[1].
    EXPECT_EQ(gate.levelText->text, std::to_string(content.levelOpen[0]));
    EXPECT_FALSE(gate.IsPassable());
    EXPECT_FALSE(gate.boxCollider->Enabled());
    EXPECT_EQ(CupFinish::Instance()->cupText->text, "+" + content.levels[0].cup.ToString());
    EXPECT_FALSE(scene->FindFirstObjectOfType<BackMoveLevel>()->GetComponent<engine::Collider>()->Enabled())
        << "no way back from level 1";
}

TEST_F(PlaySceneTest, APunchOnTheBagAddsOneAndSavesTheStatistics) {
    Build();
    StandBefore(scene->FindFirstObjectOfType<PunchingBag>()->transform().Position());
    PunchOnce();
    const PlayerStatisticsUi& stats = *PlayerStatisticsUi::Instance();
    // The value itself is already 50 + 1 here. Only the text on the screen waits for the floating
    // gain, so it is read later.
    EXPECT_EQ(stats.damage, AlphabeticNotation(51.0));
    RunSeconds(2.0);  // the floating gain has flown into the counter
    EXPECT_EQ(stats.damageText->text, "51");

    const std::string saved = NimboGame::savesData.saveDataStatisticsPlayer;
    // The positions of the four keys in the saved text show the order in which they were written.
    const size_t order[4] = {saved.find("\"damage\""), saved.find("\"currentCountLevel\""),
                             saved.find("\"currentLevelPlayer\""), saved.find("\"cupCount\"")};
    // Must come before the comparison of the order. A missing key gives npos, the largest size_t,
    // so without this check a lost "cupCount" would still count as standing last.
    for (size_t i = 0; i < 4; ++i) ASSERT_NE(order[i], std::string::npos) << saved;
    EXPECT_TRUE(order[0] < order[1] && order[1] < order[2] && order[2] < order[3]) << saved;
    // The text is written without any spaces.
    EXPECT_EQ(saved.find(' '), std::string::npos);
    EXPECT_NE(ReadProgress().find("51"), std::string::npos) << "the file is rewritten at once";
}

TEST_F(PlaySceneTest, AWallInFrontTakesTheFullDamageAndStopsTheRunUntilItFalls) {
    Build();
    Wall& first = *Walls().front();
    StandBefore(first.transform().Position());
    const float startZ = motor->TransientPosition().z;
    for (int i = 0; i < 30; ++i) {  // running into it: it blocks
        scene->input.BeginFrame();
        scene->input.SetAxis(engine::Axis::Vertical, 1.0f);
        scene->Tick(frame);
    }
    // The two limits together show that the avatar did run and was stopped. For a wall at z = 10
    // it starts at 8.2 and must end above that but below 9.5.
    EXPECT_LT(motor->TransientPosition().z, first.transform().Position().z - 0.5f);
    EXPECT_GT(motor->TransientPosition().z, startZ);

    const AlphabeticNotation before = first.Health;
    PunchOnce();
    // Both results are right, depending on the wall's health: one with 120 is left with 70, one
    // with 30 drops to zero and not below.
    EXPECT_TRUE(first.Health == AlphabeticNotation::zero || first.Health == before - AlphabeticNotation(50.0));
    while (!first.deathEnemy) PunchOnce();
    for (int i = 0; i < 60; ++i) {  // fallen: the run goes on past it
        scene->input.BeginFrame();
        scene->input.SetAxis(engine::Axis::Vertical, 1.0f);
        scene->Tick(frame);
    }
    // One unit beyond the wall's own position, which the avatar could not reach while the wall
    // stood.
    EXPECT_GT(motor->TransientPosition().z, first.transform().Position().z + 1.0f);
}

TEST_F(PlaySceneTest, TheFinishPaysTheLevelsCupsAndSendsTheAvatarBack) {
    Build();
    // Puts the avatar straight into the finish, 0.2 past its centre, so no wall has to be broken
    // first.
    motor->SetPosition(CupFinish::Instance()->transform().Position() + glm::vec3(0.0f, 0.0f, 0.2f));
    Tick(3);
    EXPECT_EQ(PlayerStatisticsUi::Instance()->cupCount, content.levels[0].cup);
    // Allows half a unit around the start, since the avatar may move a little in the frames after
    // it is sent back.
    EXPECT_LT(glm::length(motor->TransientPosition() - content.layout.startPosition), 0.5f);
    EXPECT_EQ(CupFinish::Instance()->finishCounter, 1);
}

TEST_F(PlaySceneTest, EnoughCupsOpenTheGateAndItLeadsToTheNextLevelsWalls) {
    Build();
    // A new game has no cups, so this gives exactly the gate's price: reaching it must be enough,
    // without going over.
    PlayerStatisticsUi::Instance()->SetCup(AlphabeticNotation(static_cast<double>(content.levelOpen[0])));
    const ExitBlock& gate = *ExitBlock::Instance();
    // No frame runs between SetCup and these checks, so the gate has to respond to the new count
    // at once.
    EXPECT_TRUE(gate.IsPassable());
    EXPECT_TRUE(gate.effectPortal->IsPlaying());
    EXPECT_FALSE(gate.levelText->transform().Parent()->gameObject().ActiveSelf()) << "the price panel hides";

    motor->SetPosition(gate.transform().Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    Tick(3);
    // currentLevel counts from 1 but content.levels from 0, so level 2 is compared with levels[1]
    // below.
    EXPECT_EQ(NimboGame::savesData.currentLevel, 2);
    EXPECT_EQ(NimboGame::savesData.openLevel, 1);
    // Fetched after passing the gate, so these are the walls of the level that is now current.
    const std::vector<Wall*> walls = Walls();
    for (size_t k = 0; k < walls.size(); ++k) EXPECT_EQ(walls[k]->Health, content.levels[1].wallHealth[k]);
    EXPECT_TRUE(scene->FindFirstObjectOfType<BackMoveLevel>()->GetComponent<engine::Collider>()->Enabled())
        << "level 2 can go back";
    EXPECT_EQ(gate.levelText->text, std::to_string(content.levelOpen[1]));
}

TEST_F(PlaySceneTest, TheFinishCannotBeReachedFromOutsideTheLaneEvenJumping) {
    Build();
    const glm::vec3 finish = CupFinish::Instance()->transform().Position();
    struct Approach {
        glm::vec3 from;
        float right, forward;  // keyboard axes; the camera looks along +z
    };
    // Each start is paired with the key that leads toward the finish: from x - 8 the avatar runs
    // right, from x + 8 left, and from z + 7 back toward the start.
    const Approach approaches[] = {
        {finish + glm::vec3(-8.0f, 0.0f, 1.0f), 1.0f, 0.0f},  // from the side
        {finish + glm::vec3(8.0f, 0.0f, 2.5f), -1.0f, 0.0f},  // from the other side, past the line
        {finish + glm::vec3(0.0f, 0.0f, 7.0f), 0.0f, -1.0f},  // from behind
    };
    for (const Approach& a : approaches) {
        motor->SetPosition(a.from);
        for (int i = 0; i < 240; ++i) {
            scene->input.BeginFrame();
            scene->input.SetAxis(engine::Axis::Horizontal, a.right);
            scene->input.SetAxis(engine::Axis::Vertical, a.forward);
            // Space is down for 10 frames and up for 10, which makes 12 separate presses in 240
            // frames. Letting go matters, as a key held all the time would be a single press.
            scene->input.SetKey(engine::Key::Space, i % 20 < 10);
            scene->Tick(frame);
        }
        // The counter is not reset between approaches, so it must still be 0 after the last one.
        EXPECT_EQ(CupFinish::Instance()->finishCounter, 0) << "from " << a.from.x << "," << a.from.z;
    }
}

TEST_F(PlaySceneTest, TheDoubleRewardOfferCanBeDeclinedForThePlainReward) {
    Build();
    CupFinish& finish = *CupFinish::Instance();
    // The first two finishes pay at once and the third makes the offer instead. With a reward of 5
    // the player has 10 cups after the loop, the offer reads +10, and declining it brings the
    // total to 15.
    for (int i = 0; i < 3; ++i) {
        motor->SetPosition(finish.transform().Position() + glm::vec3(0.0f, 0.0f, 0.2f));
        // Gives the finish time to fire and send the avatar back, so that the next SetPosition
        // enters it anew.
        Tick(3);
    }
    const AlphabeticNotation cup = content.levels[0].cup;
    EXPECT_EQ(PlayerStatisticsUi::Instance()->cupCount, cup * 2.0) << "the third finish pays nothing yet";
    ASSERT_GE(finish.containerX2Cup->alpha, 0.99f);
    EXPECT_EQ(finish.costX2Text->text, "+" + (cup * 2.0).ToStringNew());

    std::vector<engine::Button*> buttons;
    finish.containerX2Cup->gameObject().GetComponentsInChildren(buttons);
    engine::Button* decline = nullptr;
    // The offer's panel may hold several buttons, so the one that declines is picked by its
    // object's name.
    for (engine::Button* b : buttons)
        if (b->gameObject().name == "NoThanksButton") decline = b;
    ASSERT_NE(decline, nullptr);
    ASSERT_TRUE(decline->Click());
    EXPECT_EQ(PlayerStatisticsUi::Instance()->cupCount, cup * 3.0);
    // Alpha alone would only hide the panel. It must also stop blocking raycasts, or it would go
    // on catching clicks unseen.
    EXPECT_EQ(finish.containerX2Cup->alpha, 0.0f);
    EXPECT_FALSE(finish.containerX2Cup->blocksRaycasts);
}

}  // namespace
