// How the play scene feels to a player: the camera against a fence, the input modes side by side, holding
// the punch button.
#include <gtest/gtest.h>

#include <cmath>

#include "PlaySceneFixture.h"
#include "engine/physics/CameraRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/PlayerAttack.h"
#include "presentation/MobileInputManager.h"

namespace {

class PlaySceneFeelTest : public PlaySceneFixture {
protected:
    engine::CameraRig* Rig() { return scene->FindFirstObjectOfType<engine::CameraRig>(); }
};

TEST_F(PlaySceneFeelTest, AgainstAFenceTheCameraKeepsItsDistanceWithNothingBetweenItAndTheBoxer) {
    Build();
    const float fenceInner = content.layout.track.size.x * 0.5f;  // the fences' inner faces are at ±this
    const float radius = content.tuning.avatar.capsuleRadius;
    // Pressed against the left and the right fence, with the view turned so the camera would sit beyond
    // the fence (straight across, and at a slant).
    const struct {
        float side;
        float yawInput;  // degrees turned from facing down the lane
    } cases[] = {{1.0f, -90.0f}, {-1.0f, 90.0f}, {1.0f, -130.0f}, {-1.0f, 45.0f + 90.0f}};
    for (const auto& c : cases) {
        const glm::vec3 at{c.side * (fenceInner - radius - 0.02f), 0.05f, content.layout.track.position.z};
        motor->SetPosition(at);
        engine::CameraRig* rig = Rig();
        rig->PlanarDirection = {0.0f, 0.0f, 1.0f};
        rig->UpdateWithInput(frame, 0.0f, {c.yawInput, 0.0f, 0.0f});
        RunSeconds(1.0);  // the rig eases; within a second it has settled
        rig->PreferredDirection = {};  // (no easing back along the lane while the case is checked)

        const glm::vec3 follow = rig->FollowTransform()->Position();
        const glm::vec3 camera = rig->transform().Position();
        const float distance = glm::length(camera - follow);
        EXPECT_GE(distance, rig->MinObstructedDistance - 0.05f) << c.side << " " << c.yawInput;
        engine::QueryFilter filter;
        filter.ignoredColliders = &rig->ignoredColliders;
        engine::RaycastHit hit;
        EXPECT_FALSE(scene->Physics().Raycast(follow, (camera - follow) / distance, distance, hit, filter))
            << c.side << " " << c.yawInput << ": " << (hit.collider ? hit.collider->gameObject().name : "");
        rig->PreferredDirection = {0.0f, 0.0f, 1.0f};
    }
}

TEST_F(PlaySceneFeelTest, ZoomStillMovesTheCameraWhileItLooksOverAFence) {
    Build();
    const float fenceInner = content.layout.track.size.x * 0.5f;
    motor->SetPosition({fenceInner - content.tuning.avatar.capsuleRadius - 0.02f, 0.05f, 40.0f});
    engine::CameraRig* rig = Rig();
    rig->UpdateWithInput(frame, 0.0f, {-90.0f, 0.0f, 0.0f});
    RunSeconds(1.0);
    const float before = rig->CurrentDistance();
    rig->UpdateWithInput(frame, 1.0f, {});
    RunSeconds(0.5);
    EXPECT_GT(rig->CurrentDistance(), before + 1.0f);
}

TEST_F(PlaySceneFeelTest, WithTouchControlsOnTheMouseAndKeyboardStillPunchAndRun) {
    content.tuning.input.touchMode = true;
    Build();
    ASSERT_TRUE(MobileInputManager::Instance()->IsMobileDevice());
    PlayerAttack* attack = PlayerAttack::Instance();
    Click();
    EXPECT_EQ(attack->numClicks, 1);

    const glm::vec3 start = motor->TransientPosition();
    for (int i = 0; i < 60; ++i) {
        scene->input.BeginFrame();
        scene->input.SetAxis(engine::Axis::Vertical, 1.0f);
        scene->Tick(frame);
    }
    EXPECT_GT(glm::length(motor->TransientPosition() - start), 2.0f);
}

TEST_F(PlaySceneFeelTest, HoldingThePunchButtonKeepsPunchingAtTheCombosPace) {
    Build();
    PlayerAttack* attack = PlayerAttack::Instance();
    // Mouse (the first case) and the touch or gamepad fire button (the second), each held for a second.
    for (bool mouse : {true, false}) {
        int clicks = 0;
        double last = attack->lastClickTime;
        for (int i = 0; i < 60; ++i) {
            scene->input.BeginFrame();
            if (mouse) scene->input.SetMouseButton(engine::MouseButton::Left, true);
            else scene->input.SetJoystickButton(engine::InputButton::Fire, true);
            scene->Tick(frame);
            if (attack->lastClickTime != last) ++clicks;
            last = attack->lastClickTime;
        }
        // A press, then one every holdRepeat seconds: 0, 0.3, 0.6, 0.9.
        EXPECT_EQ(clicks, 4) << (mouse ? "mouse" : "fire button");
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Left, false);
        scene->input.SetJoystickButton(engine::InputButton::Fire, false);
        RunSeconds(2.0);
    }
}

}  // namespace
