/*
 * Builds a small playable scene from code and holds the components that run it. DemoPlayer reads
 * the input each frame and passes the move to DemoAvatarController, which stores it until the
 * character motor asks for a rotation and a velocity. The look and zoom go to the camera rig in
 * LateUpdate. BuildDemoScene creates the avatar, camera and sound before the HUD, because the
 * HUD's button changes the avatar's mesh and plays through its sound source.
 */
#include "scene/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CameraRig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/ICharacterController.h"
#include "engine/render/FloatingText.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoundSource.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Axis;
using engine::GameObject;
using engine::Scene;

// Gives the share of the remaining distance to cover in dt. The exponential makes two half steps
// land where one full step would, so smoothing does not depend on the step length. With sharpness
// 15 and dt 1/60 it is 1 - e^-0.25, about 0.22.
float Approach(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

// The motor contract in its smallest form: run on the ground toward the input, fall with gravity, jump.
class DemoAvatarController : public engine::Component, public engine::ICharacterController {
public:
    float maxSpeed = 7.0f;    // world units per second on the ground
    float sharpness = 15.0f;  // 1/s
    float airAcceleration = 15.0f;
    float jumpSpeed = 10.0f;  // world units per second
    glm::vec3 gravity{0.0f, -30.0f, 0.0f};

    void Awake() override {
        // The motor must sit on the same object by the time this wakes, as it is looked up only
        // here. UpdateVelocity uses the pointer unchecked, which holds because the controller
        // registers itself only with a motor it has found.
        motor = GetComponent<engine::CharacterMotor>();
        if (motor) motor->controller = this;
    }

    // forward/right in [-1, 1]; the move is relative to the camera's heading.
    void SetInputs(float forward, float right, const glm::quat& cameraRotation, bool jump) {
        glm::vec3 input{right, 0.0f, forward};
        // Limits a diagonal to full speed: (1, 1) has length 1.41 and is cut to 1. Shorter inputs
        // keep their length, so a half-tilted stick still means half speed.
        if (glm::dot(input, input) > 1.0f) input = glm::normalize(input);
        glm::vec3 planar = cameraRotation * glm::vec3(0, 0, 1);
        planar.y = 0.0f;
        // A camera looking straight up or down leaves almost nothing after flattening, and
        // normalizing that would divide by zero, so the heading falls back to world +Z.
        planar = glm::dot(planar, planar) > 1e-6f ? glm::normalize(planar) : glm::vec3(0, 0, 1);
        move = engine::LookRotation(planar) * input;
        // The request is only ever raised here, not overwritten with false, so a press survives
        // further calls until UpdateVelocity consumes it.
        if (jump) jumpRequested = true;
    }

    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void AfterCharacterUpdate(float) override {}
    bool IsColliderValidForCollisions(engine::Collider&) override { return true; }

    void UpdateRotation(glm::quat& rotation, float dt) override {
        // Without input the avatar keeps its facing; this also keeps a zero vector out of
        // normalize below.
        if (glm::dot(move, move) < 1e-6f) return;
        rotation = glm::slerp(rotation, engine::LookRotation(glm::normalize(move)), Approach(10.0f, dt));
    }

    // On the ground the velocity eases toward the input's speed along the slope; in the air only
    // the horizontal part is steered, and gravity works on the vertical part.
    void UpdateVelocity(glm::vec3& velocity, float dt) override {
        const glm::vec3 up{0, 1, 0};
        if (motor->GroundingStatus.isStableOnGround) {
            // Following the surface tangent keeps the speed the same on a slope as on the flat.
            // The tangent gives the direction and the input's length the pace: a length of 0.5
            // aims for 3.5 units per second.
            glm::vec3 target = motor->GetDirectionTangentToSurface(move, motor->GroundingStatus.groundNormal) *
                               glm::length(move) * maxSpeed;
            velocity = glm::mix(velocity, target, Approach(sharpness, dt));
            if (jumpRequested) {
                // Replaces the vertical speed instead of adding to it: at -2 it adds 12, at 3 it
                // adds 7, and both end at exactly 10. Running up or down a slope therefore does
                // not change the jump.
                velocity += up * (jumpSpeed - glm::dot(velocity, up));
                motor->ForceUnground();
            }
        } else {
            glm::vec3 planar = velocity - up * glm::dot(velocity, up);
            glm::vec3 wanted = move * maxSpeed;
            // Closes a share of the gap to the wanted horizontal velocity, at 60 steps per second
            // 15 / 60 / 7, about 0.036 per step. The cap of 1 stops a long step from overshooting,
            // and the floor of 0.01 avoids dividing by a zero maxSpeed.
            planar += (wanted - planar) * std::min(1.0f, airAcceleration * dt / std::max(maxSpeed, 0.01f));
            // The vertical part is taken from the incoming velocity, so air steering never alters
            // the fall.
            velocity = planar + up * glm::dot(velocity, up) + gravity * dt;
        }
        // Cleared in both branches, so a jump pressed in mid-air is dropped and not saved for the
        // landing.
        jumpRequested = false;
    }

private:
    engine::CharacterMotor* motor = nullptr;
    // Wanted move in world space, horizontal and at most 1 long; SetInputs writes it and both
    // motor callbacks read it.
    glm::vec3 move{0.0f};
    bool jumpRequested = false;
};

// Reads the input like the game's player does and drives the avatar and the camera rig.
class DemoPlayer : public engine::Component {
public:
    engine::Ref<DemoAvatarController> avatar;
    engine::Ref<engine::CameraRig> rig;
    engine::Ref<engine::SoundSource> punchSound;

    void Update() override {
        engine::Input& in = scene().input;
        if (in.GetKeyDown(engine::Key::Tab)) {
            in.cursorLocked = !in.cursorLocked;
            in.cursorVisible = !in.cursorLocked;
        }
        // Either layer moves the avatar: the keyboard's raw axes or the on-screen/controller joystick.
        float forward = in.GetAxisRaw(Axis::Vertical);
        float right = in.GetAxisRaw(Axis::Horizontal);
        // The joystick counts only when both keyboard axes are exactly zero, so the two layers
        // never add up to a faster move.
        if (forward == 0.0f && right == 0.0f) {
            forward = in.GetJoystickAxis(Axis::Vertical);
            right = in.GetJoystickAxis(Axis::Horizontal);
        }
        const bool jump = in.GetKeyDown(engine::Key::Space) || in.GetJoystickButtonDown(engine::InputButton::Jump);
        if (auto* a = avatar.Get(); a && rig) a->SetInputs(forward, right, rig->Rotation(), jump);
        if (in.GetMouseButtonDown(engine::MouseButton::Left) || in.GetJoystickButtonDown(engine::InputButton::Fire)) {
            if (auto* s = punchSound.Get()) {
                // The counter goes up before the test, so odd punches, starting with the first,
                // use the miss sound and even ones the hit sound.
                s->clip = (++punches % 2) ? "punch_miss" : "punch_hit";
                s->Play();
            }
        }
    }

    void LateUpdate() override {
        engine::Input& in = scene().input;
        glm::vec3 look{0.0f};
        // The mouse turns the camera only while the right button is held or the cursor is locked
        // with Tab; the joystick's look is added in either case.
        if (in.GetMouseButton(engine::MouseButton::Right) || in.cursorLocked)
            look = {2.0f * in.GetAxisRaw(Axis::MouseX), 2.0f * in.GetAxisRaw(Axis::MouseY), 0.0f};
        look.x += 2.0f * in.GetJoystickAxis(Axis::LookX);
        look.y += 2.0f * in.GetJoystickAxis(Axis::LookY);
        float zoom = -in.GetAxisRaw(Axis::MouseScrollWheel);
        // A pressed button replaces the wheel's value for this frame, and Down wins if both are
        // pressed. Up has the same sign as a positive wheel value, which is negated above.
        if (in.GetJoystickButtonDown(engine::InputButton::Up)) zoom = -0.1f;
        if (in.GetJoystickButtonDown(engine::InputButton::Down)) zoom = 0.1f;
        if (auto* r = rig.Get()) r->UpdateWithInput(scene().time.deltaTime, zoom, look);
    }

private:
    int punches = 0;
};

// Shows a floating "+N" over its object now and then, and counts down a health bar.
class DemoPopups : public engine::Component {
public:
    engine::Ref<engine::Image> healthFill;
    float interval = 1.2f;  // seconds of game time

    void Update() override {
        timer += scene().time.deltaTime;
        if (timer < interval) return;
        // Subtracting keeps the overshoot, so the average pace stays at 1.2 s: a timer of 1.25
        // leaves 0.05. At most one number appears per frame; after a 3 s frame the remaining 1.8 s
        // triggers the next one a frame later.
        timer -= interval;
        ++count;
        engine::FloatingText::Spawn(scene(), transform().Position() + glm::vec3(1.4f, 1.0f, 0.0f),
                                    "+" + std::to_string(count * 5));
        // A full bar steps 1.0, 0.9 and so on down to 0.1, then refills. The limit of 0.15 lies
        // midway between the last two steps, so rounding errors from repeated subtraction cannot
        // shift the refill.
        if (auto* fill = healthFill.Get())
            fill->fillAmount = fill->fillAmount <= 0.15f ? 1.0f : fill->fillAmount - 0.1f;
    }

private:
    float timer = 0.0f;
    int count = 0;
};

// Creates a coloured box that also collides. The position is the box's centre, so one resting on
// the floor needs y at half its height; the size is applied as the object's scale.
GameObject& Solid(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                  glm::quat rotation = {1, 0, 0, 0}) {
    GameObject& go = scene.CreateObject(name);
    go.transform().localPosition = position;
    go.transform().localRotation = rotation;
    go.transform().localScale = size;
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.shape = engine::PrimitiveShape::Box;
    mesh.material.color = color;
    go.AddComponent<engine::BoxCollider>();
    return go;
}

void BuildWorld(Scene& scene) {
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().localRotation = engine::LookRotation(glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f)));
    sun.AddComponent<engine::DirectionalLight>();

    GameObject& floor = scene.CreateObject("Floor");
    floor.transform().localScale = {5.0f, 1.0f, 5.0f};
    auto& plane = floor.AddComponent<engine::MeshRenderer>();
    plane.shape = engine::PrimitiveShape::Plane;
    plane.material.color = {0.42f, 0.62f, 0.36f, 1.0f};
    plane.castShadows = false;
    // The visible floor has no collider of its own. This unseen box does the colliding: 1 high and
    // centred at -0.5, its top lies exactly at y = 0.
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
    ground.AddComponent<engine::BoxCollider>().size = {50.0f, 1.0f, 50.0f};

    // Crates A and B stand on the floor with y at half their size. C rests on B: B's top is at
    // 2.0, plus half of C's 1.0 gives 2.5.
    Solid(scene, "CrateA", {3.0f, 0.75f, 6.0f}, glm::vec3(1.5f), {0.85f, 0.55f, 0.25f, 1.0f});
    Solid(scene, "CrateB", {-4.0f, 1.0f, 8.0f}, glm::vec3(2.0f), {0.3f, 0.55f, 0.9f, 1.0f});
    Solid(scene, "CrateC", {-4.0f, 2.5f, 8.0f}, glm::vec3(1.0f), {0.95f, 0.85f, 0.3f, 1.0f});
    // The tilt lifts the far end and sinks the near edge slightly below the floor, so the avatar
    // can walk onto the ramp without a step.
    Solid(scene, "Ramp", {6.0f, 0.4f, 12.0f}, {3.0f, 0.3f, 5.0f}, {0.65f, 0.65f, 0.7f, 1.0f},
          glm::angleAxis(glm::radians(-15.0f), glm::vec3(1, 0, 0)));
    // Centres run from x = -3 to 3 in steps of 2; with boxes 1.8 wide this leaves gaps of 0.2.
    for (int i = 0; i < 4; ++i)
        Solid(scene, "Wall", {-3.0f + 2.0f * static_cast<float>(i), 1.0f, 16.0f}, {1.8f, 2.0f, 0.6f},
              {0.8f, 0.3f + 0.1f * static_cast<float>(i), 0.3f, 1.0f});
}

