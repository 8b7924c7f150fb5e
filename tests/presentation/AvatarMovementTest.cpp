// The avatar's input and movement: the controller on the character motor, driven by ExamplePlayer,
// with the boxer's animator and a camera rig, on a flat floor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/ContentData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CameraRig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "models/BoxerAnimation.h"
#include "presentation/ExampleCharacterController.h"
#include "presentation/ExamplePlayer.h"
#include "presentation/MobileInputManager.h"

namespace {

// A fixed step of 1/60 s lets frame counts below be read as time: 60 frames are one second, 90
// frames 1.5 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Drops the height, so that speed and distance checks ignore jumping, falling and settling on the
// floor.
glm::vec3 Planar(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Tests call Build themselves because touch mode and camera yaw vary between them. The scene owns
// the objects and components; the fixture keeps refs to the few it reads or drives, and Build
// points them at the new scene's components each time it runs.
class AvatarMovementTest : public ::testing::Test {
protected:
    // cameraYawDegrees turns the camera's view about the up axis (0 looks along +z).
    void Build(bool touch = false, float cameraYawDegrees = 0.0f) {
        // A second Build in one test drops the earlier scene here, so state set on its components,
        // such as a changed run speed, has to be set again afterwards.
        scene = std::make_unique<engine::Scene>();
        scene->Load([&](engine::Scene& s) {
            engine::GameObject& floor = s.CreateObject("Floor");
            // A box 1 high centred at -0.5 has its top face at y = 0.
            floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
            floor.AddComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};

            auto& mode = s.CreateObject("Input").AddComponent<MobileInputManager>();
            mode.TestInIspector = touch;

            engine::GameObject& avatar = s.CreateObject("Player");
            avatar.tag = "Player";
            avatar.AddComponent<engine::CapsuleCollider>();
            motor.Reset(&avatar.AddComponent<engine::CharacterMotor>());
            animator.Reset(&avatar.AddComponent<engine::Animator>());
            animator->SetController(BoxerAnimation::Build(AnimationTuning{}));
            controller.Reset(&avatar.AddComponent<ExampleCharacterController>());
            controller->animator = animator;
            controller->OrientationMethod = ExampleCharacterController::OrientationMethodType::TowardsMovement;
            // As a child of the avatar the follow point travels with it, 1.6 above its origin. Its
            // yaw gives the camera its heading: 90 degrees about +y turns +z into +x.
            engine::GameObject& follow = s.CreateObject("Follow", &avatar.transform());
            follow.transform().localPosition = {0.0f, 1.6f, 0.0f};
            follow.transform().localRotation = glm::angleAxis(glm::radians(cameraYawDegrees), glm::vec3(0, 1, 0));
            controller->CameraFollowPoint.Reset(&follow);

            engine::GameObject& cameraObject = s.CreateObject("Camera");
            rig.Reset(&cameraObject.AddComponent<engine::CameraRig>());
            // The player comes last because it links the controller and the rig, which both have
            // to exist by then.
            player.Reset(&avatar.AddComponent<ExamplePlayer>());
            player->Character = controller;
            player->CharacterCamera = rig;
        });
        // One frame runs before the test body, so that start positions and camera values are read
        // from a scene that is already running.
        scene->Tick(kFrame);
    }

    // Runs frames with the keyboard axes held, returning the planar speed after each frame.
    std::vector<float> RunFrames(int frames, float forward, float right) {
        std::vector<float> speeds;
        for (int i = 0; i < frames; ++i) {
            // Input for a frame is written between BeginFrame and Tick, and again on every pass,
            // so each frame that runs sees the held axes.
            scene->input.BeginFrame();
            scene->input.SetAxis(engine::Axis::Vertical, forward);
            scene->input.SetAxis(engine::Axis::Horizontal, right);
            scene->Tick(kFrame);
            // Speed is read after the tick: element 0 is the speed after one frame of input, and
            // back() the steady speed once the run is long enough. Zero frames would give an empty
            // list, on which back() is not allowed.
            speeds.push_back(glm::length(Planar(motor->BaseVelocity)));
        }
        return speeds;
    }

    // Reads the parameter from the animator, not from the controller, so a check on it also proves
    // that the controller passed the value on. Here 0 goes with standing and 1 with running.
    int Stay() const { return animator->GetInteger(ExampleCharacterController::stayId); }

    std::unique_ptr<engine::Scene> scene;
    engine::Ref<engine::CharacterMotor> motor;
    engine::Ref<engine::Animator> animator;
    engine::Ref<ExampleCharacterController> controller;
    engine::Ref<engine::CameraRig> rig;
    engine::Ref<ExamplePlayer> player;
};

TEST_F(AvatarMovementTest, StandsStillWithoutInputAndStayReadsZero) {
    Build();
    const glm::vec3 start = motor->TransientPosition();
    RunFrames(60, 0.0f, 0.0f);
    EXPECT_TRUE(motor->GroundingStatus.isStableOnGround);
    EXPECT_LT(glm::length(Planar(motor->TransientPosition() - start)), 1e-3f);
    EXPECT_EQ(Stay(), 0);
    EXPECT_EQ(animator->CurrentStateName(), BoxerAnimation::idle);
}

TEST_F(AvatarMovementTest, DiagonalInputNeverExceedsRunSpeed) {
    Build();
    const std::vector<float> speeds = RunFrames(120, 1.0f, 1.0f);
    // Every frame is checked, not just the last one, since an overshoot on the way to full speed
    // would break the limit too.
    for (float s : speeds) EXPECT_LE(s, controller->MaxStableMoveSpeed + 1e-3f);
    EXPECT_NEAR(speeds.back(), controller->MaxStableMoveSpeed, 0.01f) << "full speed, not √2 of it";
    // The raw axes (1, 1) have length √2, about 1.414; the controller has to bring that down to 1
    // before it scales by speed.
    EXPECT_NEAR(glm::length(controller->MoveInputVector()), 1.0f, 1e-5f);
    EXPECT_EQ(Stay(), 1);
    EXPECT_EQ(animator->CurrentStateName(), BoxerAnimation::run);
}

TEST_F(AvatarMovementTest, AutoMoveRunsAlongTheCameraHeadingWithNoInput) {
    Build(false, 90.0f);  // the camera looks along +x
    player->AutoMove(true);
    const glm::vec3 start = motor->TransientPosition();
    RunFrames(90, 0.0f, 0.0f);
    const glm::vec3 moved = Planar(motor->TransientPosition() - start);
    const glm::vec3 heading = Planar(rig->Rotation() * glm::vec3(0, 0, 1));
    // At the default speed of 10, 1.5 seconds cover at most about 15 units, so 5 leaves room for
    // the start. The assert also keeps a zero vector out of normalize below.
    ASSERT_GT(glm::length(moved), 5.0f);
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.5 degrees.
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(heading)), 0.999f);
    EXPECT_EQ(Stay(), 1);

    player->AutoMove(false);
    RunFrames(60, 0.0f, 0.0f);
    EXPECT_EQ(Stay(), 0);
}

