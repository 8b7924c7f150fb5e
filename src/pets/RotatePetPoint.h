#pragma once
// Turns the holder of the three follow slots about its own vertical axis, carrying them round the avatar.
#include "engine/Component.h"

class RotatePetPoint : public engine::Component {
public:
    static constexpr float degreesPerSecond = 100.0f;  // game time
    void Update() override;
};
