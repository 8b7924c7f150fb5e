/*
 * Gathers each frame's keys, axes and on-screen controls into one record for the avatar, and feeds
 * look and zoom to the camera rig. Start ties the rig to the avatar. The avatar is served in
 * Update and the camera in LateUpdate, so movement follows the rotation the rig had before this
 * frame's look input.
 */
#include "presentation/ExamplePlayer.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "presentation/MobileInputManager.h"

void ExamplePlayer::Start() {
    engine::Input& input = scene().input;
    input.cursorLocked = false;
    input.cursorVisible = true;
    if (!Character || !CharacterCamera) return;

    if (Character->CameraFollowPoint) CharacterCamera->SetFollowTransform(&Character->CameraFollowPoint->transform());
    // The rig must not pull in for the avatar's own colliders.
    std::vector<engine::Collider*> own;
    // The list is taken once, so colliders added to the avatar later are not in it.
    Character->gameObject().GetComponentsInChildren(own, true);
    CharacterCamera->ignoredColliders = own;
}

void ExamplePlayer::Update() {
    engine::Input& input = scene().input;
    if (input.GetKeyDown(engine::Key::Tab)) {
        input.cursorLocked = !input.cursorLocked;
        input.cursorVisible = !input.cursorLocked;
    }
    HandleCharacterInput();
}

void ExamplePlayer::LateUpdate() { HandleCameraInput(); }

bool ExamplePlayer::TouchMode() {
    // Without a manager in the scene the game counts as desktop.
    MobileInputManager* mode = MobileInputManager::Instance();
    return mode && mode->IsMobileDevice();
}

void ExamplePlayer::HandleCharacterInput() {
    if (!Character) return;
    const engine::Input& input = scene().input;
    PlayerCharacterInputs inputs;
    // The keyboard (and the gamepad and the bot, which feed it) keeps working beside the touch controls:
    // the on-screen stick wins while it is pushed.
    inputs.MoveAxisForward = input.GetAxisRaw(engine::Axis::Vertical);
    inputs.MoveAxisRight = input.GetAxisRaw(engine::Axis::Horizontal);
    inputs.JumpDown = input.GetKeyDown(engine::Key::Space);
    if (TouchMode()) {
        const float forward = input.GetJoystickAxis(engine::Axis::Vertical);
        const float right = input.GetJoystickAxis(engine::Axis::Horizontal);
        // The stick replaces both axes together: pushed only to the right at 0.3, it gives forward
        // 0 even with the forward key held.
        if (forward != 0.0f || right != 0.0f) {
            inputs.MoveAxisForward = forward;
            inputs.MoveAxisRight = right;
        }
        inputs.JumpDown = inputs.JumpDown || input.GetJoystickButtonDown(engine::InputButton::Jump);
    }
    // Set after keys and stick so that it overrides both; sideways input still steers.
    if (autoMove) inputs.MoveAxisForward = 1.0f;
    // Without a rig the rotation stays identity, and forward is the world's z axis.
    if (CharacterCamera) inputs.CameraRotation = CharacterCamera->Rotation();
    Character->SetInputs(inputs);
}

void ExamplePlayer::HandleCameraInput() {
    if (!CharacterCamera) return;
    const engine::Input& input = scene().input;
    glm::vec2 look{0.0f};
    float zoom = 0.0f;
    // The mouse turns the camera only while the right button is held; otherwise look starts at
    // zero.
    const bool dragging = input.GetMouseButton(engine::MouseButton::Right);
    if (dragging)
        look = {lookScale * input.GetAxisRaw(engine::Axis::MouseX), lookScale * input.GetAxisRaw(engine::Axis::MouseY)};
    // The sign is turned so that a positive wheel value zooms the same way as the Up button's
    // -zoomStep.
    zoom = -input.GetAxisRaw(engine::Axis::MouseScrollWheel);
    if (TouchMode()) {
        // The gamepad's right stick feeds both layers; a drag already carries it.
        if (!dragging)
            look = {lookScale * input.GetJoystickAxis(engine::Axis::LookX),
                    lookScale * input.GetJoystickAxis(engine::Axis::LookY)};
        // A press replaces the wheel's value, and Down wins if both are pressed.
        if (input.GetJoystickButtonDown(engine::InputButton::Up)) zoom = -zoomStep;
        if (input.GetJoystickButtonDown(engine::InputButton::Down)) zoom = zoomStep;
    }
    look *= lookSensitivity;
    if (invertLookY) look.y = -look.y;
    CharacterCamera->UpdateWithInput(scene().time.deltaTime, zoom, glm::vec3(look, 0.0f));
}