TEST_F(AvatarMovementTest, FasterRunSpeedRaisesSteadySpeedWithTheSameSharpness) {
    Build();
    const std::vector<float> slow = RunFrames(90, 1.0f, 0.0f);
    // A fresh scene puts the avatar back at rest, so both runs speed up from zero. The new speed
    // must follow Build, which creates a new controller.
    Build();
    controller->MaxStableMoveSpeed = 15.0f;
    const std::vector<float> fast = RunFrames(90, 1.0f, 0.0f);
    // The default speed is 10, so 15 should settle at 1.5 times the first run.
    EXPECT_NEAR(fast.back(), 1.5f * slow.back(), 0.01f);
    // The same exponential approach: every step is at the same fraction of its target.
    for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(fast[i], 1.5f * slow[i], 0.01f) << "frame " << i;
}

TEST_F(AvatarMovementTest, SpaceJumpsAndFiresTheJumpTrigger) {
    Build();
    scene->input.BeginFrame();
    scene->input.SetKey(engine::Key::Space, true);
    scene->Tick(kFrame);
    // Space is down for exactly one frame and released in the next, so the flight below comes from
    // a single press.
    scene->input.BeginFrame();
    scene->input.SetKey(engine::Key::Space, false);
    scene->Tick(kFrame);
    EXPECT_EQ(animator->CurrentStateName(), BoxerAnimation::jump);
    float highest = 0.0f;
    // Rising from 10 at gravity 30 takes 10 / 30 s, about 20 frames, so 40 frames include the top
    // of the jump.
    for (int i = 0; i < 40; ++i) {
        scene->Tick(kFrame);
        highest = std::max(highest, motor->TransientPosition().y);
    }
    EXPECT_GT(highest, 1.0f);  // JumpUpSpeed 10 against gravity 30: about 1.6 units
    for (int i = 0; i < 60; ++i) scene->Tick(kFrame);
    EXPECT_TRUE(motor->GroundingStatus.isStableOnGround) << "lands again";
}

