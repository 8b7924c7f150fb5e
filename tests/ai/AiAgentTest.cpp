// A rival on a small level: its route, arrivals, timers, the shares of its choices, the exit and the
// training mat, and what it does without walls or without its nav agent.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "ai/AiMoveInExit.h"
#include "ai/RivalFixture.h"

namespace ai_test {
namespace {

class AiAgentTest : public RivalFixture {};

// Walls 7 apart in z keep neighbouring route points at least 2 apart even with opposite offsets
// (10 + 2 = 12 and 17 - 3 = 14). That is more than the arrival distance of 1.7, so standing at one
// point never counts as reaching the next.
const std::vector<glm::vec3> threeWalls = {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 17.0f}, {3.0f, 0.0f, 24.0f}};

TEST_F(AiAgentTest, StartUpRecordsTheWorldPositionAndMovesTheRivalToTheSceneRoot) {
    BuildLevel(threeWalls);
    // The fixture's parent object is shifted by 1 in z, so the rival's local z is -7 while its
    // world z is -6. A start position taken from the local transform would fail the comparison
    // below.
    AiAgent& a = AddRival({{4.0f, 0.0f, -6.0f}, AiStateId::Idle});
    Tick();
    EXPECT_EQ(a.transform().Parent(), nullptr);
    EXPECT_LT(glm::distance(a.startPos, glm::vec3(4.0f, 0.0f, -6.0f)), 1e-5f);
    EXPECT_LT(glm::distance(a.Position(), a.startPos), 1e-5f);
    EXPECT_EQ(a.currentState, AiStateId::Idle);
}

TEST_F(AiAgentTest, TheRouteHasOnePointPerWallInWallOrderTwoAsideFourBelowAndAWholeZOffset) {
    BuildLevel(threeWalls);
    std::vector<AiAgent*> rivals;
    // Forty rivals with three walls each give 120 offsets. If the six values are equally likely,
    // the chance that one is missing is about 2 in a billion.
    for (int i = 0; i < 40; ++i) rivals.push_back(&AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint}));
    Tick();
    std::set<int> offsets;
    const auto& models = level->GetEnemyAll();
    ASSERT_EQ(models.size(), 3u);
    for (AiAgent* a : rivals) {
        const std::vector<glm::vec3>& route = Move(*a).PosWall;
        ASSERT_EQ(route.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 p = models[k]->transform().Position();
            EXPECT_FLOAT_EQ(route[k].x, p.x - 2.0f);
            EXPECT_FLOAT_EQ(route[k].y, p.y - 4.0f);
            const float dz = route[k].z - p.z;
            EXPECT_EQ(dz, std::round(dz));
            EXPECT_GE(dz, -3.0f);
            EXPECT_LE(dz, 2.0f);
            offsets.insert(static_cast<int>(dz));
        }
        EXPECT_EQ(Move(*a).currentPos, route[0]);
    }
    EXPECT_EQ(offsets, (std::set<int>{-3, -2, -1, 0, 1, 2})) << "each end of the range comes out";
}

TEST_F(AiAgentTest, TheRouteIsTakenAtStartUpSoAWallBrokenBeforeTheFirstWalkLeavesItOnTheFloor) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::Idle});
    Tick();
    // A zero scale on the wall point pulls its child model down from y = 4 to y = 0. A route built
    // from now on would lie at 0 - 4 = -4, so the 0 expected below proves that it was built
    // earlier.
    level->pointsEnemy[0]->transform().localScale = glm::vec3(0.0f);  // fallen: its model's origin is at the floor
    // 150 frames are 2.5 s: longer than the longest idle of 2 s, but too short to arrive. Even
    // after an idle of 1 s the rival covers 9 units at speed 6, and the nearest possible route
    // point is 12 away.
    Tick(150);
    ASSERT_EQ(a.currentState, AiStateId::MoveInPoint);
    EXPECT_FLOAT_EQ(Move(a).currentPos.y, 0.0f);
}

