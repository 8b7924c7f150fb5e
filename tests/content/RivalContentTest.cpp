// The rivals' content: the section's rules, and the shipped level where every rival's targets are
// reachable and each level has its own number of rivals out.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ai/AiAgent.h"
#include "ai/AiMoveState.h"
#include "content/BrokenContent.h"
#include "engine/physics/NavAgent.h"
#include "engine/platform/FileIo.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/UpdateAll.h"
#include "scene/PlaySceneFixture.h"
#include "scene/components/RivalRoster.h"

namespace {

using Json = nlohmann::ordered_json;

using BrokenRivals = BrokenContent;

// Runs once per row of the table below, so a new rule for the section needs only a new row, not a
// new test body.
class RivalContentBroken : public ::testing::TestWithParam<BrokenRivals> {};

TEST_P(RivalContentBroken, IsRefusedWithOneMessageNamingPathAndRule) { ExpectRefused(GetParam()); }

// The edits address shipped entries by index, so the content file must list at least five agents.
// Erasing index 9 leaves 9 of the 10 perLevel entries, which gives the counts in that message. The
// upper limit 8 follows, by its own wording, the number of agents listed, so it has to change here
// when agents are added or removed.
const BrokenRivals kBrokenRivals[] = {
    {"an unknown state", [](Json& d) { d["rivals"]["agents"][1]["initialState"] = "Dance"; },
     "/rivals/agents/1/initialState: \"Dance\" is not a state, needs Idle, MoveInPoint, IdleAttack, MoveExit or "
     "Training"},
    {"a stop too far for the exit", [](Json& d) { d["rivals"]["agents"][0]["stoppingDistance"] = 1.2; },
     "/rivals/agents/0/stoppingDistance: 1.2 is out of range, needs 0 to 0.9 (world units)"},
    {"a rival that cannot walk", [](Json& d) { d["rivals"]["agents"][2]["speed"] = 0; },
     "/rivals/agents/2/speed: 0 is out of range, needs 0.5 to 30 (world units per second)"},
    {"more rivals out than listed", [](Json& d) { d["rivals"]["perLevel"][3] = 99; },
     "/rivals/perLevel/3: 99 is out of range, needs 0 to 8 (rivals (at most the agents listed))"},
    {"a level without its count", [](Json& d) { d["rivals"]["perLevel"].erase(9); },
     "/rivals/perLevel: 9 entries, needs 10 (one per level)"},
    {"a nameless rival", [](Json& d) { d["rivals"]["agents"][4]["name"] = ""; },
     "/rivals/agents/4/name: needs 1 to 24 bytes"},
    {"an unknown key", [](Json& d) { d["rivals"]["agents"][0]["weapon"] = 1; },
     "/rivals/agents/0/weapon: unknown key"},
};

INSTANTIATE_TEST_SUITE_P(Table, RivalContentBroken, ::testing::ValuesIn(kBrokenRivals),
                         [](const ::testing::TestParamInfo<BrokenRivals>& info) {
                             // gtest takes only letters, digits and underscores in a parameter
                             // name and needs each name to be unique: "an unknown key" becomes
                             // an_unknown_key, and two rows must not reduce to the same text.
                             std::string name;
                             // isalnum is undefined for a negative char, hence the cast.
                             for (const char* c = info.param.why; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

class RivalSceneTest : public PlaySceneFixture {
protected:
    // Needs Build to have run, since the scene pointer is empty before it. Passing false counts
    // the rivals that are out, passing true adds the inactive ones.
    std::vector<AiAgent*> Rivals(bool includeInactive) const {
        std::vector<AiAgent*> out;
        scene->FindObjectsOfType(out, includeInactive);
        return out;
    }
};

TEST_F(RivalSceneTest, EveryRouteBuiltOnTheShippedLevelLiesOnTheFloorWithinReach) {
    Build();
    Tick();
    const auto& models = LevelSpawner::Instance()->GetLevel()->GetEnemyAll();
    // Ties the level's models to the content, so the route length checked below is in effect
    // checked against the content too.
    ASSERT_EQ(models.size(), content.WallPositionCount());
    const std::vector<AiAgent*> rivals = Rivals(false);
    ASSERT_FALSE(rivals.empty());
    for (AiAgent* a : rivals) {
        ASSERT_TRUE(a->IsRunning());
        // The cast is unchecked: it relies on the object registered under MoveInPoint being an
        // AiMoveState.
        auto* move = static_cast<AiMoveState*>(a->stateMachine->GetState(AiStateId::MoveInPoint));
        ASSERT_TRUE(move->BuildRoute());
        ASSERT_EQ(move->PosWall.size(), models.size());
        for (const glm::vec3& p : move->PosWall) {
            // The floor is at 0: a point more than the arrival distance above or below it holds a rival forever.
            EXPECT_LT(std::abs(p.y), AiMoveState::arrivalDistance - a->navMeshAgent->stoppingDistance) << a->gameObject().name;
            // The lane is centred on x = 0, so half its width is the limit on either side: a track
            // 10 wide allows x between -5 and 5.
            EXPECT_LT(std::abs(p.x), content.layout.track.size.x * 0.5f) << "inside the lane";
        }
    }
    const glm::vec3 exit = ExitBlock::Instance()->exitAiPos->transform().Position();
    EXPECT_LT(std::abs(exit.y), 0.5f);
    const engine::Bounds mat = rivals[0]->colliderTraining->WorldBounds();
    // No point inside the box is higher than its top, so one comparison covers them all.
    EXPECT_LT(mat.Max().y, 0.5f) << "every training point is within reach of the floor";
}

TEST_F(RivalSceneTest, EachLevelHasItsOwnNumberOfRivalsOut) {
    Build();
    // Every listed agent exists in the scene from the start; the level decides only how many are
    // active.
    ASSERT_EQ(Rivals(true).size(), content.rivals.agents.size());
    // Going 1, 4, 2 makes the count depend on the current level and not on how many restarts have
    // run.
    for (int level : {1, 4, 2}) {
        // Must be set before the restart, which picks the rivals for it. Levels count from 1 and
        // perLevel from 0, so level 4 reads perLevel[3].
        NimboGame::savesData.currentLevel = level;
        UpdateAll::Instance()->RestartLevel();
        Tick();
        EXPECT_EQ(Rivals(false).size(), static_cast<size_t>(content.rivals.perLevel[static_cast<size_t>(level - 1)]))
            << "level " << level;
    }
}

}  // namespace
