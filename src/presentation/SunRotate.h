#pragma once
// Turns its object steadily about the object's own forward axis (the sun's slow sweep).
#include "engine/Component.h"

class SunRotate : public engine::Component {
public:
    float speed = 0.0f;  // editor: degrees per second of game time

    void Update() override;
};
