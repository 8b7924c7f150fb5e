#pragma once
// A loading animation: a ring that fills and empties round and round on its image while its object is
// active. It runs on real time, so it keeps moving while the game is paused.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class LoadingSpinner : public engine::Component {
public:
    engine::Ref<engine::Image> ring;
    float turnsPerSecond = 0.8f;

    void Update() override;
};
