/*
 * Shows one glove entry and handles clicks on it. Initialize stores the owning shop and the
 * entry's position, then fills the widgets; later refreshes and clicks reach the live flags
 * through Entry. The price is paid in damage here, while the shop's ActiveButton does the
 * unlocking, equipping and saving.
 */
#include "shops/ButtonWeaponShop.h"

#include "analytics/AnalyticsEventLogger.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "shops/ShopOffer.h"
#include "shops/ShopWeaponManager.h"

void ButtonWeaponShop::Start() {
    if (currentButton) currentButton->onClick.Subscribe([this] { BuyWeapon(); });
}

void ButtonWeaponShop::OnEnable() {
    if (bound) CheckState();
}

WeaponShopData* ButtonWeaponShop::Entry() const {
    ShopWeaponManager* shop = shopTrailManager.Get();
    if (!bound || !shop || weaponShopData >= shop->saveData.size()) return nullptr;
    return &shop->saveData[weaponShopData];
}

void ButtonWeaponShop::Initialize(WeaponShopData& weapon, ShopWeaponManager& shop) {
    shopTrailManager.Reset(&shop);
    // Adding zero yields the normalised copy, and this one value is shown, compared with the
    // player's damage and charged.
    price = weapon.price + AlphabeticNotation(0.0);
    weaponShopData = static_cast<size_t>(&weapon - shop.saveData.data());
    // Must be set before CheckState below, as Entry returns null while it is false and the widgets
    // would keep their template look.
    bound = true;
    if (percentText) percentText->text = shopoffer::Percent(weapon.speedAttackBonus);
    if (priceText) priceText->text = price.ToString();
    if (icon) icon->shapes = weapon.icon;
    CheckState();
}

void ButtonWeaponShop::CheckState() {
    if (const WeaponShopData* entry = Entry()) ShowState(entry->isOpen, entry->isSelect);
}

void ButtonWeaponShop::BuyWeapon() {
    WeaponShopData* entry = Entry();
    ShopWeaponManager* shop = shopTrailManager.Get();
    PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    if (!entry || !shop) return;
    if (stats && stats->GetCurrentDamage() >= price && !entry->isOpen) {
        stats->SetDamage(AlphabeticNotation(-static_cast<double>(price)));
        shop->ActiveButton(*entry);
        if (auto* analytics = AnalyticsEventLogger::Instance()) analytics->LogShopGloves("gloves_cost_" + price.ToString());
    }
    if (entry->isOpen && !entry->isSelect) shop->ActiveButton(*entry);
}
