/*
 * Runs the glove shop: it restores the working list, fills the grid, equips gloves and handles the
 * timed video offer. Update only advances the offer timer; the offer itself is made when
 * ActiveContainerReward is called from outside. The video request and its reward are separate
 * steps joined by the reward id and by dataReward, which remembers the offered glove in between.
 * Equipping goes through ActiveButton, which keeps flags, buttons, the avatar's hands and the
 * saved text in step.
 */
#include "shops/ShopWeaponManager.h"

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "shops/ButtonWeaponShop.h"
#include "shops/ShopOffer.h"
#include "shops/ShopStoredList.h"
#include "shops/WeaponSpawner.h"

void ShopWeaponManager::OnEnable() {
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { Rewarded(id); });
}

void ShopWeaponManager::OnDisable() { rewardSubscription.Reset(); }

void ShopWeaponManager::Start() {
    LoadData();
    // Iterates by reference because ActiveButton keeps the address of the entry; a copy would
    // leave currentData dangling and the stored flags unchanged.
    for (WeaponShopData& entry : saveData) {
        auto* button = SpawnShopButton<ButtonWeaponShop>(scene(), buttonTemplate, grid.Get());
        if (button) buttonWeapon.emplace_back(button);
        if (button) button->Initialize(entry, *this);
        if (entry.isSelect) ActiveButton(entry);
    }
    if (rewardButton) {
        rewardButton->onClick.Subscribe([this] { ShowRewardWeapon(); });
        scene().Tweens().ScaleTo(rewardButton->transform(), 1.3f, 0.6f).SetEase(engine::Ease::Linear).SetLoops(
            -1, engine::LoopType::Yoyo);
    }
}

void ShopWeaponManager::Update() { shopoffer::Tick(timer, scene().time.deltaTime); }

void ShopWeaponManager::LoadData() {
    const std::string& stored = NimboGame::savesData.saveWeaponJson;
    auto flags = stored.empty() ? std::nullopt
                                : ShopStoredList::Read(stored, WeaponShopDatas.size(), "saveWeaponJson");
    // Replaces the vector, which invalidates earlier pointers to its entries, so this must come
    // before any glove is equipped or offered.
    saveData = ShopStoredList::WorkingList(WeaponShopDatas, flags);
    // Unreadable text stays in the record until the next save writes a good list over it.
    if (stored.empty()) SaveData();
}

std::string ShopWeaponManager::ToJson(const std::vector<WeaponShopData>& list) {
    std::string out = "[";
    for (const WeaponShopData& entry : list) {
        if (out.size() > 1) out += ',';
        ShopStoredList::AppendEntry(out, entry.price, "speedAttackBonus", entry.speedAttackBonus, entry.isOpen,
                                    entry.isSelect);
    }
    out += ']';
    return out;
}

void ShopWeaponManager::SaveData() {
    NimboGame::savesData.saveWeaponJson = ToJson(saveData);
    NimboGame::SaveProgress();
}

void ShopWeaponManager::ActiveButton(WeaponShopData& weaponData) {
    currentData = &weaponData;
    // Clearing all entries first keeps at most one glove equipped, whichever was equipped before.
    for (WeaponShopData& entry : saveData) entry.isSelect = false;
    weaponData.isOpen = true;
    weaponData.isSelect = true;
    for (const engine::Ref<ButtonWeaponShop>& button : buttonWeapon)
        if (button) button->CheckState();
    if (weaponSpawner) weaponSpawner->SpawnWeapon(weaponData);
    // Comes last so that the text written holds the new flags.
    SaveData();
}

void ShopWeaponManager::ActiveContainerReward() {
    if (!shopoffer::TimeHasCome(timer)) return;
    WeaponShopData* current = shopoffer::FirstSelected(saveData);
    // If gloves 0 to 2 are owned, 1 is equipped and 3 is locked, the search starts at 2, skips it
    // as owned and offers 3.
    dataReward = shopoffer::FindNextSelected(saveData, current);
    if (dataReward) {
        shopoffer::ShowContainer(containerRewardWeapon.Get(), true);
        shopoffer::HoldInterstitial();
        if (iconRewardBoxing) iconRewardBoxing->shapes = dataReward->icon;
        // currentData supplies the left-hand figure, so factors 1 and 1.5 show as 100% >> 150%.
        if (countSpeedTextReward && currentData)
            countSpeedTextReward->text =
                shopoffer::PercentStep(currentData->speedAttackBonus, dataReward->speedAttackBonus);
    }
    // Reached only by a call that passed the time check; an early call returns above and leaves
    // the timer running.
    timer = 0.0f;
}

// Grants nothing itself: the glove is handed over in Rewarded, when the event returns with this
// shop's id.
void ShopWeaponManager::ShowRewardWeapon() {
    if (auto* analytics = AnalyticsEventLogger::Instance()) {
        analytics->LogOfferGloves("reward");
        analytics->LogVideoAdsStarted("ads_offer_gloves", "rewarded");
    }
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(kRewardId);
}

void ShopWeaponManager::Rewarded(int id) {
    if (id != kRewardId) return;
    if (auto* analytics = AnalyticsEventLogger::Instance())
        analytics->LogVideoAdsFinish("ads_offer_gloves", "rewarded", "watched");
    shopoffer::ShowContainer(containerRewardWeapon.Get(), false);
    // Stays null if the last check found no locked glove, and then the reward changes nothing in
    // the list. Otherwise the glove is equipped as well as unlocked, and saved.
    if (dataReward) ActiveButton(*dataReward);
    shopoffer::HoldInterstitial();
}