TEST_F(AiAgentTest, AfterTheLastWallTheRivalLogsFinishAndStartsAgainAtTheFirst) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint});
    Tick();
    const std::vector<glm::vec3> route = Move(a).PosWall;
    // Six arrivals are two full rounds: k runs 0, 1, 2, 0, 1, 2 and indexPos after each arrival 1,
    // 2, 0, 1, 2, 0.
    for (int arrival = 0; arrival < 6; ++arrival) {
        const size_t k = static_cast<size_t>(arrival % 3);
        ASSERT_EQ(a.stateMachine->currentState, AiStateId::MoveInPoint);
        EXPECT_EQ(Move(a).currentPos, route[k]) << "arrival " << arrival;
        EXPECT_EQ(a.navMeshAgent->Destination(), route[k]);
        const size_t finishes = log.Count("FinishAiPos");
        PutAt(a, route[k]);
        Tick();
        if (k == 2) {
            EXPECT_EQ(log.Count("FinishAiPos"), finishes + 1);
            EXPECT_EQ(a.currentState, AiStateId::IdleAttack);
            EXPECT_EQ(Move(a).indexPos, 0);
        } else {
            EXPECT_EQ(log.Count("FinishAiPos"), finishes);
            // After a wall that is not the last the next state is drawn at random, so both
            // outcomes are accepted here.
            EXPECT_TRUE(a.currentState == AiStateId::IdleAttack || a.currentState == AiStateId::Training);
            EXPECT_EQ(Move(a).indexPos, static_cast<int>(k) + 1);
        }
        // Cuts the punching or training short; entering the walk again takes up the point at
        // indexPos, which the next pass checks.
        a.ChangeState(AiStateId::MoveInPoint);
    }
    EXPECT_EQ(Move(a).PosWall, route) << "the route is built once and kept";
}

TEST_F(AiAgentTest, WithOneWallEveryArrivalIsTheLastAndLeadsToPunching) {
    BuildLevel({{0.0f, 0.0f, 10.0f}});
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint});
    Tick();
    // Thirty arrivals tell a fixed outcome from a drawn one: with the 79 % share that punching has
    // after other walls, thirty in a row would come out less than once in a thousand runs.
    for (int arrival = 1; arrival <= 30; ++arrival) {
        PutAt(a, Move(a).currentPos);
        Tick();
        ASSERT_EQ(a.currentState, AiStateId::IdleAttack) << "arrival " << arrival;
        ASSERT_EQ(log.Count("FinishAiPos"), static_cast<size_t>(arrival));
        a.ChangeState(AiStateId::MoveInPoint);
    }
}

TEST_F(AiAgentTest, ArrivalAtAWallPointMeansWithin1Point7In3DHeightIncluded) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint});
    Tick();
    struct Case {
        glm::vec3 offset;
        bool arrives;
    };
    // The pairs 1.69 and 1.71 bracket the limit from both sides, so a small change of the distance
    // shows up as a failure.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},      {{0.0f, 1.69f, 0.0f}, true},   {{0.0f, 1.71f, 0.0f}, false},
        {{0.0f, -1.71f, 0.0f}, false},   {{1.69f, 0.0f, 0.0f}, true},   {{0.0f, 0.0f, -1.71f}, false},
        {{1.2f, 1.2f, 0.0f}, true},      // 1.697 across, with height
        {{1.0f, 1.0f, 1.0f}, false},     // 1.732: close on every axis, too far in 3D
    };
    for (const Case& c : cases) {
        // An arriving case advances indexPos to 1. It is set back before the state is entered, so
        // that each case aims at the first point again.
        Move(a).indexPos = 0;
        a.ChangeState(AiStateId::MoveInPoint);
        PutAt(a, Move(a).PosWall[0] + c.offset);
        Tick();
        EXPECT_EQ(a.currentState != AiStateId::MoveInPoint, c.arrives)
            << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
}

class AiTimerTest : public RivalFixture {
protected:
    // How long each of many visits to a state lasts, in seconds of whole frames; and the whole seconds seen.
    std::set<int> Durations(AiAgent& a, AiStateId state, int visits, int cap, std::vector<float>& seconds) {
        std::set<int> wholes;
        for (int i = 0; i < visits; ++i) {
            a.ChangeState(state);
            // A visit that never ends is returned as cap + 1 frames. With a cap of 400 that is 6.7
            // s, which rounds to 7 and falls outside the expected set, so a stuck timer fails the
            // test instead of hanging it.
            const float s = static_cast<float>(FramesInState(a, cap)) * frame;
            seconds.push_back(s);
            wholes.insert(static_cast<int>(std::lround(s)));
        }
        return wholes;
    }
};

