#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/NavAgent.h"
#include "engine/physics/PhysicsTestScene.h"

namespace {

using namespace physics_test;
using engine::NavAgent;
using engine::Scene;

NavAgent& AddRival(Scene& scene, glm::vec3 feet) {
    NavAgent* agent = nullptr;
    scene.Load([&](Scene& s) {
        auto& go = s.CreateObject("rival");
        go.transform().localPosition = feet;
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};  // solid: it must not stand on its own collider
        agent = &go.AddComponent<NavAgent>();
    });
    return *agent;
}

glm::vec3 Planar(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

TEST(NavAgent, ReachesItsDestinationAtItsSpeedAndStopsAtTheStoppingDistance) {
    const struct {
        float distance, speed, acceleration, stopping;
    } cases[] = {
        {20.0f, 3.5f, 8.0f, 0.0f},    // the defaults
        {10.0f, 6.0f, 20.0f, 1.7f},   // a rival's route point
        {5.0f, 2.0f, 1000.0f, 0.5f},  // near-instant acceleration
    };
    const glm::vec3 heading = glm::normalize(glm::vec3(3, 0, 4));
    for (const auto& c : cases) {
        Scene scene;
        scene.Load([](Scene& s) { AddFloor(s); });
        NavAgent& agent = AddRival(scene, {0, 0, 0});
        agent.speed = c.speed;
        agent.acceleration = c.acceleration;
        agent.stoppingDistance = c.stopping;
        agent.SetDestination(heading * c.distance);
        EXPECT_TRUE(agent.HasPath());
        EXPECT_NEAR(agent.RemainingDistance(), c.distance, 1e-4f);

        float arrivedAt = -1.0f, topSpeed = 0.0f, speedNearEnd = -1.0f;
        for (int i = 1; i <= 60 * 30 && arrivedAt < 0.0f; ++i) {
            scene.Tick(step);
            topSpeed = std::max(topSpeed, glm::length(agent.Velocity()));
            if (speedNearEnd < 0.0f && agent.RemainingDistance() - c.stopping < 0.1f)
                speedNearEnd = glm::length(agent.Velocity());
            if (agent.HasArrived()) arrivedAt = static_cast<float>(i) * step;
        }
        // Braking: 0.1 short of the stop it goes no faster than it could still brake from a step earlier.
        EXPECT_LE(speedNearEnd, std::sqrt(2.0f * c.acceleration * (0.1f + c.speed * step)) + c.acceleration * step)
            << c.distance;
        // Cruising time, plus the time lost speeding up and braking at this acceleration.
        const float cruise = (c.distance - c.stopping) / c.speed;
        EXPECT_GE(arrivedAt, cruise - step) << c.distance;
        EXPECT_LE(arrivedAt, cruise + c.speed / c.acceleration + 2 * step) << c.distance;
        EXPECT_LE(topSpeed, c.speed + 1e-4f) << c.distance;
        EXPECT_NEAR(topSpeed, c.speed, 1e-3f) << c.distance;

        // It stays put at the stopping distance, on the floor, facing the way it walked.
        RunSeconds(scene, 1.0f);
        EXPECT_NEAR(agent.RemainingDistance(), c.stopping, 1e-3f) << c.distance;
        EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f)) << c.distance;
        EXPECT_NEAR(agent.transform().Position().y, 0.0f, 1e-4f) << c.distance;
        EXPECT_NEAR(glm::dot(agent.transform().Forward(), heading), 1.0f, 1e-4f) << c.distance;
    }
}

