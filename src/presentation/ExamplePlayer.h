#pragma once
// Reads the player's input every frame and drives the avatar's controller and the camera rig: keyboard
// and mouse on desktop, the on-screen joystick layer in touch mode, and the automatic forward run of the
// auto-run boost.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/CameraRig.h"
#include "presentation/ExampleCharacterController.h"

class ExamplePlayer : public engine::Component {
public:
    static constexpr float lookScale = 2.0f;  // input units per axis unit, both modes
    static constexpr float zoomStep = 0.1f;   // per "Up"/"Down" press in touch mode

    engine::Ref<ExampleCharacterController> Character;  // editor: the avatar
    engine::Ref<engine::CameraRig> CharacterCamera;     // editor: the rig orbiting the avatar
    bool autoMove = false;                              // run forward whatever the input
    float lookSensitivity = 1.0f;                       // the settings' camera sensitivity, multiplies look input
    bool invertLookY = false;                           // the settings' invert

    // The auto-run toggle's hook.
    void AutoMove(bool active) { autoMove = active; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void HandleCharacterInput();
    void HandleCameraInput();
    bool TouchMode();
};
