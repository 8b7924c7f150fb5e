/*
 * Passes a control's call on as a rewarded video request and logs the reward ids it hears back.
 */
#include "services/RewardAdNimboGame.h"

#include "core/NimboGame.h"
#include "engine/platform/Log.h"

void RewardAdNimboGame::ExampleOpenRewardAd(int id) { NimboGame::RewVideoShow(id); }

void RewardAdNimboGame::Rewarded(int id) {
    if (id == 2)
        engine::Log::Info("Получить награда 2");
    else if (id == 1)
        engine::Log::Info("Получить награда 1");
}

void RewardAdNimboGame::OnEnable() {
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { Rewarded(id); });
}

// The handler captures a bare `this`, so the subscription is held only between enable and disable.
void RewardAdNimboGame::OnDisable() { rewardSubscription.Reset(); }
