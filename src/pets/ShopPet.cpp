/*
 * Sells pets to the avatar standing in the trigger zone and gives them for rewarded videos.
 * Entering with enough cups starts the bar, Update fills it, and a full bar goes through BuyPets
 * to BuyPet; entering with too few shows the offer panel. Both video buttons go through
 * RequestVideo, and the reward event comes back to Rewarded, which calls BuyPet without payment.
 * UpdateInfo must have built the pools and price before either path can grant.
 */
#include "pets/ShopPet.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "presentation/ExampleCharacterController.h"
#include "services/TimerBeforeAdsNB.h"
#include "tutorial/Tutorial.h"

namespace {
constexpr const char* placement = "rewarded";
constexpr const char* offerPlacement = "ads_offer_pet";
constexpr const char* rosterPlacement = "ads_offer_pet_shop";

AnalyticsEventLogger* Analytics() { return AnalyticsEventLogger::Instance(); }

void AllowInterstitial(bool allow) {
    if (TimerBeforeAdsNB* timer = TimerBeforeAdsNB::Instance()) timer->showInter = allow;
}
}  // namespace

void ShopPet::Start() {
    restart.Attach([this] { UpdateInfo(); });
    ShowProgressBar(false);
    UpdateInfo();
    if (engine::Button* button = rewardButton.Get()) {
        // The handler holds a Ref and tests it, so a click after the shop is gone does nothing.
        engine::Ref<ShopPet> self(this);
        button->onClick.Subscribe([self] {
            if (self) self->ShowRewardPet();
        });
        // Loops without end, swinging the button between its own scale and 1.3 times scale values
        // set by pulseScale.
        scene().Tweens()
            .ScaleTo(button->transform(), pulseScale, pulseSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void ShopPet::OnEnable() {
    rewardSubscription = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { Rewarded(id); });
}

void ShopPet::OnDisable() {
    rewardSubscription.Reset();
    restart.Detach();
}

void ShopPet::UpdateInfo() {
    levelPets.clear();
    const SaveLoadPetManager* saver = SaveLoadPetManager::Instance();
    const size_t count = saver ? saver->dataButtonInfo.size() : 0;
    // The guard comes first because count is unsigned and count - 4 would wrap below 4. Seven
    // entries give one pool, ten give two (entries 0 to 5), and the last four are never sold here.
    const size_t pools = count >= 7 ? (count - 4) / 3 : 0;
    for (size_t i = 0; i < pools; ++i)
        levelPets.push_back({{saver->dataButtonInfo[3 * i], saver->dataButtonInfo[3 * i + 1],
                              saver->dataButtonInfo[3 * i + 2]}});

    currentLevel = NimboGame::savesData.currentLevel;
    // The power is single precision on purpose: prices far up the levels follow that rounding.
    const float factor = std::pow(10.0f, static_cast<float>(currentLevel - 1));
    // At level 3 the factor is 10^2, so the price is 100 times startCost.
    cost = AlphabeticNotation(static_cast<double>(startCost * static_cast<double>(factor)));
    if (engine::Text* text = costText.Get()) text->text = cost.ToString();
}

AlphabeticNotation ShopPet::Cups() const {
    const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance();
    return stats ? stats->cupCount : AlphabeticNotation::zero;
}

bool ShopPet::IsAvatar(const engine::Collider& other) {
    return other.gameObject().GetComponent<ExampleCharacterController>() != nullptr;
}

void ShopPet::ShowProgressBar(bool visible) {
    if (engine::Image* bar = progressBar.Get()) bar->gameObject().SetActive(visible);
}

void ShopPet::SetProgress(float value) {
    currentProgress = value;
    if (engine::Image* bar = progressBar.Get()) bar->fillAmount = value;
}

void ShopPet::ShowOffer() {
    engine::CanvasGroup* offer = containerRewardPet.Get();
    // An offer panel that is hidden through its object or a parent is left alone, and
    // interstitials stay as they were.
    if (!offer || !offer->gameObject().ActiveInHierarchy()) return;
    offer->alpha = 1.0f;
    offer->blocksRaycasts = true;
    AllowInterstitial(false);
}

void ShopPet::OnTriggerEnter(engine::Collider& other) {
    if (!IsAvatar(other)) return;
    if (Cups() >= cost) {
        ShowProgressBar(true);
        SetProgress(0.0f);
        isProgressActive = true;
    } else {
        ShowOffer();
    }
}

void ShopPet::OnTriggerExit(engine::Collider& other) {
    if (!IsAvatar(other)) return;
    // Leaving stops the filling but keeps currentProgress; the next paid entry starts again from
    // 0.
    isProgressActive = false;
    ShowProgressBar(false);
}

void ShopPet::Update() {
    if (!isProgressActive) return;
    // Each frame adds its share of progressTime: with 5 seconds, a frame of 0.1 s adds 0.02.
    SetProgress(currentProgress + scene().time.deltaTime / progressTime);
    if (currentProgress < 1.0f) return;
    // Emptied before buying while isProgressActive stays set, so an avatar that remains in the
    // zone goes on to another purchase.
    SetProgress(0.0f);
    BuyPets();
}

void ShopPet::BuyPets() {
    // Cups are compared again because they may have changed while the bar filled, not least
    // through the previous purchase. When they no longer suffice, the offer appears and filling
    // stops until the avatar enters again.
    if (Cups() >= cost) {
        if (PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance())
            stats->SetCup(AlphabeticNotation(-static_cast<double>(cost)));
        BuyPet();
        return;
    }
    ShowOffer();
    isProgressActive = false;
}

void ShopPet::BuyPet() {
    if (levelPets.empty()) {
        engine::Log::Warning("The pet shop has no pools: the catalogue is too short");
        return;
    }
    // A stored level past the last pool buys from the last pool.
    const size_t level = static_cast<size_t>(std::max(currentLevel, 1));
    // Levels count from 1 and pools from 0: with two pools, level 1 uses pool 0, and levels 2 and
    // 5 both use pool 1.
    const LevelPets& pool = levelPets[std::min(level, levelPets.size()) - 1];
    const int pick = engine::Platform::Current().Rng().Range(0, static_cast<int>(pool.pets.size()));
    // A reference into the shared catalogue record, so the firstNumber set below is written to the
    // catalogue entry itself before AddPetInData receives it.
    PetData& pet = *pool.pets[static_cast<size_t>(pick)];

    const double rankFactor = pet.currentRank == PetData::Rank::legendary  ? 4.0
                              : pet.currentRank == PetData::Rank::uncommon ? 2.0
                                                                            : 1.0;
    // The bonus is level times rank factor: at level 3 a legendary pet gets 12, an uncommon one 6
    // and other ranks 3.
    pet.firstNumber = AlphabeticNotation(static_cast<double>(AlphabeticNotation(currentLevel) * rankFactor));
    if (PetManager* manager = PetManager::Instance()) manager->AddPetInData(pet);
    if (!NimboGame::savesData.tutorial)
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompliteTutorial();
    AllowInterstitial(true);
}

void ShopPet::RequestVideo(bool fromRoster) {
    // Set before the video is requested, since Rewarded reads it to report the placement that
    // asked.
    petShopReward = fromRoster;
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(rewardId);
}

void ShopPet::ShowRewardPet() {
    RequestVideo(false);
    if (AnalyticsEventLogger* analytics = Analytics()) {
        analytics->LogOfferPet("reward");
        analytics->LogVideoAdsStarted(offerPlacement, placement);
    }
}

void ShopPet::ShowRewardPetShopClick() {
    RequestVideo(true);
    if (AnalyticsEventLogger* analytics = Analytics()) {
        analytics->LogShopPetUse("button_reward");
        analytics->LogVideoAdsStarted(rosterPlacement, placement);
    }
}

void ShopPet::Rewarded(int id) {
    // The reward event carries an id, and rewards with another id are not for the shop.
    if (id != rewardId) return;
    if (engine::CanvasGroup* offer = containerRewardPet.Get()) {
        offer->alpha = 0.0f;
        offer->blocksRaycasts = false;
    }
    if (AnalyticsEventLogger* analytics = Analytics())
        analytics->LogVideoAdsFinish(petShopReward ? rosterPlacement : offerPlacement, placement, "watched");
    BuyPet();
}
