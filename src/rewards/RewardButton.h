#pragma once
// One timed boost button on the play screen. It cycles through four phases on game time:
//   Waiting  (as last left; hidden after a cool-down) --ActiveButtonTimer--> Offer
//   Offer    (shown, glow, countdown bar over 15 s, free or video badge)
//            --free tap / reward--> Boosting;  --15 s--> Cool-down
//   Boosting (progress ring fills over maxTimer, not interactable) --maxTimer--> Cool-down, key back to 0
//   Cool-down (hidden, no input) --30 s--> Waiting
// The first use of a button is free (remembered under "Free<indexReward>"), every later use costs a video.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class RewardManager;

class RewardButton : public engine::Component {
public:
    enum class TypeReward { DamageX2 = 0, X2Radius = 1, AutoClick = 2 };

    static constexpr float offerSeconds = 15.0f;     // an offer's countdown
    static constexpr float cooldownSeconds = 30.0f;  // hidden after an offer or a boost
    static constexpr float pulseScale = 1.1f;
    static constexpr float pulseSeconds = 0.7f;      // each way, endless

    // --- Editor values and references ---
    TypeReward currentReward = TypeReward::DamageX2;
    float maxTimer = 30.0f;  // seconds of boost
    int indexReward = 0;     // the number in the free-use key
    engine::Ref<engine::Image> outline;      // boost progress ring (fill = elapsed share)
    engine::Ref<engine::Image> videoImage;   // badge: this use costs a video
    engine::Ref<engine::Image> freeImage;    // badge: this use is free
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<RewardManager> rewardManager;
    engine::Ref<engine::Image> barTimerOpen;  // offer countdown bar; its parent shows while an offer runs
    engine::Ref<engine::ParticleEffect> effectSun;
    engine::Ref<engine::Button> currentButton;  // start-up: the button on this object

    // --- State ---
    float timer = 0.0f;         // boost seconds left
    bool active = false;        // boost running
    float timerHide = offerSeconds;  // offer seconds left
    bool hide = false;          // hidden and cooling down
    float cooldownTime = cooldownSeconds;  // 0 from the start-up step on

    // Click handler: the free use, or a video request for it.
    void ActiveReward();
    // Starts the boost timer.
    void ActiveButton();
    // Ends the boost and hides the button into its cool-down.
    void ButtonReady();
    // Starts a 15 s offer, only from the Waiting phase (not hidden, not boosting, cool-down over).
    void ActiveButtonTimer();

    // "Free" followed by indexReward.
    std::string FreeKey() const;
    // The free-use key holds a non-zero value.
    bool FreeUsed() const;
    // The settings key this button's boost writes: "DamageX2", "X2Radius" or "AutoClick".
    const char* BoostKey() const;

    void Start() override;
    void Update() override;

    // The phase and what shows it, for a reload that carries the boosts over (restored after Start).
    struct Phase {
        float timer = 0.0f, timerHide = 0.0f, cooldownTime = 0.0f;
        bool active = false, hide = false, interactable = true;
        bool outlineShown = false, videoShown = false, freeShown = false, barShown = false;
        float outlineFill = 0.0f, barFill = 0.0f, groupAlpha = 0.0f;
        bool groupBlocks = false, glowing = false;
    };
    Phase SavePhase() const;
    void RestorePhase(const Phase& phase);

private:
    void SetGroupVisible(bool visible);
    void SetBarShown(bool shown);
    static void Show(const engine::Ref<engine::Image>& image, bool shown);
    std::string FreeUseKey() const;  // the key built at start-up (or now, before it)

    std::string freeKey;  // built once: the per-frame path formats no text
    engine::EventToken clickToken = 0;
};
