/*
 * Pulses the glow's alpha between 55% and 100% of peakAlpha while the effect plays, and hides it
 * otherwise.
 */
#include "scene/components/BoostGlow.h"

#include <cmath>

#include "engine/Scene.h"

void BoostGlow::LateUpdate() {
    if (!effect || !glow) return;
    if (!effect->IsPlaying()) {
        glow->color.w = 0.0f;
        return;
    }
    // Shifts the sine into 0 to 1; pulseSpeed is in cycles per second.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(scene().time.time) * pulseSpeed * 6.28318f);
    glow->color.w = peakAlpha * (0.55f + 0.45f * pulse);
}