// The punching bag stand-in: a box with a health bar on a world canvas, a label and popups.
void BuildTarget(Scene& scene) {
    GameObject& bag = Solid(scene, "Bag", {0.0f, 1.1f, 9.0f}, {1.0f, 2.2f, 1.0f}, {0.75f, 0.15f, 0.15f, 1.0f});
    auto& popups = bag.AddComponent<DemoPopups>();

    // The label and the health canvas are scene-level objects, not children of the bag, whose
    // scale of 1 by 2.2 by 1 would stretch them. Moving the bag therefore means moving their
    // positions as well.
    GameObject& label = scene.CreateObject("BagLabel");
    label.transform().localPosition = {0.0f, 3.3f, 9.0f};
    auto& text = label.AddComponent<engine::Text3D>();
    text.text = "Bag";
    text.size = 0.45f;

    GameObject& canvasObject = scene.CreateObject("BagHealth");
    canvasObject.transform().localPosition = {0.0f, 2.7f, 9.0f};
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas.referenceResolution = {200.0f, 26.0f};
    // Turns canvas units into world size: 200 by 26 at 0.01 gives a bar 2.0 wide and 0.26 high.
    canvas.worldUnitsPerPixel = 0.01f;
    GameObject& back = scene.CreateObject("Back", &canvasObject.transform());
    back.AddComponent<engine::RectTransform>().Stretch();
    auto& backImage = back.AddComponent<engine::Image>();
    backImage.color = {0.1f, 0.1f, 0.12f, 0.85f};
    backImage.cornerRadius = 6.0f;
    GameObject& fill = scene.CreateObject("Fill", &back.transform());
    fill.AddComponent<engine::RectTransform>().Stretch(3.0f);
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.color = {0.35f, 0.9f, 0.35f, 1.0f};
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    fillImage.cornerRadius = 4.0f;
    // The popups component was added before the fill image existed, so it is connected last.
    popups.healthFill.Reset(&fillImage);
}

