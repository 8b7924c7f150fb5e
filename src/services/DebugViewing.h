#pragma once
// A diagnostic readout: a cube that turns while game time runs, the time scale and whether all sound is
// paused. Every reference is optional.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class DebugViewing : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 30.0f;  // about the cube's own up axis, game time

    engine::Ref<engine::GameObject> cubeRotation;  // editor
    engine::Ref<engine::Text> timeScale;           // editor: "timeScale: <scale>"
    engine::Ref<engine::Text> audioPause;          // editor: "audioPause: True" or "False"

    void Update() override;
};
