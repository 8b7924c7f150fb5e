#pragma once
// Shows a gate's portal surface bright while its particle effect plays (the gate is open) and dim while
// it is stopped, so an open gate reads at a glance from across the level.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

class PortalGlow : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> effect;
    engine::Ref<engine::MeshRenderer> surface;
    engine::Material open;    // while the effect plays
    engine::Material closed;  // while it is stopped
    float pulseSpeed = 1.2f;  // pulses of the open glow per second

    void LateUpdate() override;

private:
    bool shown = false;      // a material has been applied
    bool shownOpen = false;  // ... and it was the open one
};
