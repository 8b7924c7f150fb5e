#pragma once
// The pet shop: a zone in the level. While the avatar stands in it with cups for the price, a bar fills;
// each time it is full the shop takes the price and grants a random pet of the level's pool. A player who
// cannot pay is offered a free pet for a rewarded video (id 2000, from either video button).
//
// Pools: with N catalogue pets there are (N - 4) / 3 pools, pool i holding entries 3i, 3i+1, 3i+2. The
// price is startCost × 10^(level - 1), the power taken in single precision.
#include <vector>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/UpdateAll.h"
#include "pets/LevelPets.h"

class ShopPet : public engine::Component {
public:
    static constexpr int rewardId = 2000;  // rewarded video: a free pet
    static constexpr float pulseScale = 1.3f;
    static constexpr float pulseSeconds = 0.6f;

    std::vector<LevelPets> levelPets;  // one pool per shop level, rebuilt from the catalogue

    // --- Editor references ---
    engine::Ref<engine::Button> buyButton;                // not used by the shop
    engine::Ref<engine::Text> costText;                   // the price
    engine::Ref<engine::Image> progressBar;               // purchase progress (fill amount)
    float progressTime = 5.0f;                            // seconds to fill the bar
    engine::Ref<engine::CanvasGroup> containerRewardPet;  // the free-pet offer panel
    engine::Ref<engine::Button> rewardButton;             // the offer's watch-video button

    AlphabeticNotation cost;       // current price
    AlphabeticNotation startCost;  // editor: price at level 1
    int currentLevel = 1;          // level the price and pool belong to, from 1
    bool isProgressActive = false;
    float currentProgress = 0.0f;  // 0..1
    bool petShopReward = false;    // the roster window's video button made the current request

    // Rebuilds the pools and the price; subscribed to the level restart.
    void UpdateInfo();
    // Pays and grants, or shows the offer (the bar is full).
    void BuyPets();
    // Grants a random pet of the current pool, free.
    void BuyPet();
    void ShowRewardPet();
    void ShowRewardPetShopClick();
    void Rewarded(int id);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool IsAvatar(const engine::Collider& other);
    AlphabeticNotation Cups() const;
    void ShowProgressBar(bool visible);
    void SetProgress(float value);
    void ShowOffer();
    void RequestVideo(bool fromRoster);

    RestartHook restart;
    engine::Subscription<int> rewardSubscription;
};
