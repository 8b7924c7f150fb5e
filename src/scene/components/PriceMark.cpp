/*
 * Compares the held currency with the cost callback on every late update and keeps the answer for
 * Affordable().
 */
#include "scene/components/PriceMark.h"

#include "gameplay/PlayerStatisticsUi.h"

namespace {
constexpr glm::vec4 kCanPay{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCannotPay{1.0f, 0.55f, 0.5f, 1.0f};
}  // namespace

void PriceMark::LateUpdate() {
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    // Without statistics or a cost callback, the last answer and look stay as they were.
    if (!stats || !cost) return;
    const AlphabeticNotation held = paidWithCups ? stats->GetCup() : stats->GetCurrentDamage();
    affordable = static_cast<double>(held) >= static_cast<double>(cost());
    if (lock) lock->SetActive(!affordable);
    if (price) price->color = affordable ? kCanPay : kCannotPay;
}
