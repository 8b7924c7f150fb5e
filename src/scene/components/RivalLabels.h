#pragma once
// The rivals' names stay out of the way: small, fading out with distance from the camera, and only the
// nearest few shown, so a crowd at the bag does not bury the view under labels.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Text3D.h"

class RivalLabels : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text3D>> labels;
    int maxShown = 3;
    float fullUntil = 7.0f;  // world units from the camera: fully shown nearer than this ...
    float goneAt = 20.0f;    // ... and faded out by this distance

    void LateUpdate() override;
};
