/*
 * Ties one trail's shop button to its entry in the shop. The shop calls Initialize with an element
 * of its saveData; the button keeps that element's position, and CheckState and BuyTrail look the
 * entry up again through Entry. Buying and equipping both go through the shop's ActiveButton,
 * which changes the flags and then calls CheckState on its buttons.
 */
#include "shops/ButtonTrail.h"

#include "analytics/AnalyticsEventLogger.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "shops/ShopOffer.h"
#include "shops/ShopTrailManager.h"

void ButtonTrail::Start() {
    if (currentButton) currentButton->onClick.Subscribe([this] { BuyTrail(); });
}

void ButtonTrail::OnEnable() {
    if (bound) CheckState();
}

TrailData* ButtonTrail::Entry() const {
    ShopTrailManager* shop = trailManager.Get();
    if (!bound || !shop || trailData >= shop->saveData.size()) return nullptr;
    return &shop->saveData[trailData];
}

void ButtonTrail::Initialize(TrailData& trail, ShopTrailManager& shop) {
    trailManager.Reset(&shop);
    price = trail.price;
    // The trail must be an element of shop.saveData, because the pointer difference is only a
    // position inside that array.
    trailData = static_cast<size_t>(&trail - shop.saveData.data());
    bound = true;
    if (percentText) percentText->text = shopoffer::Percent(trail.speedBonus);
    if (priceText) priceText->text = trail.price.ToString();
    if (trailImage && !trail.gradient.keys.empty()) trailImage->color = trail.gradient.keys.front().color;
    CheckState();
}

void ButtonTrail::CheckState() {
    if (const TrailData* entry = Entry()) ShowState(entry->isOpen, entry->isSelect);
}

void ButtonTrail::BuyTrail() {
    TrailData* entry = Entry();
    ShopTrailManager* shop = trailManager.Get();
    PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    if (!entry || !shop) return;
    if (stats && stats->GetCup() >= price && !entry->isOpen) {
        stats->SetCup(AlphabeticNotation(-static_cast<double>(price)));
        shop->ActiveButton(*entry);
        if (auto* analytics = AnalyticsEventLogger::Instance())
            analytics->LogShopTrail("Trail_Price_" + entry->price.ToString());
    }
    // After a purchase ActiveButton has already set both flags, so this runs only for a trail
    // owned before the click.
    if (entry->isOpen && !entry->isSelect) shop->ActiveButton(*entry);
}
