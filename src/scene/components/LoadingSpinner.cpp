#include "scene/components/LoadingSpinner.h"

#include <cmath>

#include "engine/Scene.h"

void LoadingSpinner::Update() {
    if (!ring) return;
    ring->fillMethod = engine::FillMethod::Radial360;
    // Fills over one turn, then empties over the next, so the ring reads as moving, not as a progress bar.
    const double phase = std::fmod(scene().time.realtimeSinceStartup * turnsPerSecond, 2.0);
    ring->fillAmount = static_cast<float>(phase < 1.0 ? phase : 2.0 - phase);
}
