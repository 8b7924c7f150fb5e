/*
 * Runs the trail shop from load to reward. Start builds the working list, spawns the buttons and
 * re-equips the stored trail; from then on ActiveButton is the one route by which a trail becomes
 * equipped, whether from the stored flags or a finished video. An offer is made in steps:
 * ActiveContainerReward picks the entry, ShowRewardTrail requests the video, and Rewarded equips
 * what was picked. currentData and dataReward point into saveData, so that vector must not be
 * resized or replaced while they are in use.
 */
#include "shops/ShopTrailManager.h"

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "shops/ButtonTrail.h"
#include "shops/ShopOffer.h"
#include "shops/ShopStoredList.h"
#include "shops/TrailController.h"

void ShopTrailManager::OnEnable() {
    // The handler captures this, so it is held only while the component is enabled; OnDisable
    // drops it.
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { Rewarded(id); });
}

void ShopTrailManager::OnDisable() { rewardSubscription.Reset(); }

void ShopTrailManager::Start() {
    LoadData();
    for (TrailData& entry : saveData) {
        auto* button = SpawnShopButton<ButtonTrail>(scene(), buttonTemplate, grid.Get());
        // The button joins the list before ActiveButton runs below, so that call refreshes it too.
        if (button) buttonTrails.emplace_back(button);
        if (button) button->Initialize(entry, *this);
        // Equipping clears the flag on all other entries, so if entries 1 and 3 are both stored as
        // equipped, 1 wins and 3 is already cleared when the loop reaches it. This also runs
        // without a button, so the avatar gets its trail even with no shop window.
        if (entry.isSelect) ActiveButton(entry);
    }
    if (rewardButton) {
        rewardButton->onClick.Subscribe([this] { ShowRewardTrail(); });
        scene().Tweens().ScaleTo(rewardButton->transform(), 1.3f, 0.6f).SetEase(engine::Ease::Linear).SetLoops(
            -1, engine::LoopType::Yoyo);
    }
}

void ShopTrailManager::Update() { shopoffer::Tick(timer, scene().time.deltaTime); }

void ShopTrailManager::LoadData() {
    const std::string& stored = NimboGame::savesData.saveTrailJson;
    auto flags = stored.empty() ? std::nullopt : ShopStoredList::Read(stored, trails.size(), "saveTrailJson");
    saveData = ShopStoredList::WorkingList(trails, flags);
    // Unreadable text stays in the record until the next save writes a good list over it.
    if (stored.empty()) SaveData();
}

std::string ShopTrailManager::ToJson(const std::vector<TrailData>& list) {
    std::string out = "[";
    for (const TrailData& entry : list) {
        // A length above 1 means an entry already follows the bracket, so no comma is written
        // before the first.
        if (out.size() > 1) out += ',';
        ShopStoredList::AppendEntry(out, entry.price, "speedBonus", entry.speedBonus, entry.isOpen, entry.isSelect);
    }
    out += ']';
    return out;
}

void ShopTrailManager::SaveData() {
    NimboGame::savesData.saveTrailJson = ToJson(saveData);
    NimboGame::SaveProgress();
}

void ShopTrailManager::ActiveButton(TrailData& trailData) {
    currentData = &trailData;
    if (trailController) trailController->SetTrail(trailData);
    // The sweep clears this trail's own flag as well, so its flags are set afterwards, and the
    // buttons are refreshed only once the flags are final.
    for (TrailData& entry : saveData) entry.isSelect = false;
    trailData.isOpen = true;
    trailData.isSelect = true;
    for (const engine::Ref<ButtonTrail>& button : buttonTrails)
        if (button) button->CheckState();
    SaveData();
}

void ShopTrailManager::ActiveContainerReward() {
    if (!shopoffer::TimeHasCome(timer)) return;
    TrailData* current = shopoffer::FirstSelected(saveData);
    // With nothing equipped, current is null and no offer is made.
    dataReward = shopoffer::FindNextSelected(saveData, current);
    if (dataReward) {
        shopoffer::ShowContainer(containerRewardWeapon.Get(), true);
        shopoffer::HoldInterstitial();
        if (iconRewardBoxing) iconRewardBoxing->color = dataReward->gradient.keys.empty()
                                                            ? glm::vec4(1.0f)
                                                            : dataReward->gradient.keys.front().color;
        if (countSpeedTextReward && currentData)
            countSpeedTextReward->text = shopoffer::PercentStep(currentData->speedBonus, dataReward->speedBonus);
    }
    // Restarts the wait even when no locked trail was found, so the next check that can pass is
    // again 60 game seconds away.
    timer = 0.0f;
}

void ShopTrailManager::ShowRewardTrail() {
    if (auto* analytics = AnalyticsEventLogger::Instance()) {
        analytics->LogOfferTrail("reward");
        analytics->LogVideoAdsStarted("ads_offer_trail", "rewarded");
    }
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(kRewardId);
}

void ShopTrailManager::Rewarded(int id) {
    // The reward event carries the ids of other offers too, such as 3000 for gloves.
    if (id != kRewardId) return;
    if (auto* analytics = AnalyticsEventLogger::Instance())
        analytics->LogVideoAdsFinish("ads_offer_trail", "rewarded", "watched");
    shopoffer::ShowContainer(containerRewardWeapon.Get(), false);
    if (dataReward) ActiveButton(*dataReward);
    shopoffer::HoldInterstitial();
}
