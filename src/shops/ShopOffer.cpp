/*
 * Helpers behind the timed reward offers: they format bonus factors, switch the offer panel, gate
 * offers by elapsed time and hold the interstitial countdown, doing nothing when the panel or
 * countdown is absent.
 */
#include "shops/ShopOffer.h"

#include "services/TimerBeforeAdsNB.h"

#include <cstdio>

#include "engine/platform/Log.h"

namespace shopoffer {

std::string Percent(float factor) {
    const float scaled = factor * 100.0f;
    char buffer[32];
    // Seven digits hide float noise and %g drops trailing zeros, so 1.125 gives 112.5%.
    std::snprintf(buffer, sizeof buffer, "%.7g%%", static_cast<double>(scaled));
    return buffer;
}

std::string PercentStep(float from, float to) { return Percent(from) + " >> " + Percent(to); }

void ShowContainer(engine::CanvasGroup* container, bool visible) {
    if (!container) return;
    container->alpha = visible ? 1.0f : 0.0f;
    container->blocksRaycasts = visible;
}

bool TimeHasCome(float timer) {
    if (timer >= kRewardActivationTime) return true;
    engine::Log::Info(kTooEarlyLine);
    return false;
}

void HoldInterstitial() {
    if (TimerBeforeAdsNB* countdown = TimerBeforeAdsNB::Instance()) countdown->ShowInter(false);
}

}  // namespace shopoffer
