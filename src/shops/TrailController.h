#pragma once
// The equipped trail on the player's avatar: the ribbon's colours and the run speed that goes with it.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/ExampleCharacterController.h"
#include "shops/TrailData.h"

class TrailController : public engine::Component {
public:
    static constexpr const char* kSpeedRun = "SpeedRun";  // animator float parameter
    static constexpr float kBaseRunSpeed = 10.0f;          // MaxStableMoveSpeed at factor 1

    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;  // editor
    engine::Ref<ExampleCharacterController> characterController;    // editor
    engine::Ref<engine::Animator> animator;                          // editor

    // Per renderer: its gradient, then the run speed and "SpeedRun" (so with no renderer, neither).
    void SetTrail(const TrailData& trailData);
};
