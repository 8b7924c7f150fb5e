// The avatar (motor, controller, animator, punch, model) and the camera rig that follows it.
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CameraRig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SoundSource.h"
#include "gameplay/AttackOverlapSphere.h"
#include "gameplay/PlayerAttack.h"
#include "models/BoxerAnimation.h"
#include "models/BoxerModel.h"
#include "models/BoxerPoser.h"
#include "presentation/ExampleCharacterController.h"
#include "presentation/ExamplePlayer.h"
#include "scene/PlaySceneParts.h"
#include "scene/components/SceneryFade.h"

namespace playscene {

namespace {

using engine::GameObject;
using engine::Scene;

void TuneController(ExampleCharacterController& c, const AvatarTuning& t) {
    c.MaxStableMoveSpeed = t.maxStableMoveSpeed;
    c.StableMovementSharpness = t.stableMovementSharpness;
    c.OrientationSharpness = t.orientationSharpness;
    c.OrientationMethod = t.orientTowardsCamera ? ExampleCharacterController::OrientationMethodType::TowardsCamera
                                                : ExampleCharacterController::OrientationMethodType::TowardsMovement;
    c.MaxAirMoveSpeed = t.maxAirMoveSpeed;
    c.AirAccelerationSpeed = t.airAccelerationSpeed;
    c.Drag = t.drag;
    c.AllowJumpingWhenSliding = t.allowJumpingWhenSliding;
    c.JumpUpSpeed = t.jumpUpSpeed;
    c.JumpScalableForwardSpeed = t.jumpScalableForwardSpeed;
    c.JumpPreGroundingGraceTime = t.jumpPreGroundingGraceTime;
    c.JumpPostGroundingGraceTime = t.jumpPostGroundingGraceTime;
    c.BonusOrientationSharpness = t.bonusOrientationSharpness;
    c.Gravity = t.gravity;
    c.CrouchedCapsuleHeight = t.capsuleHeight * 0.5f;
}

// Confetti around the boxer when the player level rises.
GameObject& BuildLevelUpEffect(Scene& scene, GameObject& avatar) {
    GameObject& go = scene.CreateObject("LevelUpEffect", &avatar.transform());
    go.transform().localPosition = {0.0f, 1.2f, 0.0f};
    auto& fx = go.AddComponent<engine::ParticleEffect>();
    fx.burstCount = 60;
    fx.lifetime = 1.2f;
    fx.startSpeed = 6.0f;
    fx.spread = 0.6f;
    fx.startSize = 0.22f;
    fx.gravity = {0.0f, -7.0f, 0.0f};
    fx.startColor = {1.0f, 0.85f, 0.2f, 1.0f};
    fx.endColor = {0.3f, 0.8f, 1.0f, 0.0f};
    return go;
}

// A glowing ring on the ground under the avatar: which boxer is yours, at a glance, among the rivals
// (they have none). Short flat segments, so it reads as a ring on grass, leaves or snow alike.
void BuildMarker(Scene& scene, GameObject& avatar) {
    constexpr int kSegments = 18;
    constexpr float kRadius = 0.85f;
    GameObject& ring = scene.CreateObject("AvatarMarker", &avatar.transform());
    ring.transform().localPosition = {0.0f, 0.03f, 0.0f};
    const engine::Material glow = Plain({0.25f, 0.95f, 1.0f, 1.0f}, 0.9f);
    const float segment = 2.0f * 3.14159265f * kRadius / kSegments * 0.7f;
    for (int k = 0; k < kSegments; ++k) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / kSegments;
        GameObject& piece = Mesh(scene, "RingPiece", &ring.transform(), engine::PrimitiveShape::Box,
                                 {kRadius * std::sin(a), 0.0f, kRadius * std::cos(a)}, {segment, 0.04f, 0.16f}, glow);
        piece.transform().localRotation = glm::angleAxis(a, glm::vec3(0.0f, 1.0f, 0.0f));
        piece.GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

}  // namespace

Avatar BuildAvatar(Scene& scene, const ContentData& content) {
    const AvatarTuning& tune = content.tuning.avatar;
    Avatar out;
    GameObject& avatar = scene.CreateObject("Player");
    avatar.tag = "Player";
    avatar.transform().localPosition = content.layout.startPosition;
    avatar.transform().localRotation = Yaw(content.layout.startYawDegrees);
    out.object = &avatar;

    avatar.AddComponent<engine::CapsuleCollider>();
    auto& motor = avatar.AddComponent<engine::CharacterMotor>();
    motor.capsuleRadius = tune.capsuleRadius;
    motor.capsuleHeight = tune.capsuleHeight;
    motor.capsuleYOffset = tune.capsuleHeight * 0.5f;
    out.motor = &motor;

    auto& animator = avatar.AddComponent<engine::Animator>();
    animator.SetController(BoxerAnimation::Build(content.tuning.animation));
    out.animator = &animator;

    auto& controller = avatar.AddComponent<ExampleCharacterController>();
    TuneController(controller, tune);
    controller.Motor.Reset(&motor);
    controller.animator.Reset(&animator);
    out.controller = &controller;

    auto& punchSound = avatar.AddComponent<engine::SoundSource>();
    punchSound.volume = 0.9f;
    out.punchSound = &punchSound;

    BoxerLook look;
    look.skin = ToMaterial(content.palette.skin);
    look.gloves = ToMaterial(content.palette.gloves);  // the glove shop puts the equipped glove on the anchors
    look.impactTime = content.tuning.animation.impactTime;
    out.model = BuildBoxerModel(scene, avatar, animator, look);
    controller.MeshRoot.Reset(out.model.root);
    GameObject& follow = scene.CreateObject("CameraFollowPoint", &avatar.transform());
    follow.transform().localPosition = {0.0f, content.tuning.camera.followHeight, 0.0f};
    controller.CameraFollowPoint.Reset(&follow);

    // The hit sphere sits in front of the chest; every punch clip's impact runs its test.
    GameObject& hitPoint = scene.CreateObject("AttackPoint", &avatar.transform());
    hitPoint.transform().localPosition = content.tuning.attack.sphereOffset;
    auto& sphere = hitPoint.AddComponent<AttackOverlapSphere>();
    sphere.attackRadius = content.tuning.attack.attackRadius;
    sphere.audioSource.Reset(&punchSound);
    sphere.soundAttack = {content.tuning.attack.soundHit, content.tuning.attack.soundMiss};
    engine::Ref<AttackOverlapSphere> hitTest(&sphere);
    animator.AddEventHandler(BoxerAnimation::hitEvent, [hitTest] {
        if (hitTest) hitTest->AttackEnemiesInRange();
    });

    auto& attack = avatar.AddComponent<PlayerAttack>();
    attack.anim.Reset(&animator);
    attack.comboDelay = content.tuning.attack.comboDelay;

    out.levelUpEffect = &BuildLevelUpEffect(scene, avatar);
    BuildMarker(scene, avatar);
    return out;
}

void BuildCamera(Scene& scene, const ContentData& content, Avatar& avatar) {
    const CameraTuning& tune = content.tuning.camera;
    GameObject& cameraObject = scene.CreateObject("MainCamera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = content.layout.startPosition + glm::vec3(0.0f, 5.0f, -tune.distance);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = tune.fieldOfView;
    camera.backgroundColor = content.palette.sky;

    auto& rig = cameraObject.AddComponent<engine::CameraRig>();
    rig.DefaultDistance = tune.distance;
    rig.TargetDistance = tune.distance;
    rig.MinDistance = tune.minDistance;
    rig.MaxDistance = tune.maxDistance;
    rig.DefaultVerticalAngle = tune.pitch;
    rig.MinVerticalAngle = -30.0f;
    rig.MaxVerticalAngle = 75.0f;
    rig.RotationSharpness = 20.0f;
    rig.FollowingSharpness = 30.0f;
    // Against a fence the rig looks over it rather than closing in on the boxer's head, and left alone it
    // settles back behind the boxer along the lane.
    rig.MinObstructedDistance = tune.minDistance;
    rig.PreferredDirection = {0.0f, 0.0f, 1.0f};

    // The player component lives beside the avatar; it wires the rig to the follow point at start-up.
    // Trees between the camera and the boxer fade out of the way.
    auto& fade = cameraObject.AddComponent<SceneryFade>();
    if (engine::GameObject* follow = avatar.controller->CameraFollowPoint.Get()) fade.target.Reset(follow);

    auto& player = avatar.object->AddComponent<ExamplePlayer>();
    player.Character.Reset(avatar.controller);
    player.CharacterCamera.Reset(&rig);
}

}  // namespace playscene