TEST_F(AiTimerTest, IdleLasts1Or2SecondsAndPunchingAWholeNumberOf2To9SecondsEachToWithinAFrame) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival();
    Tick();
    a.navMeshAgent->isStopped = true;
    std::vector<float> idle, attack;
    // Both caps lie above the longest stay: 400 frames are 6.7 s against 2 s of idling, and 700
    // frames are 11.7 s against 9 s of punching.
    const std::set<int> idleSeen = Durations(a, AiStateId::Idle, 60, 400, idle);
    const std::set<int> attackSeen = Durations(a, AiStateId::IdleAttack, 200, 700, attack);
    for (float s : idle) EXPECT_NEAR(s, std::round(s), frame + 1e-4f);
    // Punching checks its timer before counting the frame down, so it ends one frame after the timer ran out.
    for (float s : attack) EXPECT_NEAR(s - frame, std::round(s - frame), frame + 1e-4f);
    EXPECT_EQ(idleSeen, (std::set<int>{1, 2}));
    EXPECT_EQ(attackSeen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(AiTimerTest, TimersStandStillWhileTheTimeScaleIsZero) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival();
    Tick();
    scene->time.timeScale = 0.0f;
    const float idleLeft = Idle(a).randomTimer;
    // 600 frames would be 10 s at normal speed, enough to run out either timer, the longest being
    // 9 s.
    Tick(600);
    EXPECT_EQ(a.currentState, AiStateId::Idle);
    EXPECT_EQ(Idle(a).randomTimer, idleLeft);

    a.ChangeState(AiStateId::IdleAttack);
    const float attackLeft = Attack(a).timerAttack;
    Tick(600);
    EXPECT_EQ(a.currentState, AiStateId::IdleAttack);
    EXPECT_EQ(Attack(a).timerAttack, attackLeft);

    scene->time.timeScale = 1.0f;
    // The three extra frames cover the fraction lost in the cast, the frame that punching lasts
    // beyond its timer, and rounding in the countdown.
    Tick(static_cast<int>(attackLeft * 60.0f) + 3);
    EXPECT_NE(a.currentState, AiStateId::IdleAttack);
}

TEST_F(AiAgentTest, ARivalSwitchedOffOnTheWaySetsOffAgainWhenSwitchedOn) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint});
    Tick(30);
    a.gameObject().SetActive(false);
    Tick(30);
    a.gameObject().SetActive(true);
    int frames = 0;
    // The walk is at most 17 units, under 3 s at speed 6, so a rival still walking after 600
    // frames (10 s) has lost its way.
    while (a.currentState == AiStateId::MoveInPoint && frames < 600) {
        Tick();
        ++frames;
    }
    EXPECT_NE(a.currentState, AiStateId::MoveInPoint) << "still walking after " << frames << " frames";
    // The advanced index shows that the rival left the state by reaching the first wall and not in
    // some other way.
    EXPECT_EQ(Move(a).indexPos, 1);
}

TEST_F(AiAgentTest, ChoicesAfterAWallAndAfterPunchingComeInTheirShares) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint});
    Tick();
    constexpr int draws = 4000;
    std::map<AiStateId, int> afterWall, afterPunching;
    for (int i = 0; i < draws; ++i) {
        // Aiming at the first of three walls each time matters: an arrival at the last one leads
        // to punching without a draw and would distort the shares.
        Move(a).indexPos = 0;
        a.ChangeState(AiStateId::MoveInPoint);
        PutAt(a, Move(a).PosWall[0]);
        Tick();
        afterWall[a.currentState]++;

        a.ChangeState(AiStateId::IdleAttack);
        // With the timer at zero the next frame ends the punching, so each draw costs one frame
        // instead of several seconds.
        Attack(a).timerAttack = 0.0f;
        Tick();
        afterPunching[a.currentState]++;
    }
    auto share = [&](std::map<AiStateId, int>& m, AiStateId s) { return static_cast<double>(m[s]) / draws; };
    // Four thousand draws: a standard error under 0.8 %; 3 % is a fault, not bad luck.
    EXPECT_NEAR(share(afterWall, AiStateId::IdleAttack), 0.79, 0.03);
    EXPECT_NEAR(share(afterWall, AiStateId::Training), 0.21, 0.03);
    EXPECT_NEAR(share(afterPunching, AiStateId::MoveExit), 0.11, 0.03);
    EXPECT_NEAR(share(afterPunching, AiStateId::MoveInPoint), 0.39, 0.03);
    EXPECT_NEAR(share(afterPunching, AiStateId::Training), 0.50, 0.03);
    // The share lambda's m[s] inserts a missing key, but only for the states named above. A larger
    // size therefore means that some other state came out of a draw.
    EXPECT_EQ(afterWall.size(), 2u);
    EXPECT_EQ(afterPunching.size(), 3u);
}

