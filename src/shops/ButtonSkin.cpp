/*
 * Ties a shop button to one entry of the shop's save data and offers it for payment or for a
 * rewarded video. Initialize must run first, because Entry returns null until then. Both ways of
 * getting the skin end in ShopSkinManager::ActiveButton. On the video path, ActiveReward marks the
 * request, GetSkin grants it when the reward event arrives, and ClearPending drops the mark
 * however the video ends.
 */
#include "shops/ButtonSkin.h"

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "shops/ShopSkinManager.h"

void ButtonSkin::Start() {
    if (currentButton) currentButton->onClick.Subscribe([this] { BuySkin(); });
    if (rewardButton) rewardButton->onClick.Subscribe([this] { ActiveReward(); });
}

void ButtonSkin::OnEnable() {
    // The component can be enabled before Initialize has bound it; later on, this picks up changes
    // made while it was hidden.
    if (bound) CheckState();
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { GetSkin(id); });
}

void ButtonSkin::OnDisable() { rewardSubscription.Reset(); }

// Looked up by index on every use, because a stored pointer would dangle if the vector
// reallocated; an index past the end gives null.
SkinData* ButtonSkin::Entry() const {
    ShopSkinManager* shop = skinManager.Get();
    if (!bound || !shop || skinData >= shop->saveData.size()) return nullptr;
    return &shop->saveData[skinData];
}

void ButtonSkin::Initialize(SkinData& entry, ShopSkinManager& shop) {
    skinManager.Reset(&shop);
    price = entry.price;
    // The index comes from pointer subtraction, so `entry` must be a reference into shop.saveData
    // itself, not a copy; its third element gives 2.
    skinData = static_cast<size_t>(&entry - shop.saveData.data());
    bound = true;
    if (priceText) priceText->text = entry.price.ToString();
    if (skinImage) skinImage->shapes = entry.icon;
    CheckState();
}

void ButtonSkin::CheckState() {
    const SkinData* entry = Entry();
    if (!entry) return;
    ShowState(entry->isOpen, entry->isSelect);
    // A skin already owned and worn has nothing left to offer, so the video button goes.
    if (entry->isOpen && entry->isSelect && rewardButton) rewardButton->gameObject().SetActive(false);
}

void ButtonSkin::ActiveRewardButton() {
    const SkinData* entry = Entry();
    if (!entry || entry->isOpen) return;
    if (rewardButton) rewardButton->gameObject().SetActive(true);
    if (currentButton) currentButton->gameObject().SetActive(false);
}

void ButtonSkin::BuySkin() {
    SkinData* entry = Entry();
    ShopSkinManager* shop = skinManager.Get();
    PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    if (!entry || !shop) return;
    if (stats && stats->GetCurrentDamage() >= price && !entry->isOpen) {
        // The price is passed negated: a cost of 50 goes in as -50.
        stats->SetDamage(AlphabeticNotation(-static_cast<double>(price)));
        shop->ActiveButton(*entry);
        if (auto* analytics = AnalyticsEventLogger::Instance()) analytics->LogShopSkins("skin_cost_" + price.ToString());
    }
    // Reads the flags afresh after a possible purchase; an owned but unselected skin is activated
    // here without payment.
    if (entry->isOpen && !entry->isSelect) shop->ActiveButton(*entry);
}

void ButtonSkin::ActiveReward() {
    // Further clicks are ignored while a request is pending.
    if (activeReward) return;
    activeReward = true;
    // Hear how this request ends, so the mark never outlives its video: closed (earned or not; an earned
    // reward has been granted by then, or went unheard while this button was hidden) or failed to load.
    if (NimboGame* game = NimboGame::Instance(); game && game->manager) {
        // Subscribed before the video is requested, so that even an immediate failure is heard.
        closedSubscription = engine::Subscription<>(game->manager->rewardedClosed, [this] { ClearPending(); });
        failedSubscription = engine::Subscription<const ads::LoadError&>(
            game->manager->rewardedFailedToLoad, [this](const ads::LoadError&) { ClearPending(); });
    }
    // Restarts the interstitial clock, so no countdown follows closely on this video.
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(kRewardId);
    if (auto* analytics = AnalyticsEventLogger::Instance()) analytics->LogVideoAdsStarted("ads_offer_skin", "rewarded");
}

void ButtonSkin::ClearPending() {
    activeReward = false;
    closedSubscription.Reset();
    failedSubscription.Reset();
}

void ButtonSkin::GetSkin(int id) {
    // Every enabled ButtonSkin hears the event, so the id alone is not enough; the pending mark
    // singles out the button that asked.
    if (id != kRewardId || !activeReward) return;
    GetWeaponReward();
}

void ButtonSkin::GetWeaponReward() {
    // Dropped before granting, so a repeated reward event finds no mark and cannot grant twice.
    ClearPending();
    SkinData* entry = Entry();
    ShopSkinManager* shop = skinManager.Get();
    if (entry && shop) shop->ActiveButton(*entry);
    if (auto* analytics = AnalyticsEventLogger::Instance()) {
        analytics->LogVideoAdsFinish("ads_offer_skin", "rewarded", "watched");
        analytics->LogShopSkins("skin_reward");
    }
}