// The offset counts from the anchor with y pointing up, so elements at the right or top edge need
// negative values to move inward: anchor {1, 1} with {-40, -30} sits 40 left of and 30 below the
// corner.
GameObject& UiElement(Scene& scene, const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<engine::RectTransform>().Anchor(anchor, size, offset);
    return go;
}

engine::Text& Label(GameObject& go, std::string text, float size, engine::TextAlign align = engine::TextAlign::Left) {
    auto& t = go.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.align = align;
    return t;
}

void BuildHud(Scene& scene, engine::MeshRenderer& avatarMesh, engine::SoundSource& sound) {
    GameObject& canvasObject = scene.CreateObject("Hud");
    canvasObject.AddComponent<engine::Canvas>();
    engine::Transform& root = canvasObject.transform();

    GameObject& title = UiElement(scene, "Title", root, {0.0f, 1.0f}, {1100.0f, 70.0f}, {40.0f, -30.0f});
    Label(title, "Boxer demo", 56.0f);
    GameObject& help = UiElement(scene, "Help", root, {0.0f, 1.0f}, {1100.0f, 50.0f}, {40.0f, -100.0f});
    Label(help, "WASD: run   Space: jump   right mouse: look   wheel: zoom   Esc: menu", 30.0f).color = {1.0f, 0.95f,
                                                                                                         0.8f, 1.0f};

    // Counters as the game shows them: an icon and a number on a dark pill.
    const char* icons[] = {"cup", "damage"};
    const char* values[] = {"12", "1.500K"};
    for (int i = 0; i < 2; ++i) {
        GameObject& pill = UiElement(scene, "Counter", root, {1.0f, 1.0f}, {300.0f, 84.0f},
                                     {-40.0f, -30.0f - 100.0f * static_cast<float>(i)});
        auto& bg = pill.AddComponent<engine::Image>();
        bg.color = {0.05f, 0.07f, 0.12f, 0.6f};
        // Half the pill's height of 84, which rounds the ends into full semicircles. The second
        // pill sits 100 lower, leaving 16 between them.
        bg.cornerRadius = 42.0f;
        bg.raycastTarget = false;
        GameObject& icon = UiElement(scene, "Icon", pill.transform(), {0.0f, 0.5f}, {72.0f, 72.0f}, {8.0f, 0.0f});
        icon.AddComponent<engine::Image>().sprite = icons[i];
        GameObject& value = UiElement(scene, "Value", pill.transform(), {1.0f, 0.5f}, {200.0f, 70.0f}, {-24.0f, 0.0f});
        Label(value, values[i], 44.0f, engine::TextAlign::Right);
    }

    // The sprite set, and the captions in the three scripts the game uses.
    const char* sprites[] = {"pet_0", "pet_1", "pet_2", "pet_3", "glove", "trail", "video", "gift", "lock"};
    // The count must match the sprites array. Slots are 96 wide and 110 apart, leaving gaps of 14.
    for (int i = 0; i < 9; ++i) {
        GameObject& slot = UiElement(scene, "Sprite", root, {0.0f, 0.0f}, {96.0f, 96.0f},
                                     {40.0f + 110.0f * static_cast<float>(i), 40.0f});
        auto& image = slot.AddComponent<engine::Image>();
        image.sprite = sprites[i];
        image.raycastTarget = false;
        if (std::string_view(sprites[i]) == "trail") image.color = {0.4f, 0.8f, 1.0f, 1.0f};
    }
    GameObject& captions = UiElement(scene, "Captions", root, {0.0f, 0.0f}, {1000.0f, 50.0f}, {40.0f, 150.0f});
    Label(captions, "Активировать · 装备 · 普通", 34.0f);

    GameObject& buttonObject = UiElement(scene, "ColourButton", root, {1.0f, 0.0f}, {340.0f, 110.0f}, {-40.0f, 40.0f});
    auto& face = buttonObject.AddComponent<engine::Image>();
    face.color = {0.98f, 0.65f, 0.15f, 1.0f};
    face.cornerRadius = 30.0f;
    auto& button = buttonObject.AddComponent<engine::Button>();
    GameObject& caption = UiElement(scene, "Caption", buttonObject.transform(), {0.5f, 0.5f}, {320.0f, 100.0f}, {0, 0});
    auto& captionText = Label(caption, "New colour", 42.0f, engine::TextAlign::Center);
    engine::Ref<engine::MeshRenderer> mesh(&avatarMesh);
    engine::Ref<engine::Text> text(&captionText);
    engine::Ref<engine::SoundSource> cue(&sound);
    // The handler outlives this function, so it captures Refs by value instead of the local
    // references and checks each before use. The lambda is mutable because it keeps its own click
    // count.
    button.onClick.Subscribe([mesh, text, cue, clicks = 0]() mutable {
        static constexpr glm::vec4 kColours[] = {
            {0.2f, 0.5f, 1.0f, 1.0f}, {0.95f, 0.3f, 0.3f, 1.0f}, {0.3f, 0.85f, 0.4f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f}};
        ++clicks;
        // The avatar starts in the first colour, so counting before indexing makes the first click
        // show the second one; the fourth click returns to the start.
        if (auto* m = mesh.Get()) m->material.color = kColours[clicks % 4];
        if (auto* t = text.Get()) t->text = "New colour (" + std::to_string(clicks) + ")";
        if (auto* s = cue.Get()) {
            s->clip = "cup";
            s->Play();
        }
    });
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    BuildWorld(scene);
    BuildTarget(scene);

    GameObject& avatarObject = scene.CreateObject("Avatar");
    avatarObject.tag = "Player";
    avatarObject.transform().localPosition = {0.0f, 0.0f, 2.0f};
    avatarObject.AddComponent<engine::CapsuleCollider>();
    avatarObject.AddComponent<engine::CharacterMotor>();
    auto& controller = avatarObject.AddComponent<DemoAvatarController>();
    auto& sound = avatarObject.AddComponent<engine::SoundSource>();
    GameObject& body = scene.CreateObject("Body", &avatarObject.transform());
    body.transform().localPosition = {0.0f, 1.0f, 0.0f};
    auto& bodyMesh = body.AddComponent<engine::MeshRenderer>();
    bodyMesh.shape = engine::PrimitiveShape::Capsule;
    bodyMesh.material.color = {0.2f, 0.5f, 1.0f, 1.0f};
    GameObject& nose = scene.CreateObject("Glove", &avatarObject.transform());
    nose.transform().localPosition = {0.0f, 1.2f, 0.55f};
    nose.transform().localScale = glm::vec3(0.45f);
    auto& glove = nose.AddComponent<engine::MeshRenderer>();
    glove.shape = engine::PrimitiveShape::Sphere;
    glove.material.color = {0.9f, 0.15f, 0.15f, 1.0f};
    // A child of the avatar, so it moves along; the camera aims 1.6 above the avatar's origin, not
    // at its feet.
    GameObject& followPoint = scene.CreateObject("CameraFollowPoint", &avatarObject.transform());
    followPoint.transform().localPosition = {0.0f, 1.6f, 0.0f};

    GameObject& cameraObject = scene.CreateObject("MainCamera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.0f, 4.0f, -5.0f};
    cameraObject.AddComponent<engine::Camera>();
    auto& rig = cameraObject.AddComponent<engine::CameraRig>();
    rig.DefaultDistance = 7.0f;
    rig.MinDistance = 2.0f;
    rig.MaxDistance = 14.0f;
    rig.DefaultVerticalAngle = 18.0f;
    rig.MinVerticalAngle = -30.0f;
    rig.MaxVerticalAngle = 75.0f;
    rig.RotationSharpness = 20.0f;
    rig.FollowingSharpness = 30.0f;
    rig.SetFollowTransform(&followPoint.transform());
    // The avatar's own capsules go on the rig's ignore list, so that the body being followed does
    // not count as an obstacle for the camera.
    std::vector<engine::CapsuleCollider*> own;
    avatarObject.GetComponentsInChildren(own);
    rig.ignoredColliders.assign(own.begin(), own.end());

    auto& player = scene.CreateObject("DemoInput").AddComponent<DemoPlayer>();
    // DemoPlayer lives on its own object and reaches the others only through these references; it
    // skips whatever is not set.
    player.avatar.Reset(&controller);
    player.rig.Reset(&rig);
    player.punchSound.Reset(&sound);

    BuildHud(scene, bodyMesh, sound);
}
