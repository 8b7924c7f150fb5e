/*
 * Pays cups when the player enters the finish trigger, or on every third entry opens an offer of
 * double. OnTriggerEnter asks for a level restart either way, so the offered amount is kept in
 * offeredDouble until the video has been watched. A click goes through ShowReward to the video
 * request; the answer comes back through RewardVideoEvent to Rewarded, which closes the window and
 * pays.
 */
#include "gameplay/CupFinish.h"

#include <string>

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "gameplay/ExitBlock.h"
#include "gameplay/LevelSpawner.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/SaveLoadPetManager.h"
#include "services/TimerBeforeAdsNB.h"
#include "tutorial/Tutorial.h"

namespace {
constexpr const char* offerName = "ads_offer_cup";
constexpr const char* placement = "rewarded";
}  // namespace

void CupFinish::Start() {
    started = true;
    restart.Attach([this] { UpdateText(); });
    UpdateText();
    ShowWindow(false);  // the offer opens only at a third finish
    if (engine::Button* button = rewardX2CupButton.Get()) {
        // The handler tests this reference at each click, so a click after this object is gone
        // does nothing.
        engine::Ref<CupFinish> self(this);
        button->onClick.Subscribe([self] {
            if (self) self->ShowReward();
        });
        scene().Tweens()
            .ScaleTo(button->transform(), pulseScale, pulseSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void CupFinish::OnEnable() {
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { Rewarded(id); });
    // Before Start has run, started is false and Start attaches the hook itself; this line serves
    // later enables, after OnDisable detached it.
    if (started && !restart.Attached()) restart.Attach([this] { UpdateText(); });
}

void CupFinish::OnDisable() {
    rewardSubscription.Reset();
    restart.Detach();
}

// Gives zero when there is no spawner or no level data, so callers need no null check.
AlphabeticNotation CupFinish::LevelCup() const {
    const LevelSpawner* spawner = LevelSpawner::Instance();
    const LevelWallData* data = spawner ? spawner->GetLevelWallData() : nullptr;
    return data ? data->cup : AlphabeticNotation::zero;
}

void CupFinish::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ExitBlock::playerTag)) return;
    finishCounter += 1;
    // The counter is raised before this test, so finishes 3, 6 and 9 make the offer.
    if (finishCounter % doubleOfferEvery == 0) {
        ShowDoubleRewardWindow();
    } else {
        GrantRegularReward();
    }
    if (SaveLoadPetManager* pets = SaveLoadPetManager::Instance()) pets->SaveDataToJson();
    if (UpdateAll* all = UpdateAll::Instance()) all->RestartLevel();
    if (!NimboGame::savesData.tutorial)
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->cupGrab = true;
}

void CupFinish::GrantRegularReward() {
    if (PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance())
        stats->SetCup(AlphabeticNotation(static_cast<double>(LevelCup())));
}

void CupFinish::GrantRegularRewardX2() {
    // If the offer was made at 7 cups, 14 is paid even when the current level is now worth 10.
    // With no stored offer, the current level's cups are doubled. The reset below keeps an old
    // offer from setting the amount of a later reward.
    const AlphabeticNotation amount = offeredDouble ? *offeredDouble : LevelCup() * 2.0;
    offeredDouble.reset();
    if (PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance())
        stats->SetCup(AlphabeticNotation(static_cast<double>(amount)));
}

void CupFinish::ShowWindow(bool visible) {
    if (engine::CanvasGroup* window = containerX2Cup.Get()) {
        window->alpha = visible ? 1.0f : 0.0f;
        // Alpha alone would leave the invisible window catching clicks.
        window->blocksRaycasts = visible;
    }
}

void CupFinish::ShowDoubleRewardWindow() {
    ShowWindow(true);
    offeredDouble = LevelCup() * 2.0;
    if (costX2Text) {
        costX2Text->text = "+";
        costX2Text->text += offeredDouble->ToStringNewView();
    }
}

void CupFinish::ShowReward() {
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogVideoAdsStarted(offerName, placement);
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(rewardId);
}

void CupFinish::Rewarded(int id) {
    // The event passes an id, and rewards for other offers must not pay cups here.
    if (id != rewardId) return;
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogVideoAdsFinish(offerName, placement, "watched");
    ShowWindow(false);
    GrantRegularRewardX2();
    if (TimerBeforeAdsNB* timer = TimerBeforeAdsNB::Instance()) timer->showInter = false;
}

void CupFinish::UpdateText() {
    if (!cupText) return;
    cupText->text = "+";
    cupText->text += LevelCup().ToStringView();
}
