#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CameraRig.h"
#include "engine/physics/PhysicsTestScene.h"

namespace {

using namespace physics_test;
using engine::CameraRig;
using engine::Scene;

constexpr float frame = 1.0f / 60.0f;

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load([&](Scene& s) {
            target = &s.CreateObject("followPoint");
            target->transform().localPosition = {0, 1, 0};
            rig = &s.CreateObject("camera").AddComponent<CameraRig>();
        });
        rig->SetFollowTransform(&target->transform());
    }
    glm::vec3 CameraPosition() const { return rig->transform().Position(); }
    float DistanceToTarget() const { return glm::length(CameraPosition() - target->transform().Position()); }
    void Update(float zoom = 0.0f, glm::vec3 look = glm::vec3(0.0f), int frames = 1) {
        for (int i = 0; i < frames; ++i) rig->UpdateWithInput(frame, zoom, look);
    }

    Scene scene;
    engine::GameObject* target = nullptr;
    CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, SitsBehindAndAboveTheFollowPointLookingAtIt) {
    Update();
    const glm::vec3 p = CameraPosition();
    EXPECT_NEAR(DistanceToTarget(), 6.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f + 6.0f * std::sin(glm::radians(20.0f)), 1e-3f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_LT(p.z, 0.0f);  // behind a follow point that faces +z
    const glm::vec3 toTarget = glm::normalize(target->transform().Position() - p);
    EXPECT_NEAR(glm::dot(rig->transform().Forward(), toTarget), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(rig->Rotation(), rig->transform().Rotation()), 1.0f, 1e-6f);

    // It keeps up with a moving follow point.
    target->transform().localPosition = {5, 1, 5};
    Update();
    EXPECT_NEAR(DistanceToTarget(), 6.0f, 1e-3f);
}

TEST_F(CameraRigTest, YawTurnsAroundTheFollowPointAndPitchStopsAtItsLimits) {
    Update(0.0f, {90, 0, 0});  // a quarter turn to the right
    EXPECT_NEAR(rig->PlanarDirection.x, 1.0f, 1e-4f);
    EXPECT_LT(CameraPosition().x, -5.0f);  // now behind along −x
    EXPECT_NEAR(DistanceToTarget(), 6.0f, 1e-3f);

    const struct {
        float pitchInput;
        float angle;
    } cases[] = {{10.0f, 10.0f} /* 20 − 10: positive pitch input looks up */, {-1000.0f, 90.0f}, {1000.0f, -90.0f}};
    for (const auto& c : cases) {
        Update(0.0f, {0, c.pitchInput, 0});
        EXPECT_NEAR(rig->VerticalAngle(), c.angle, 1e-4f) << c.pitchInput;
        EXPECT_NEAR(CameraPosition().y - 1.0f, 6.0f * std::sin(glm::radians(c.angle)), 1e-2f) << c.pitchInput;
    }
}

TEST_F(CameraRigTest, ZoomMovesTheDistanceWithinItsLimits) {
    Update(0.5f);  // 6 + 0.5 × 5
    EXPECT_NEAR(rig->TargetDistance, 8.5f, 1e-4f);
    Update(1.0f);
    EXPECT_NEAR(rig->TargetDistance, 10.0f, 1e-4f);  // clamped to MaxDistance
    Update(0.0f, {}, 120);
    EXPECT_NEAR(DistanceToTarget(), 10.0f, 1e-2f);  // eased there
    Update(-5.0f);
    EXPECT_NEAR(rig->TargetDistance, 0.0f, 1e-4f);  // MinDistance
    const float before = DistanceToTarget();
    Update();
    EXPECT_LT(DistanceToTarget(), before);  // approaching, not jumping
    EXPECT_GT(DistanceToTarget(), 1.0f);
}

TEST_F(CameraRigTest, PullsInFrontOfASolidBlockerButNotOfIgnoredOnesOrTriggers) {
    // A wall between the follow point and the camera: the line back from the follow point meets it 3 units out.
    const glm::vec3 back = -(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1));
    const float wallZ = (back * 3.0f).z;
    auto& wall = AddBox(scene, "wall", {0, 1, wallZ - 0.25f}, {20, 20, 0.5f});
    Update();
    EXPECT_TRUE(rig->IsObstructed());
    // The 0.2 check sphere touches the wall's face a little before the line does.
    EXPECT_NEAR(rig->CurrentDistance(), 3.0f - 0.2f / std::abs(back.z), 1e-3f);
    EXPECT_GT(CameraPosition().z, wallZ);  // still in front of the wall

    rig->ignoredColliders.push_back(&wall);
    Update(0.0f, {}, 120);
    EXPECT_FALSE(rig->IsObstructed());
    EXPECT_NEAR(DistanceToTarget(), 6.0f, 1e-2f);

    rig->ignoredColliders.clear();
    wall.isTrigger = true;
    Update();
    EXPECT_FALSE(rig->IsObstructed());
}

TEST_F(CameraRigTest, EditorValuesSetBeforeCreationAreInForce) {
    CameraRig* tuned = nullptr;
    scene.Load([&](Scene& s) {
        tuned = &s.CreateObject("tunedCamera").AddComponent<CameraRig>();
        tuned->DefaultDistance = 4.0f;
        tuned->DefaultVerticalAngle = 45.0f;
    });
    EXPECT_FLOAT_EQ(tuned->TargetDistance, 4.0f);
    EXPECT_FLOAT_EQ(tuned->VerticalAngle(), 45.0f);
    // Without a follow point an update leaves the rig where it is.
    tuned->UpdateWithInput(frame, 1.0f, {10, 10, 0});
    EXPECT_EQ(tuned->transform().Position(), glm::vec3(0.0f));
}

}  // namespace
