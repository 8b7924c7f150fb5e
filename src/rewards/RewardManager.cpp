/*
 * Turns the player's level and finished videos into boosts. Update polls the level and reveals
 * buttons until all three are out. ExampleOpenRewardAd sends a request to NimboGame, and the
 * answer comes back through RewardVideoEvent to Rewarded, which starts the matching button's timer
 * and sets its boost key to 1.
 */
#include "rewards/RewardManager.h"

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/platform/Platform.h"
#include "gameplay/BoostKeys.h"
#include "gameplay/PlayerStatisticsUi.h"

namespace {

engine::SettingsStore& Settings() { return engine::Platform::Current().Settings(); }

void LogWatched(const char* placement) {
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogVideoAdsFinish(placement, "rewarded", "watched");
}

}  // namespace

void RewardManager::Start() {
    Settings().SetInt(BoostKeys::damageX2, 0);
    Settings().SetInt(BoostKeys::x2Radius, 0);
    Settings().SetInt(BoostKeys::autoClick, 0);
}

void RewardManager::Update() {
    if (OpenAll) return;
    if (const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance())
        Unlock(static_cast<double>(stats->GetCurrentLevelPlayer()));
}

// The thresholds rise in the order 2, 5, 8, and the early return relies on automatic attacks
// having the lowest. Level 6 shows buttons 2 and 0 and keeps polling; level 8 shows button 1 too
// and sets OpenAll.
void RewardManager::Unlock(double level) {
    if (level < autoClickLevel) return;
    ShowButton(rewardButtons[2]);
    if (level >= damageLevel) ShowButton(rewardButtons[0]);
    if (level >= bagLevel) {
        ShowButton(rewardButtons[1]);
        OpenAll = true;
    }
}

void RewardManager::ShowButton(const engine::Ref<RewardButton>& button) {
    if (button && !button->gameObject().ActiveSelf()) button->gameObject().SetActive(true);
}

void RewardManager::ExampleOpenRewardAd(int id) {
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(id);
}

void RewardManager::Rewarded(int id) {
    switch (id) {
        case wallRewardId:
            if (rewardButtons[0]) rewardButtons[0]->ActiveButton();
            Settings().SetInt(BoostKeys::damageX2, 1);
            LogWatched("ads_offer_wall");
            break;
        case boxingRewardId:
            if (rewardButtons[1]) rewardButtons[1]->ActiveButton();
            Settings().SetInt(BoostKeys::x2Radius, 1);
            LogWatched("ads_offer_boxing");
            break;
        case autoClickRewardId:
            if (rewardButtons[2]) rewardButtons[2]->ActiveButton();
            Settings().SetInt(BoostKeys::autoClick, 1);
            break;
        default: break;
    }
}

// The handler captures this, so the subscription must not outlive the enabled state; OnDisable
// resets it.
void RewardManager::OnEnable() {
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { Rewarded(id); });
}

void RewardManager::OnDisable() { rewardSubscription.Reset(); }
