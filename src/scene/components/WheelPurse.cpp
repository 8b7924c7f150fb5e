/*
 * Mirrors the wheel's coin count and paid-turn state, rewriting the text only when the count
 * changes.
 */
#include "scene/components/WheelPurse.h"

#include <string>

void WheelPurse::LateUpdate() {
    if (!wheel) return;
    // shownCoins starts at -1, so a purse of 0 still gets written the first time.
    if (coinsText && wheel->_currentCoinsAmount != shownCoins) {
        shownCoins = wheel->_currentCoinsAmount;
        coinsText->text = std::to_string(shownCoins);
    }
    if (!paidButton) return;
    const bool canPay = wheel->IsPaidTurnEnabled && wheel->_currentCoinsAmount >= wheel->TurnCost;
    paidButton->interactable = canPay;
    if (auto* face = paidButton->GetComponent<engine::Image>()) face->color.w = canPay ? 1.0f : 0.45f;
}
