/*
 * Walks the avatar through the level cycle: cups open the gate, the gate leads to the next level,
 * the return trigger leads back, and the finish line pays cups or offers a doubled reward. Most
 * steps go through EnterTrigger, whose contact causes a restart that rebuilds walls, labels and
 * gates from NimboGame::savesData. That record is shared by the fixture's objects and the tests,
 * so a returning player must be stored before Build. Analytics events are read back from the
 * recording services in the order they were sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/FileIo.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayFixture.h"

namespace {

using gameplay_test::frame;

class LevelFlowTest : public GameplayFixture {
protected:
    // A returning player on `level`, with `openLevel` gates opened before.
    static void StoreLevel(int level, int openLevel) {
        NimboGame::savesData.currentLevel = level;
        NimboGame::savesData.openLevel = openLevel;
        // Marks the player as having started before, so Build takes up the record saved below
        // instead of making a first start.
        engine::Platform::Current().Settings().SetInt("FirstGame", 1);
        NimboGame::SaveProgress();
    }
    // Reads the progress file itself, which tells a change that was stored from one that exists
    // only in savesData. A missing file is read as empty text.
    static SavesNB OnDisk() {
        return SavesNB::FromFileText(engine::ReadWholeFile(NimboGame::ProgressFilePath()).value_or("")).record;
    }
    std::vector<std::string> WallHealths() const {
        std::vector<std::string> healths;
        for (const auto& wall : walls) healths.push_back(wall->Health.ToString());
        return healths;
    }
    // The marker of what was already reported: 0 for nothing, 1 after the first level start, 2
    // after the first pass of the gate.
    int FirstGameEvent() { return Settings().GetInt(ExitBlock::firstGameEventKey, 0); }
    // The level events alone: a running tutorial reports its own steps.
    static Options WithoutTutorial() {
        Options options;
        options.tutorial = false;
        return options;
    }
};

TEST_F(LevelFlowTest, TheTenthCupOpensTheGateAndSpendingKeepsItOpen) {
    Build();
    stats->SetCup(AlphabeticNotation(9.0));
    EXPECT_EQ(gateText->text, "10");
    EXPECT_TRUE(gatePanel->ActiveSelf());
    EXPECT_FALSE(gate->boxCollider->Enabled());
    EXPECT_FALSE(portal->IsPlaying());
    EXPECT_EQ(NimboGame::savesData.openLevel, 0);
    EXPECT_FALSE(log.Contains("Open"));

    // SetCup adds to the balance: 9 + 1 = 10 just meets level 1's price, so the limit itself
    // already opens the gate.
    stats->SetCup(AlphabeticNotation(1.0));
    EXPECT_TRUE(gate->boxCollider->Enabled());
    EXPECT_TRUE(portal->IsPlaying());
    EXPECT_FALSE(gatePanel->ActiveSelf());
    EXPECT_TRUE(log.Contains("Open"));
    EXPECT_EQ(NimboGame::savesData.openLevel, 1);

    log.Clear();
    // Leaves 5 cups, below the price of 10, but openLevel is 1 and that keeps level 1's gate open.
    stats->SetCup(AlphabeticNotation(-5.0));
    EXPECT_TRUE(gate->boxCollider->Enabled());
    EXPECT_TRUE(gate->IsPassable());
    EXPECT_FALSE(log.Contains("Open"));  // opened before: no cups needed, nothing to announce
}

TEST_F(LevelFlowTest, TheFirstPassOfTheGateReportsTheNextStartThenThisFinishOnce) {
    Build(WithoutTutorial());
    Tick();  // the first start is reported once analytics is up
    ASSERT_EQ(ListEventNames(), (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(LevelNumber(0), 1);
    EXPECT_EQ(FirstGameEvent(), 1);

    stats->SetCup(AlphabeticNotation(10.0));
    EnterTrigger(gameplay_test::gatePosition);

    // The start of level 2 goes out before the finish of level 1, hence the level numbers 2 and
    // then 1.
    EXPECT_EQ(ListEventNames(), (std::vector<std::string>{"level_start", "level_start", "level_finish"}));
    EXPECT_EQ(LevelNumber(1), 2);
    EXPECT_EQ(LevelNumber(2), 1);
    // Each event goes to the list service and then to the dictionary service before the next one
    // is sent, so three events make six entries.
    EXPECT_EQ(analytics.journal,
              (std::vector<std::string>{"list:level_start", "dictionary:level_start", "list:level_start",
                                        "dictionary:level_start", "list:level_finish", "dictionary:level_finish"}));
    EXPECT_EQ(FirstGameEvent(), 2);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 2);
    // The pass must reach the file as well as memory.
    EXPECT_EQ(OnDisk().currentLevel, 2);
    EXPECT_EQ(OnDisk().savePetJson, "[]");
    EXPECT_EQ(WallHealths(), (std::vector<std::string>{"1K", "2K"}));
    EXPECT_EQ(player->transform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(gateText->text, "20");  // level 2's gate, closed with 10 cups

    // Back to level 1 and through its gate again: already reported, nothing is sent.
    EnterTrigger(gameplay_test::returnPosition);
    // Stops the test if the return failed. The avatar would then still be on level 2, which is
    // also what the check after the next gate wants, and the failure would go unnoticed.
    ASSERT_EQ(NimboGame::savesData.currentLevel, 1);
    EnterTrigger(gameplay_test::gatePosition);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 2);
    EXPECT_EQ(analytics.list.events.size(), 3u);
    EXPECT_EQ(FirstGameEvent(), 2);
}

TEST_F(LevelFlowTest, TheFirstStartIsReportedOnlyOnceAnalyticsIsUp) {
    // Must come before Build, because the services are started there and would get their answer at
    // once.
    analytics.list.immediateAnswer.reset();  // the service answers late
    Build(WithoutTutorial());
    Tick(10);
    // Ten frames without an answer send nothing and leave the marker at 0. Setting it early would
    // lose the event for good.
    EXPECT_TRUE(analytics.list.events.empty());
    EXPECT_EQ(FirstGameEvent(), 0);
    analytics.list.Answer(AnalyticsDependencyStatus::Available);
    Tick(2);
    EXPECT_EQ(ListEventNames(), (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(FirstGameEvent(), 1);
}

TEST_F(LevelFlowTest, TheLastLevelsGateNeverLetsTheAvatarThrough) {
    // Level 3 is the last of three, and 1000 cups far exceed its price of 30, so it is not a lack
    // of cups that keeps this gate shut.
    StoreLevel(3, 2);
    Build();
    stats->SetCup(AlphabeticNotation(1000.0));
    EXPECT_FALSE(gate->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(gate->IsPassable());
    // Nor does it look open: no portal, no "cups needed" panel.
    EXPECT_FALSE(portal->IsPlaying());
    EXPECT_FALSE(gatePanel->ActiveSelf());

    EnterTrigger(gameplay_test::gatePosition);
    // Calls the handler directly, past the disabled collider, so the handler has to refuse the
    // contact by itself.
    gate->OnTriggerEnter(*player->GetComponent<engine::Collider>());  // even a stray contact
    EXPECT_EQ(NimboGame::savesData.currentLevel, 3);
}

TEST_F(LevelFlowTest, AGateWhosePassageIsAnotherColliderWorksAgainAfterComingBackFromTheLastLevel) {
    // All three gates count as opened, so level 2's gate needs no cups when the avatar comes back
    // with none.
    StoreLevel(3, 3);
    Build(Options{.gate = false});
    engine::Ref<engine::BoxCollider> trigger;
    engine::Ref<engine::BoxCollider> passage;
    scene->Load([&](engine::Scene& s) {
        trigger = &gameplay_test::AddBox(s, "Gate", gameplay_test::gatePosition, {10, 4, 2}, true);
        // The collider that ExitBlock is given sits on a child, while the contact arrives at the
        // trigger on its own object. The last level switches the trigger off, so both must be on
        // again on level 2 or the avatar could not pass.
        passage = &s.CreateObject("Passage", &trigger->transform()).AddComponent<engine::BoxCollider>();
        auto& exit = trigger->gameObject().AddComponent<ExitBlock>();
        exit.levelOpen = {10, 20, 30};
        exit.boxCollider = passage.Get();
        gate = &exit;
    });
    Tick();
    stats->SetCup(AlphabeticNotation::zero);
    EXPECT_FALSE(trigger->Enabled());

    EnterTrigger(gameplay_test::returnPosition);
    ASSERT_EQ(NimboGame::savesData.currentLevel, 2);
    EXPECT_TRUE(trigger->Enabled());
    EXPECT_TRUE(passage->Enabled());
    EnterTrigger(gameplay_test::gatePosition);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 3);
}

TEST_F(LevelFlowTest, TheReturnTriggerIsOffOnLevelOneAndLeadsBackOnLaterLevels) {
    Build();
    EXPECT_FALSE(back->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(backEffect->ActiveSelf());
    EnterTrigger(gameplay_test::returnPosition);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);

    // The second Build replaces the scene, and the record has to be stored before it to be picked
    // up.
    StoreLevel(2, 1);
    Build();
    EXPECT_TRUE(back->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(backEffect->ActiveSelf());
    EnterTrigger(gameplay_test::returnPosition);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);
    EXPECT_EQ(OnDisk().currentLevel, 1);  // stored by the restart's statistics reload
    EXPECT_EQ(WallHealths(), (std::vector<std::string>{"100", "200"}));
    EXPECT_FALSE(back->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(LevelFlowTest, TheReturnLabelFacesTheCamera) {
    Build();
    engine::Ref<engine::Camera> camera;
    scene->Load([&](engine::Scene& s) {
        engine::GameObject& eye = s.CreateObject("Camera");
        eye.transform().localPosition = {0, 5, -10};
        eye.transform().LookAt({0, 0, 10});
        camera = &eye.AddComponent<engine::Camera>();
    });
    updateAll->RestartLevel();  // the label's camera is taken at each (re)start
    Tick();
    // The label takes the camera's own direction and up vector, so it lies parallel to the view
    // rather than aiming at the camera's position.
    const glm::quat want = engine::LookRotation(camera->transform().Forward(), camera->transform().Up());
    const glm::quat got = back->canvas->transform().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(want, got)), 1.0f, 1e-5f);
}

TEST_F(LevelFlowTest, EveryThirdFinishOffersDoubleCupsThatPayOnlyForItsOwnVideo) {
    Build();
    EXPECT_EQ(finishText->text, "+5");
    RunSeconds(0.3);
    EXPECT_GT(x2Button->transform().localScale.x, 1.0f);  // the offer button pulses

    // The first two finishes pay level 1's 5 cups each. The third pays nothing by itself and
    // offers 2 × 5 = 10 instead.
    EnterTrigger(gameplay_test::finishPosition);
    EnterTrigger(gameplay_test::finishPosition);
    EXPECT_EQ(stats->GetCup().ToString(), "10");
    EXPECT_EQ(x2Window->alpha, 0.0f);

    EnterTrigger(gameplay_test::finishPosition);
    EXPECT_EQ(finish->finishCounter, 3);
    EXPECT_EQ(stats->GetCup().ToString(), "10");  // nothing paid yet
    EXPECT_EQ(x2Window->alpha, 1.0f);
    EXPECT_TRUE(x2Window->blocksRaycasts);
    EXPECT_EQ(x2CostText->text, "+10");
    EXPECT_TRUE(tutorial->cupGrab);
    EXPECT_EQ(player->transform().Position(), glm::vec3(0.0f));

    // All rewarded videos share one event and differ by id; an id that is not the finish line's
    // must neither pay nor close the window.
    NimboGame::RewardVideoEvent.Invoke(4000);  // someone else's video
    EXPECT_EQ(stats->GetCup().ToString(), "10");
    EXPECT_EQ(x2Window->alpha, 1.0f);

    // A nonzero value makes the reset by the click visible, and the cleared list then holds just
    // the events of this video.
    NimboGame::timerShowAd = 42.0f;
    analytics.list.events.clear();
    EXPECT_TRUE(x2Button->Click());
    EXPECT_EQ(NimboGame::timerShowAd, 0.0f);
    ASSERT_EQ(ListEventNames(), (std::vector<std::string>{"video_ads_started"}));
    EXPECT_EQ(analytics.list.events[0].parameters,
              (std::vector<AnalyticsListParameter>{{"ad_type", std::string("ads_offer_cup")},
                                                   {"placement", std::string("rewarded")}}));

    // Pays the 10 offered on top of the 10 earned and closes the window, including its hold on
    // input.
    NimboGame::RewardVideoEvent.Invoke(CupFinish::rewardId);
    EXPECT_EQ(stats->GetCup().ToString(), "20");
    EXPECT_EQ(x2Window->alpha, 0.0f);
    EXPECT_FALSE(x2Window->blocksRaycasts);
    ASSERT_EQ(ListEventNames(), (std::vector<std::string>{"video_ads_started", "video_ads_finish"}));
    EXPECT_EQ(analytics.list.events[1].parameters.at(2), (AnalyticsListParameter{"result", std::string("watched")}));

    // The 4th finish pays as usual again.
    EnterTrigger(gameplay_test::finishPosition);
    EXPECT_EQ(stats->GetCup().ToString(), "25");
}

TEST_F(LevelFlowTest, TheDoubledRewardPaysWhatTheWindowOfferedWhateverLevelIsCurrentByThen) {
    Build();
    for (int i = 0; i < 3; ++i) EnterTrigger(gameplay_test::finishPosition);
    ASSERT_EQ(x2CostText->text, "+10");
    // The level changes while the window is up (level 2's cups are 10, doubled 20).
    NimboGame::savesData.currentLevel = 2;
    spawner->currentLevel = 2;
    NimboGame::RewardVideoEvent.Invoke(CupFinish::rewardId);
    EXPECT_EQ(stats->GetCup().ToString(), "20");  // 10 before + the 10 offered
}

TEST_F(LevelFlowTest, ADisabledFinishLineHearsNoReward) {
    Build();
    // Opens the offer directly, without three finishes, at 2 × 5 = 10 cups.
    finish->ShowDoubleRewardWindow();
    finish->SetEnabled(false);
    NimboGame::RewardVideoEvent.Invoke(CupFinish::rewardId);
    EXPECT_EQ(stats->GetCup().ToString(), "0");
    // The same reward pays once the component is enabled again: the offer outlives the pause, and
    // listening resumes with it.
    finish->SetEnabled(true);
    NimboGame::RewardVideoEvent.Invoke(CupFinish::rewardId);
    EXPECT_EQ(stats->GetCup().ToString(), "10");
}

TEST_F(LevelFlowTest, ARestartRebuildsEveryWallForTheLevelInTheRecord) {
    Build();
    // One wall is left damaged at 70 of 100 and the other is killed by 500 against 200, so the
    // restart has to repair both states.
    walls[0]->TakeDamage(AlphabeticNotation(30.0));
    walls[1]->TakeDamage(AlphabeticNotation(500.0));
    const std::vector<engine::Ref<engine::GameObject>> oldModels = level->GetEnemyAll();
    ASSERT_EQ(oldModels.size(), 2u);

    updateAll->RestartLevel();  // same level: same healths, everything stands
    Tick();
    EXPECT_EQ(WallHealths(), (std::vector<std::string>{"100", "200"}));
    // A Ref turns false when its object is gone, so this shows the old models were destroyed and
    // not left beside the new ones.
    for (const auto& model : oldModels) EXPECT_FALSE(model);
    ASSERT_EQ(level->GetEnemyAll().size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const Wall& wall = *walls[k];
        EXPECT_FALSE(wall.deathEnemy);
        // indexEnemy counts from 1, while the walls and their materials are indexed from 0.
        EXPECT_EQ(wall.indexEnemy, k + 1);
        EXPECT_TRUE(wall.colliderBox->Enabled());
        const engine::GameObject& model = *level->GetEnemyAll()[k];
        EXPECT_EQ(model.transform().Parent(), &wall.transform());
        EXPECT_EQ(model.GetComponent<engine::MeshRenderer>()->material.textureId,
                  gameplay_test::WallMaterial(1, k).textureId);
    }

    // Only the record changes here, not the spawner's own level, so the restart must take the
    // level from the record and pass it on to walls, models, finish label and cups.
    NimboGame::savesData.currentLevel = 2;
    updateAll->RestartLevel();
    EXPECT_EQ(WallHealths(), (std::vector<std::string>{"1K", "2K"}));
    EXPECT_EQ(walls[1]->maxHealth.ToString(), "2K");
    EXPECT_EQ(level->GetEnemyAll()[1]->GetComponent<engine::MeshRenderer>()->material.textureId,
              gameplay_test::WallMaterial(2, 1).textureId);
    EXPECT_EQ(finishText->text, "+10");
    EXPECT_EQ(spawner->GetLevelWallData()->cup.ToString(), "10");
}

TEST_F(LevelFlowTest, AStoredLevelBeyondTheLevelsFallsBackToTheLastOne) {
    StoreLevel(9, 2);
    Build();
    // 9 is brought down to 3 in the spawner and in the record alike, so later steps don't start
    // from a level that has no data.
    EXPECT_EQ(spawner->currentLevel, 3);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 3);
    EXPECT_EQ(WallHealths(), (std::vector<std::string>{"10K", "20K"}));
}

}  // namespace
