#pragma once
// The return trigger: leads back to the previous level. Switched off (collider and decoration) on level 1.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gameplay/UpdateAll.h"

class BackMoveLevel : public engine::Component {
public:
    int currentLevel = 0;                     // copy of the saved level
    engine::Ref<engine::GameObject> effect;   // editor: decoration shown while the trigger is usable
    engine::Ref<engine::GameObject> canvas;   // editor: label turned to face the camera

    // Re-reads the level and switches the trigger; at start-up and on every restart.
    void StartGame();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Camera> mainCamera;
    RestartHook restart;
    bool started = false;
};
