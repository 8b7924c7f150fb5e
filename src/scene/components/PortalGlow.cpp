#include "scene/components/PortalGlow.h"

#include <cmath>

#include "engine/Scene.h"

void PortalGlow::LateUpdate() {
    if (!effect || !surface) return;
    const bool isOpen = effect->IsPlaying();
    // The whole material (with its texture name) only when the gate opens or closes; the pulse each frame.
    if (!shown || isOpen != shownOpen) {
        surface->material = isOpen ? open : closed;
        shown = true;
        shownOpen = isOpen;
    }
    if (!isOpen) return;
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(scene().time.time) * pulseSpeed * 6.28318f);
    surface->material.emission = open.emission * (0.75f + 0.25f * pulse);
}
