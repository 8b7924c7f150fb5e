#pragma once
#include <optional>
// The finish line: pays the level's cups and sends the avatar back to the start of the same level. Every
// third finish instead offers the cups doubled for a rewarded video (id 5000); that finish pays nothing
// unless the video is watched.
#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/UpdateAll.h"

class CupFinish : public Singleton<CupFinish> {
public:
    static constexpr int rewardId = 5000;  // rewarded video: doubled finish reward
    static constexpr int doubleOfferEvery = 3;
    static constexpr float pulseScale = 1.3f;
    static constexpr float pulseSeconds = 0.6f;

    int finishCounter = 0;                            // finishes since the scene was loaded

    // --- Editor references ---
    engine::Ref<engine::Text3D> cupText;              // "+" and the reward, at the finish line
    engine::Ref<engine::CanvasGroup> containerX2Cup;  // the double-reward window (starts hidden)
    engine::Ref<engine::Text> costX2Text;             // "+" and the doubled amount
    // Watch a video for the doubled reward. CupFinish attaches ShowReward to its click itself.
    engine::Ref<engine::Button> rewardX2CupButton;

    void GrantRegularReward();
    void GrantRegularRewardX2();
    void ShowDoubleRewardWindow();
    // Click handler of rewardX2CupButton: requests the video.
    void ShowReward();
    void UpdateText();
    // Reward arrival; acts on rewardId only.
    void Rewarded(int id);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    AlphabeticNotation LevelCup() const;
    // What the open double-reward window offered: the reward pays that, even when the level changed meanwhile.
    std::optional<AlphabeticNotation> offeredDouble;
    void ShowWindow(bool visible);

    RestartHook restart;
    engine::Subscription<int> rewardSubscription;
    bool started = false;
};