TEST_F(AiAgentTest, AtTheExitTheRivalIsPutBackAtItsStartAndStandsIdle) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{3.0f, 0.0f, -5.0f}, AiStateId::MoveExit});
    Tick();
    EXPECT_EQ(a.navMeshAgent->Destination(), exitPosition);
    int frames = 0;
    // The exit is about 12 units from the start, roughly 2 s at speed 6; the limit of 10 s only
    // stops a rival that never arrives.
    while (a.currentState == AiStateId::MoveExit && frames < 600) {
        Tick();
        ++frames;
    }
    ASSERT_EQ(a.currentState, AiStateId::Idle) << "walked " << frames << " frames";
    EXPECT_LT(glm::distance(a.Position(), a.startPos), 1e-4f);
    EXPECT_TRUE(a.navMeshAgent->Enabled());
    EXPECT_EQ(a.animator->GetInteger(AiAgent::stayId), 0);
}

TEST_F(AiAgentTest, TrainingPicksAPointInsideTheMatWalksThereAndPunches) {
    BuildLevel(threeWalls);
    AiAgent& a = AddRival({{3.0f, 0.0f, -5.0f}, AiStateId::Training});
    Tick();
    const engine::Bounds mat = training->WorldBounds();
    // Starting from reversed extremes lets the first point set both corners of the box around all
    // the drawn points.
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 300; ++i) {
        a.ChangeState(AiStateId::Training);
        const glm::vec3 p = Training(a).posTraining;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(p[axis], mat.Min()[axis]);
            EXPECT_LE(p[axis], mat.Max()[axis]);
        }
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The outer 0.3 is 5 % of the mat's 6 units in x. With evenly spread points, 300 draws all
    // missing it has a chance of about 2 in ten million.
    EXPECT_LT(low.x, mat.Min().x + 0.3f);  // spread over the whole mat, not its middle
    EXPECT_GT(high.z, mat.Max().z - 0.3f);
    int frames = 0;
    while (a.currentState == AiStateId::Training && frames < 900) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(a.currentState, AiStateId::IdleAttack);
    // posTraining still holds the point of the last draw, the one the rival walked to, because
    // leaving the state does not change it.
    EXPECT_LT(glm::distance(a.Position(), Training(a).posTraining), 1.0f);
}

TEST_F(AiAgentTest, WithNoWallsYetARivalStaysInItsStateAndSetsOffOnceTheLevelHasThem) {
    BuildLevel({});
    AiAgent& a = AddRival({{0.0f, 0.0f, -5.0f}, AiStateId::MoveInPoint});
    // 200 frames are 3.3 s, longer than any idle, so the timer has run out and only the missing
    // route keeps the rival in place.
    Tick(200);
    EXPECT_EQ(a.currentState, AiStateId::Idle);
    EXPECT_TRUE(Move(a).PosWall.empty());

    // Walking has a 39 % share after punching when there are walls, so 300 draws would almost
    // surely show it if it could still be chosen.
    for (int i = 0; i < 300; ++i) {
        a.ChangeState(AiStateId::IdleAttack);
        Attack(a).timerAttack = 0.0f;
        Tick();
        ASSERT_NE(a.currentState, AiStateId::MoveInPoint);
    }

    a.ChangeState(AiStateId::Idle);
    Tick(200);
    EXPECT_EQ(a.currentState, AiStateId::Idle);
    // BuildLevel moved its wall data into the spawner, so the new point's health and material
    // entries have to go into that copy to keep one entry per point.
    AddWallPoint({0.0f, 0.0f, 10.0f}, spawner->levelWallData[0]);
    spawner->Spawn();
    // One frame is enough: the idle timer ran out during the 200 frames before, so the rival
    // leaves as soon as it finds a wall.
    Tick();
    EXPECT_EQ(a.currentState, AiStateId::MoveInPoint);
    ASSERT_EQ(Move(a).PosWall.size(), 1u);
    EXPECT_EQ(a.navMeshAgent->Destination(), Move(a).PosWall[0]);
}

