/*
 * Gives each assigned ribbon the trail's gradient and passes its speed factor on; a speedBonus of
 * 1.5 means a top speed of 15.
 */
#include "shops/TrailController.h"

void TrailController::SetTrail(const TrailData& trailData) {
    for (const engine::Ref<engine::TrailRenderer>& renderer : trailRenderers) {
        if (!renderer) continue;
        renderer->colorGradient = trailData.gradient;
        if (characterController) characterController->MaxStableMoveSpeed = trailData.speedBonus * kBaseRunSpeed;
        if (animator) animator->SetFloat(kSpeedRun, trailData.speedBonus);
    }
}