TEST(NavAgent, KeepsToTheGroundBeneathIt) {
    Scene scene;
    scene.Load([](Scene& s) {
        AddBox(s, "field", {0, -0.5f, 0}, {20, 1, 16});   // ends at z = 8
        AddBox(s, "step", {0, 0.15f, 5}, {4, 0.3f, 2});   // z 4..6, 0.3 high
        AddBox(s, "tower", {0, 2.0f, 10}, {1, 4, 1});      // far too tall to stand on
    });
    NavAgent& agent = AddRival(scene, {0, 0, 0});
    agent.speed = 3.0f;
    agent.acceleration = 1000.0f;
    agent.SetDestination({0, 5, 12});  // the height of a destination plays no part
    EXPECT_NEAR(agent.RemainingDistance(), 12.0f, 1e-4f);
    float heightOnStep = -1.0f;
    while (!agent.HasArrived() && scene.time.time < 10.0) {
        scene.Tick(step);
        const glm::vec3 p = agent.transform().Position();
        if (p.z > 4.6f && p.z < 5.4f) heightOnStep = p.y;
        if (p.z > 6.6f && p.z < 8.0f) {
            EXPECT_NEAR(p.y, 0.0f, 1e-4f) << p.z;
        }
    }
    EXPECT_NEAR(heightOnStep, 0.3f, 1e-4f);
    // Past the field's end nothing is beneath: it keeps the last height (and walks through the tower).
    EXPECT_NEAR(agent.transform().Position().z, 12.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().Position().y, 0.0f, 1e-4f);
}

TEST(NavAgent, AnotherAgentsCollidersAreGroundOnlyWhileItIsSwitchedOff) {
    Scene scene;
    scene.Load([](Scene& s) { AddFloor(s); });
    NavAgent& walker = AddRival(scene, {0, 0, 0});
    walker.acceleration = 1000.0f;
    // A second agent carrying a flat solid slab 0.3 high across the walker's way.
    NavAgent& carrier = AddRival(scene, {0, 0, 5});
    auto& slab = carrier.gameObject().AddComponent<engine::BoxCollider>();
    slab.size = {4, 0.3f, 2};
    slab.center = {0, 0.15f, 0};
    struct Case {
        bool carrierOn;
        float heightOverSlab;
    };
    for (const Case c : {Case{true, 0.0f}, Case{false, 0.3f}, Case{true, 0.0f}}) {
        carrier.SetEnabled(c.carrierOn);
        walker.Warp({0, 0, 0});
        walker.SetDestination({0, 0, 5});
        RunSeconds(scene, 3.0f);
        EXPECT_NEAR(walker.transform().Position().z, 5.0f, 1e-3f);
        EXPECT_NEAR(walker.transform().Position().y, c.heightOverSlab, 1e-4f) << "carrier on " << c.carrierOn;
    }
}

TEST(NavAgent, StoppingWarpingAndSwitchingOffControlTheWalk) {
    Scene scene;
    scene.Load([](Scene& s) { AddFloor(s); });
    NavAgent& agent = AddRival(scene, {0, 0, 0});
    agent.acceleration = 1000.0f;
    agent.SetDestination({0, 0, 20});
    RunSeconds(scene, 1.0f);
    const float walked = agent.transform().Position().z;
    EXPECT_NEAR(walked, 3.5f, 0.1f);

    agent.isStopped = true;
    RunSeconds(scene, 1.0f);
    EXPECT_FLOAT_EQ(agent.transform().Position().z, walked);
    EXPECT_TRUE(agent.HasPath());
    agent.isStopped = false;
    RunSeconds(scene, 1.0f);
    EXPECT_GT(agent.transform().Position().z, walked + 3.0f);

    // Off, moved, on again: the rival's return to its start. The path is gone; a new one starts it again.
    agent.SetEnabled(false);
    agent.transform().localPosition = {0, 0, -5};
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.HasPath());
    RunSeconds(scene, 0.5f);
    EXPECT_EQ(agent.transform().Position(), glm::vec3(0, 0, -5));
    agent.SetDestination(agent.transform().Position());  // "stand here"
    RunSeconds(scene, 0.5f);
    EXPECT_EQ(agent.transform().Position(), glm::vec3(0, 0, -5));

    agent.SetDestination({0, 0, 20});
    RunSeconds(scene, 0.2f);
    EXPECT_TRUE(agent.Warp({7, 0, 7}));
    EXPECT_EQ(agent.transform().Position(), glm::vec3(7, 0, 7));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(Planar(agent.Velocity()), glm::vec3(0.0f));
}

}  // namespace