TEST_F(AvatarMovementTest, DesktopCameraTurnsOnlyWhileTheRightButtonIsHeld) {
    Build();
    const glm::quat before = rig->Rotation();
    for (int i = 0; i < 30; ++i) {
        scene->input.BeginFrame();
        scene->input.SetAxis(engine::Axis::MouseX, 8.0f);
        scene->Tick(kFrame);
    }
    // The dot of two unit quaternions is the cosine of half the angle between them, and q and -q
    // are the same rotation, hence the absolute value. 0.99999 allows about half a degree; the
    // 0.99 further down needs a turn of more than 16 degrees.
    EXPECT_GT(std::abs(glm::dot(rig->Rotation(), before)), 0.99999f) << "no turn without the button";

    for (int i = 0; i < 30; ++i) {
        scene->input.BeginFrame();
        scene->input.SetMouseButton(engine::MouseButton::Right, true);
        scene->input.SetAxis(engine::Axis::MouseX, 8.0f);
        scene->Tick(kFrame);
    }
    EXPECT_LT(std::abs(glm::dot(rig->Rotation(), before)), 0.99f) << "turns with it";
}

TEST_F(AvatarMovementTest, TouchUpZoomsInAndDownZoomsOut) {
    Build(true);
    const float start = rig->TargetDistance;
    // One frame down and one frame up make a complete press, so two calls in a row count as two
    // presses and not as one long hold.
    auto press = [&](engine::InputButton b) {
        scene->input.BeginFrame();
        scene->input.SetJoystickButton(b, true);
        scene->Tick(kFrame);
        scene->input.BeginFrame();
        scene->input.SetJoystickButton(b, false);
        scene->Tick(kFrame);
    };
    press(engine::InputButton::Up);
    EXPECT_NEAR(rig->TargetDistance, start - 0.1f * rig->DistanceMovementSpeed, 1e-4f);
    press(engine::InputButton::Down);
    press(engine::InputButton::Down);
    // One step in and two steps out leave the distance one step beyond the start: -0.1 + 0.1 + 0.1
    // = +0.1 times the speed.
    EXPECT_NEAR(rig->TargetDistance, start + 0.1f * rig->DistanceMovementSpeed, 1e-4f);
}

TEST_F(AvatarMovementTest, TouchModeReadsTheJoystickAndTheKeyboardToo) {
    Build(true);
    RunFrames(30, 1.0f, 0.0f);  // keyboard axes only: a keyboard beside the touch screen still runs
    EXPECT_GT(glm::length(Planar(motor->BaseVelocity)), 5.0f);
    // Brings the avatar to rest first, so that the speed measured after the next loop can come
    // only from the joystick.
    RunFrames(60, 0.0f, 0.0f);
    EXPECT_LT(glm::length(Planar(motor->BaseVelocity)), 1e-3f);
    for (int i = 0; i < 30; ++i) {
        scene->input.BeginFrame();
        scene->input.SetJoystickAxis(engine::Axis::Vertical, 1.0f);
        scene->Tick(kFrame);
    }
    EXPECT_GT(glm::length(Planar(motor->BaseVelocity)), 5.0f);
}

}  // namespace
