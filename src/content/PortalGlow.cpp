/*
 * Shows the closed material on the portal's surface until its effect plays, then the open one with
 * emission pulsing between 75 and 100 percent.
 */
#include "content/PortalGlow.h"

#include <cmath>

#include "engine/Scene.h"

void PortalGlow::LateUpdate() {
    if (!effect || !surface) return;
    if (!effect->IsPlaying()) {
        surface->material = closed;
        return;
    }
    surface->material = open;
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(scene().time.time) * pulseSpeed * 6.28318f);
    // Scaled from the open material each frame, so the pulse does not build up.
    surface->material.emission = open.emission * (0.75f + 0.25f * pulse);
}