TEST_F(AiAgentTest, ARivalMissingItsNavAgentOrSkinControllerLogsOnceAndStandsIdle) {
    BuildLevel(threeWalls);
    // Each pass lacks exactly one part: first the nav agent, then the skin controller.
    for (bool navAgent : {false, true}) {
        // Cleared for each pass, so that the single error expected below belongs to this rival.
        log.Clear();
        RivalOptions options;
        options.navAgent = navAgent;
        options.skinController = !navAgent;
        options.initialState = AiStateId::MoveInPoint;
        AiAgent& a = AddRival(options);
        const glm::vec3 start = a.transform().Position();
        Tick(300);
        EXPECT_FALSE(a.IsRunning()) << "nav agent " << navAgent;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(a.animator->GetInteger(AiAgent::stayId), 0);
        EXPECT_LT(glm::distance(a.Position(), start), 1e-5f) << "it stays where it stands";
        // No expectation follows these calls: the test is that a rival which is not running gets
        // through them, and through the next frame, without a crash.
        a.TeleportStarPos();
        a.ActiveNewSkin();
        a.ChangeState(AiStateId::Training);
        Tick();
    }
}

TEST_F(AiAgentTest, ADisplayAvatarGetsANewRandomSkinAtEachReturnAndOthersKeepTheirLook) {
    BuildLevel(threeWalls);
    AiAgent& display = AddRival({{1.0f, 0.0f, -5.0f}, AiStateId::Idle, true, true, true});
    AiAgent& plain = AddRival({{2.0f, 0.0f, -5.0f}, AiStateId::Idle, true, true, false});
    Tick();
    EXPECT_EQ(Skin(plain), "rival");
    std::set<std::string> worn;
    int changes = 0;
    std::string last = Skin(display);
    for (int trip = 0; trip < 40; ++trip) {
        // Both rivals make the same trips, so the plain one shows that the return itself does not
        // change a look.
        for (AiAgent* a : {&display, &plain}) {
            a->ChangeState(AiStateId::MoveExit);
            PutAt(*a, exitPosition);
        }
        Tick();
        ASSERT_EQ(display.currentState, AiStateId::Idle);
        ASSERT_EQ(plain.currentState, AiStateId::Idle);
        EXPECT_EQ(Skin(plain), "rival");
        const std::string now = Skin(display);
        // rfind with position 0 can only match at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(now.rfind("skin_", 0), 0u) << now;
        worn.insert(now);
        if (now != last) ++changes;
        last = now;
    }
    // Drawn anew each time from six skins: the same one again now and then, most trips a different one.
    EXPECT_EQ(worn.size(), static_cast<size_t>(skinCount));
    // With six equally likely skins about 5 trips in 6 bring a change, some 33 of 40; 25 leaves
    // room for an unlucky run.
    EXPECT_GT(changes, 25);
}

TEST_F(AiAgentTest, TheSameSeedGivesTheSameRivalsStepForStep) {
    auto run = [this](uint64_t seed) {
        // A fresh scene removes the previous run's rivals, and the seed is set before anything is
        // built, so that draws made while the level and the rivals start up are repeated as well.
        scene = std::make_unique<engine::Scene>();
        platform.Get().Rng().Seed(seed);
        BuildLevel(threeWalls);
        std::vector<AiAgent*> rivals;
        // Each rival starts in a different state, so the trace covers all five from the first
        // frames.
        for (int i = 0; i < 5; ++i)
            rivals.push_back(&AddRival({{static_cast<float>(i), 0.0f, -5.0f}, static_cast<AiStateId>(i)}));
        std::string trace;
        // 3600 frames are one minute; a sample every 20 frames gives 180 samples of five digits,
        // 900 characters to compare.
        for (int f = 0; f < 3600; ++f) {
            Tick();
            if (f % 20 == 0)
                for (AiAgent* a : rivals) trace += std::to_string(static_cast<int>(a->currentState));
        }
        return trace;
    };
    const std::string first = run(7);
    EXPECT_EQ(run(7), first);
    // A different seed has to change the trace; otherwise the equality above would also hold for
    // rivals that make no random choices.
    EXPECT_NE(run(8), first);
}

}  // namespace
}  // namespace ai_test
