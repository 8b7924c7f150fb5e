#pragma once
// Owns the three boost buttons: unlocks them by the player level, requests their videos and applies the
// rewards that come back. No boost survives a restart of the game: the start-up step clears the three
// boost keys (the free-use keys stay).
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "rewards/RewardButton.h"

class RewardManager : public engine::Component {
public:
    static constexpr int wallRewardId = 1;      // double damage against walls
    static constexpr int boxingRewardId = 2;    // double gain from the bag
    static constexpr int autoClickRewardId = 3; // automatic attacks
    static constexpr double autoClickLevel = 2.0;
    static constexpr double damageLevel = 5.0;
    static constexpr double bagLevel = 8.0;

    // [0] double damage, [1] bag boost, [2] automatic attacks.
    std::array<engine::Ref<RewardButton>, 3> rewardButtons;
    bool OpenAll = false;  // all three unlocked: the level is no longer read

    // Clears the pacing clock and asks for rewarded video `id`.
    void ExampleOpenRewardAd(int id);
    // The reward handler, subscribed while enabled: ids 1, 2 and 3 start their boosts.
    void Rewarded(int id);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlock(double level);
    static void ShowButton(const engine::Ref<RewardButton>& button);

    engine::Subscription<int> rewardSubscription;
};
