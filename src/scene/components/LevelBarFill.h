#pragma once
// Fills the HUD's level bar with the player's progress toward the next level, read from the statistics
// each frame (the statistics keep the one copy of the numbers).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class LevelBarFill : public engine::Component {
public:
    engine::Ref<engine::Image> fill;

    void LateUpdate() override;
};
