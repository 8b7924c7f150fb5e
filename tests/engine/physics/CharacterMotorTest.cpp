/*
 * Runs a character motor through whole physics steps in small scenes and checks where its feet end
 * up and what ground it reports. A test adds boxes, spawns an avatar, sets wishes such as
 * walkVelocity on its controller and ticks the scene; results are read from the transform, the
 * motor and GroundingStatus. The fixture's scene already has a floor, while the ledge and slope
 * tables build a new Scene per row so that geometry does not pile up. Some tests first run briefly
 * without input, so that the avatar is settled before the part being measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace physics_test;
using engine::Scene;

constexpr float rest = 0.01f;  // how close to a surface "resting on it" means here

// A positive angle about +x turns +z downward, so a caller that wants ground rising toward +z
// passes a negative one.
glm::quat Tilt(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

class CharacterMotorTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load([](Scene& s) { AddFloor(s); });
    }
    Avatar Spawn(glm::vec3 feet) {
        Avatar a = AddAvatar(scene, feet);
        return a;
    }
    // The object's origin is the avatar's feet, not the capsule's centre, so standing on a surface
    // means y equals the surface's height.
    glm::vec3 Feet(const Avatar& a) const { return a.object->transform().Position(); }

    Scene scene;
};

TEST_F(CharacterMotorTest, FallsAndStandsOnTheFloor) {
    Avatar a = Spawn({0, 3, 0});
    // A single step from 3 units up is too short to land, so this catches the airborne state
    // before the longer run below ends on the floor.
    scene.Tick(step);
    EXPECT_FALSE(a.motor->GroundingStatus.isStableOnGround);
    EXPECT_LT(Feet(a).y, 3.0f);  // the controller's gravity pulls it down
    RunSeconds(scene, 1.0f);
    EXPECT_TRUE(a.motor->GroundingStatus.isStableOnGround);
    EXPECT_TRUE(a.motor->GroundingStatus.foundAnyGround);
    EXPECT_NEAR(Feet(a).y, 0.0f, rest);
    EXPECT_NEAR(a.motor->BaseVelocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(a.motor->GroundingStatus.groundNormal.y, 1.0f, 1e-4f);
    EXPECT_EQ(a.motor->GroundingStatus.groundCollider.Get(), scene.Find("floor")->GetComponent<engine::Collider>());
    EXPECT_GT(a.controller->groundHits, 0);
    // The transform carries the motor's pose; the capsule collider matches the motor.
    EXPECT_EQ(Feet(a), a.motor->TransientPosition());
    EXPECT_FLOAT_EQ(a.capsule->radius, a.motor->capsuleRadius);
    EXPECT_FLOAT_EQ(a.capsule->center.y, a.motor->capsuleYOffset);
}

TEST_F(CharacterMotorTest, AStandingWallBlocksTheRunUntilItsColliderIsDisabled) {
    auto& wall = AddBox(scene, "wall", {0, 1.5f, 5}, {4, 3, 0.5f});  // near face at z = 4.75
    Avatar a = Spawn({0, 0, 0});
    a.controller->walkVelocity = {0, 0, 6};
    RunSeconds(scene, 2.0f);
    // The feet stop one capsule radius before the near face: 4.75 - 0.5 = 4.25.
    EXPECT_NEAR(Feet(a).z, 4.75f - 0.5f, rest);
    EXPECT_NEAR(Feet(a).x, 0.0f, rest);
    EXPECT_NEAR(Feet(a).y, 0.0f, rest);
    EXPECT_TRUE(a.motor->GroundingStatus.isStableOnGround);
    EXPECT_NEAR(a.motor->BaseVelocity.z, 0.0f, 1e-3f);  // the blocked part of the velocity is taken away
    EXPECT_GT(a.controller->movementHits, 0);

    wall.SetEnabled(false);
    RunSeconds(scene, 1.0f);
    // Still walking at 6, the avatar gains about 6 units in the second: 4.25 + 6 = 10.25, with
    // some slack left. The wall object still exists; only its collider is off.
    EXPECT_GT(Feet(a).z, 9.0f);
}

TEST_F(CharacterMotorTest, SlidesAlongAWallMetAtAnAngle) {
    AddBox(scene, "wall", {0, 1.5f, 5}, {40, 3, 0.5f});
    Avatar a = Spawn({0, 0, 3});
    a.controller->walkVelocity = {3, 0, 3};
    RunSeconds(scene, 2.0f);
    EXPECT_NEAR(Feet(a).z, 4.25f, rest);
    // Two seconds at 3 along x give 6. The push into the wall must cost only the z part of the
    // velocity.
    EXPECT_NEAR(Feet(a).x, 6.0f, 0.1f);  // the along-wall part keeps its speed
}

TEST_F(CharacterMotorTest, ControllerCanLetColliderThrough) {
    auto& wall = AddBox(scene, "wall", {0, 1.5f, 5}, {4, 3, 0.5f});
    Avatar a = Spawn({0, 0, 0});
    a.controller->passThrough.push_back(&wall);
    a.controller->walkVelocity = {0, 0, 6};
    RunSeconds(scene, 2.0f);
    // Unhindered, 6 units per second for 2 seconds gives 12, well beyond the wall at z = 5.
    EXPECT_GT(Feet(a).z, 11.0f);
}

TEST_F(CharacterMotorTest, StepsUpLedgesUpToTheStepHeightAndNoHigher) {
    const struct {
        float height;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.3f, true}, {0.45f, true}, {0.6f, false}, {1.0f, false}};
    for (const auto& c : cases) {
        Scene level;
        level.Load([&](Scene& s) {
            AddFloor(s);
            AddBox(s, "ledge", {0, c.height * 0.5f, 8}, {6, c.height, 6});  // front face at z = 5
        });
        Avatar a = AddAvatar(level, {0, 0, 0});
        for (float speed : {4.0f, 0.3f}) {  // a run and a creep
            // Puts the avatar back at the start for the second speed, since the first run may have
            // left it on top of the ledge. Its front is then at z = 4, one unit short of the
            // ledge.
            a.motor->SetPosition({0, 0, 3.5f});
            a.controller->walkVelocity = {0, 0, speed};
            // The time covers the 1.5 units to the ledge face plus one more second. At 0.3 that is
            // 6 seconds and 1.8 units, ending near z = 5.3; at 4 it is 1.375 seconds and 5.5
            // units, ending near z = 9, still on the ledge, which reaches to z = 11.
            RunSeconds(level, 1.5f / speed + 1.0f);
            const glm::vec3 feet = a.object->transform().Position();
            if (c.climbs) {
                EXPECT_NEAR(feet.y, c.height, rest) << c.height << " at " << speed;
                EXPECT_GT(feet.z, 5.0f) << c.height << " at " << speed;
            } else {
                EXPECT_NEAR(feet.y, 0.0f, rest) << c.height << " at " << speed;
                // A refused ledge acts as a wall: 5 - 0.5 = 4.5.
                EXPECT_NEAR(feet.z, 4.5f, rest) << c.height << " at " << speed;
            }
            EXPECT_TRUE(a.motor->GroundingStatus.isStableOnGround) << c.height << " at " << speed;
        }
    }
}

TEST_F(CharacterMotorTest, StandsOnABoxTopAndFallsOffItsEdge) {
    AddBox(scene, "crate", {0, 0.75f, 0}, {4, 1.5f, 4});  // top at y = 1.5, edges at x = ±2
    Avatar a = Spawn({0, 4, 0});
    RunSeconds(scene, 1.0f);
    ASSERT_TRUE(a.motor->GroundingStatus.isStableOnGround);
    EXPECT_NEAR(Feet(a).y, 1.5f, rest);
    EXPECT_EQ(a.motor->GroundingStatus.groundCollider.Get(), scene.Find("crate")->GetComponent<engine::Collider>());

    a.controller->walkVelocity = {3, 0, 0};
    bool wasAirborne = false;
    for (int i = 0; i < 120; ++i) {
        scene.Tick(step);
        // Leaving a 1.5 high top has to be a real fall. Without this flag, a motor that snapped
        // straight down to the floor would pass the final checks too.
        if (!a.motor->GroundingStatus.isStableOnGround) wasAirborne = true;
        if (Feet(a).x < 2.0f) {
            EXPECT_NEAR(Feet(a).y, 1.5f, rest);  // still over the top
        }
    }
    EXPECT_TRUE(wasAirborne);
    EXPECT_TRUE(a.motor->GroundingStatus.isStableOnGround);
    EXPECT_NEAR(Feet(a).y, 0.0f, rest);
    EXPECT_GT(Feet(a).x, 2.5f);
}

TEST_F(CharacterMotorTest, WalkingDownALowStepStaysOnTheGround) {
    // The top is at 0.3 and its edge at x = 2. Walking at 4 for the 60 steps below covers about 4
    // units, so the edge is crossed midway, and stable ground is demanded at every step, including
    // those on the way down.
    AddBox(scene, "platform", {0, 0.15f, 0}, {4, 0.3f, 4});
    Avatar a = Spawn({0, 0.3f, 0});
    RunSeconds(scene, 0.2f);
    a.controller->walkVelocity = {4, 0, 0};
    for (int i = 0; i < 60; ++i) {
        scene.Tick(step);
        EXPECT_TRUE(a.motor->GroundingStatus.isStableOnGround) << "step " << i << " at x " << Feet(a).x;
    }
    EXPECT_NEAR(Feet(a).y, 0.0f, rest);
}

TEST_F(CharacterMotorTest, SlopesWithinTheLimitAreStandableAndSteeperOnesAreNot) {
    const struct {
        float degrees;
        bool stable;
    } cases[] = {{20.0f, true}, {50.0f, true}, {65.0f, false}, {80.0f, false}};
    for (const auto& c : cases) {
        Scene level;
        level.Load([&](Scene& s) {
            AddFloor(s);
            // A wide slab tilted about x; its top surface passes through the origin.
            const glm::quat tilt = Tilt(-c.degrees);
            // The centre lies half the slab's thickness below the origin along the tilted normal,
            // which is what puts the top surface through the origin.
            AddBox(s, "ramp", tilt * glm::vec3(0, -0.5f, 0), {10, 1, 30}, false, tilt);
        });
        // Rise per unit of z, so the surface at z = 2 is 2t high. At 20 degrees t is about 0.364,
        // and the avatar starts at 0.73 + 0.6 = 1.33.
        const float t = std::tan(glm::radians(c.degrees));
        Avatar a = AddAvatar(level, {0, 2.0f * t + 0.6f, 2.0f});
        RunSeconds(level, 0.5f);
        EXPECT_EQ(a.motor->GroundingStatus.isStableOnGround, c.stable) << c.degrees;
        // Binding for the standable slopes only; on the steep ones either value is accepted.
        EXPECT_TRUE(a.motor->GroundingStatus.foundAnyGround || !c.stable) << c.degrees;
        if (c.stable) {
            EXPECT_NEAR(a.motor->GroundingStatus.groundNormal.y, std::cos(glm::radians(c.degrees)), 1e-3f);
            // Walking uphill follows the surface.
            a.controller->walkVelocity = {0, 0, 2};
            const glm::vec3 before = a.object->transform().Position();
            RunSeconds(level, 0.5f);
            const glm::vec3 after = a.object->transform().Position();
            // Rise over run must equal the slope's tangent, which would not hold if the avatar
            // hopped or sank while climbing.
            EXPECT_NEAR((after.y - before.y) / (after.z - before.z), t, 0.02f) << c.degrees;
        } else {
            // The ramp rises toward +z, so a smaller z than the starting 2 means it moved
            // downhill.
            EXPECT_LT(a.object->transform().Position().z, 2.0f) << c.degrees;  // slid down
        }
    }
}

TEST_F(CharacterMotorTest, ForceUngroundLetsAJumpLeaveTheGround) {
    Avatar a = Spawn({0, 0, 0});
    RunSeconds(scene, 0.2f);
    a.controller->jumpRequested = true;
    scene.Tick(step);
    // The request to leave the ground is still in force right after the jump step; otherwise the
    // nearby floor could hold the avatar down.
    EXPECT_TRUE(a.motor->MustUnground());
    float peak = 0.0f;
    // Thirty steps are half a second, and the top is reached after 10 / 30 = 0.33 seconds, so the
    // peak falls inside the loop. The expected height is 100 / 60 = 1.67, with a tolerance for the
    // finite step size.
    for (int i = 0; i < 30; ++i) {
        scene.Tick(step);
        peak = std::max(peak, Feet(a).y);
    }
    EXPECT_NEAR(peak, 10.0f * 10.0f / (2.0f * 30.0f), 0.2f);  // v² / 2g
    RunSeconds(scene, 1.0f);
    EXPECT_TRUE(a.motor->GroundingStatus.isStableOnGround);
    EXPECT_NEAR(Feet(a).y, 0.0f, rest);
}

TEST_F(CharacterMotorTest, TeleportsAndTakesOverPosesSetOnTheTransform) {
    Avatar a = Spawn({0, 0, 0});
    RunSeconds(scene, 0.2f);
    a.controller->walkVelocity = {0, 0, 3};
    scene.Tick(step);
    a.motor->SetPosition({10, 0, 10});
    EXPECT_EQ(Feet(a), glm::vec3(10, 0, 10));  // at once, not at the next step
    EXPECT_EQ(a.motor->InterpolatedPosition(), glm::vec3(10, 0, 10));
    scene.Tick(step);
    // The walk goes on from the new place: one step of 1/60 second at 3 adds 0.05.
    EXPECT_NEAR(Feet(a).z, 10.05f, 1e-3f);

    // Writes the transform behind the motor's back. The next step must start from this pose
    // instead of restoring the motor's own, hence z = 0.05 afterwards.
    a.object->transform().localPosition = {-5, 0, 0};
    scene.Tick(step);
    EXPECT_NEAR(Feet(a).x, -5.0f, 1e-4f);
    EXPECT_NEAR(Feet(a).z, 0.05f, 1e-3f);

    // The controller's rotation reaches the transform; forward follows it.
    a.controller->facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    scene.Tick(step);
    // A quarter turn about +y carries forward from +z to +x.
    EXPECT_NEAR(a.motor->CharacterForward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(a.object->transform().Rotation(), a.controller->facing), 1.0f, 1e-5f);
}

TEST_F(CharacterMotorTest, AMotorWhoseControllerIsDestroyedStandsStill) {
    Avatar a = Spawn({0, 0, 0});
    a.controller->walkVelocity = {0, 0, 3};
    RunSeconds(scene, 0.5f);
    const glm::vec3 before = Feet(a);
    // Only the controller component goes; the object and motor stay. It was walking at 3 until
    // now, so an unchanged position shows that no leftover velocity carries it on.
    scene.Destroy(*a.controller);
    RunSeconds(scene, 0.5f);
    EXPECT_EQ(Feet(a), before);
    EXPECT_EQ(a.motor->controller, nullptr);
}

}  // namespace
