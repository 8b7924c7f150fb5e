#pragma once
// The HUD's glow behind a boost button: shown and pulsing while the button's glow effect plays (during
// an offer). The effect itself only keeps the state; a screen element has no place in the world for
// particles to fly in.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

class BoostGlow : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> effect;
    engine::Ref<engine::Image> glow;
    float pulseSpeed = 1.5f;  // pulses per second
    float peakAlpha = 0.85f;

    void LateUpdate() override;
};
