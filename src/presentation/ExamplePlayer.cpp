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
    MobileInputManager* mode = MobileInputManager::Instance();
    return mode && mode->IsMobileDevice();
}

void ExamplePlayer::HandleCharacterInput() {
    if (!Character) return;
    const engine::Input& input = scene().input;
    PlayerCharacterInputs inputs;
    if (TouchMode()) {
        inputs.MoveAxisForward = input.GetJoystickAxis(engine::Axis::Vertical);
        inputs.MoveAxisRight = input.GetJoystickAxis(engine::Axis::Horizontal);
        inputs.JumpDown = input.GetJoystickButtonDown(engine::InputButton::Jump);
    } else {
        inputs.MoveAxisForward = input.GetAxisRaw(engine::Axis::Vertical);
        inputs.MoveAxisRight = input.GetAxisRaw(engine::Axis::Horizontal);
        inputs.JumpDown = input.GetKeyDown(engine::Key::Space);
    }
    if (autoMove) inputs.MoveAxisForward = 1.0f;
    if (CharacterCamera) inputs.CameraRotation = CharacterCamera->Rotation();
    Character->SetInputs(inputs);
}

void ExamplePlayer::HandleCameraInput() {
    if (!CharacterCamera) return;
    const engine::Input& input = scene().input;
    glm::vec2 look{0.0f};
    float zoom = 0.0f;
    if (TouchMode()) {
        look = {lookScale * input.GetJoystickAxis(engine::Axis::LookX),
                lookScale * input.GetJoystickAxis(engine::Axis::LookY)};
        if (input.GetJoystickButtonDown(engine::InputButton::Up)) zoom = -zoomStep;
        if (input.GetJoystickButtonDown(engine::InputButton::Down)) zoom = zoomStep;
    } else {
        if (input.GetMouseButton(engine::MouseButton::Right))
            look = {lookScale * input.GetAxisRaw(engine::Axis::MouseX),
                    lookScale * input.GetAxisRaw(engine::Axis::MouseY)};
        zoom = -input.GetAxisRaw(engine::Axis::MouseScrollWheel);
    }
    CharacterCamera->UpdateWithInput(scene().time.deltaTime, zoom, glm::vec3(look, 0.0f));
}
