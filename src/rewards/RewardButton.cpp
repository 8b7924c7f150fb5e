/*
 * Drives a boost button through three phases: an offer with a shrinking bar, a running boost with
 * a filling outline, and a cool-down in which the button is hidden. ActiveButtonTimer opens the
 * offer, ActiveReward answers the click, and Update moves the timers and ends each phase. The
 * flags active and hide tell the phases apart. Whether the boost is on and whether the free use is
 * spent are kept in the settings store.
 */
#include "rewards/RewardButton.h"

#include "analytics/AnalyticsEventLogger.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Platform.h"
#include "gameplay/BoostKeys.h"
#include "rewards/RewardManager.h"

namespace {

engine::SettingsStore& Settings() { return engine::Platform::Current().Settings(); }

}  // namespace

std::string RewardButton::FreeKey() const { return "Free" + std::to_string(indexReward); }

// AutoClick leaves the switch for the final return, so a value outside the enum yields that key
// too.
const char* RewardButton::BoostKey() const {
    switch (currentReward) {
        case TypeReward::DamageX2: return BoostKeys::damageX2.data();
        case TypeReward::X2Radius: return BoostKeys::x2Radius.data();
        case TypeReward::AutoClick: break;
    }
    return BoostKeys::autoClick.data();
}

// freeKey is filled in Start; before that the key is built from the index, so FreeUsed also works
// early. For indexReward 2 it is "Free2".
std::string RewardButton::FreeUseKey() const { return freeKey.empty() ? FreeKey() : freeKey; }

bool RewardButton::FreeUsed() const {
    return Settings().GetInt(FreeUseKey(), 0) != 0;
}

void RewardButton::Start() {
    scene()
        .Tweens()
        .ScaleTo(transform(), pulseScale, pulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // Zero keeps Update from running the offer until ActiveButtonTimer is called.
    cooldownTime = 0.0f;
    timerHide = offerSeconds;
    freeKey = FreeKey();
    currentButton.Reset(GetComponent<engine::Button>());
    if (currentButton && clickToken == 0) {
        engine::Ref<RewardButton> self(this);
        clickToken = currentButton->onClick.Subscribe([self] {
            if (self) self->ActiveReward();
        });
    }
}

// The first use is free: it sets the boost key, starts the timer and marks the free use as spent.
// Later clicks ask the reward manager for an advert, and this method itself then sets neither key
// nor timer.
void RewardButton::ActiveReward() {
    if (currentReward == TypeReward::AutoClick) return;
    AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance();
    const bool wall = currentReward == TypeReward::DamageX2;
    if (!FreeUsed()) {
        Settings().SetInt(BoostKey(), 1);
        ActiveButton();
        Settings().SetInt(FreeUseKey(), 1);
        if (analytics) wall ? analytics->LogButtonWall("free") : analytics->LogButtonBoxing("free");
        return;
    }
    if (rewardManager) rewardManager->ExampleOpenRewardAd(wall ? RewardManager::wallRewardId : RewardManager::boxingRewardId);
    if (!analytics) return;
    if (wall) {
        analytics->LogButtonWall("tap_reward");
        analytics->LogVideoAdsStarted("ads_offer_wall", "rewarded");
    } else {
        analytics->LogButtonBoxing("tap_reward");
        analytics->LogVideoAdsStarted("ads_offer_boxing", "rewarded");
    }
}

void RewardButton::ActiveButton() {
    if (effectSun) effectSun->Stop();
    Show(outline, true);
    Show(videoImage, false);
    Show(freeImage, false);
    active = true;
    timer = maxTimer;
    if (currentButton) currentButton->interactable = false;
}

// Goes straight from the boost into the cool-down. With hide set and timerHide at zero, Update
// skips the offer steps. The video image returns now, while the group is invisible, ready for the
// next offer.
void RewardButton::ButtonReady() {
    timerHide = 0.0f;
    cooldownTime = cooldownSeconds;
    hide = true;
    SetGroupVisible(false);
    Show(videoImage, true);
    Show(outline, false);
    active = false;
    if (currentButton) currentButton->interactable = true;
}

void RewardButton::ActiveButtonTimer() {
    // cooldownTime is also positive during an open offer, since it counts down only while hide is
    // set. Repeated calls therefore cannot restart an offer that is already showing.
    if (hide || active || cooldownTime > 0.0f) return;
    timerHide = offerSeconds;
    cooldownTime = cooldownSeconds;
    if (effectSun) effectSun->Play();
    const bool used = FreeUsed();
    Show(videoImage, used);
    Show(freeImage, !used);
}

void RewardButton::Update() {
    const float dt = scene().time.deltaTime;
    // 1. The boost.
    if (timer >= 0.0f && active) {
        timer -= dt;
        // The outline fills as the boost runs: 45 s left of 60 gives 1 - 0.75 = 0.25. The test
        // avoids a division by zero.
        if (outline) outline->fillAmount = maxTimer > 0.0f ? 1.0f - timer / maxTimer : 1.0f;
        if (timer <= 0.0f) {
            ButtonReady();
            Settings().SetInt(BoostKey(), 0);
        }
    }
    // 2. Nothing more while waiting for an offer.
    if (cooldownTime <= 0.0f) return;
    // 3. The offer's countdown.
    if (timerHide >= 0.0f && !active && !hide) {
        SetBarShown(true);
        SetGroupVisible(true);
        timerHide -= dt;
        if (barTimerOpen) barTimerOpen->fillAmount = timerHide / offerSeconds;
    } else {
        SetBarShown(false);
    }
    // 4. The offer's end.
    if (timerHide <= 0.0f && !active && !hide) {
        // Setting hide lets the cool-down below begin in this same frame.
        hide = true;
        SetGroupVisible(false);
        cooldownTime = cooldownSeconds;
        if (effectSun) effectSun->Stop();
    }
    // 5. The cool-down.
    if (hide && cooldownTime >= 0.0f) cooldownTime -= dt;
    // With hide cleared and cooldownTime used up, Update stops at step 2 until a new offer is
    // opened.
    if (cooldownTime <= 0.0f && hide) hide = false;
}

// Copies timers, flags and visible state so that RestorePhase can rebuild the same moment. Absent
// parts count as not shown and empty, and an absent button as interactable.
RewardButton::Phase RewardButton::SavePhase() const {
    Phase p;
    p.timer = timer;
    p.timerHide = timerHide;
    p.cooldownTime = cooldownTime;
    p.active = active;
    p.hide = hide;
    p.interactable = !currentButton || currentButton->interactable;
    const auto shown = [](const engine::Ref<engine::Image>& image) { return image && image->gameObject().ActiveSelf(); };
    p.outlineShown = shown(outline);
    p.videoShown = shown(videoImage);
    p.freeShown = shown(freeImage);
    if (barTimerOpen)
        if (const engine::Transform* parent = barTimerOpen->transform().Parent()) p.barShown = parent->gameObject().ActiveSelf();
    p.outlineFill = outline ? outline->fillAmount : 0.0f;
    p.barFill = barTimerOpen ? barTimerOpen->fillAmount : 0.0f;
    p.groupAlpha = canvasGroup ? canvasGroup->alpha : 0.0f;
    p.groupBlocks = canvasGroup && canvasGroup->blocksRaycasts;
    p.glowing = effectSun && effectSun->IsPlaying();
    return p;
}

// Has to run after Start, which resets cooldownTime and timerHide and binds currentButton; an
// earlier restore would lose those values.
void RewardButton::RestorePhase(const Phase& p) {
    timer = p.timer;
    timerHide = p.timerHide;
    cooldownTime = p.cooldownTime;
    active = p.active;
    hide = p.hide;
    if (currentButton) currentButton->interactable = p.interactable;
    Show(outline, p.outlineShown);
    Show(videoImage, p.videoShown);
    Show(freeImage, p.freeShown);
    SetBarShown(p.barShown);
    if (outline) outline->fillAmount = p.outlineFill;
    if (barTimerOpen) barTimerOpen->fillAmount = p.barFill;
    if (canvasGroup) {
        canvasGroup->alpha = p.groupAlpha;
        canvasGroup->blocksRaycasts = p.groupBlocks;
    }
    // Acts only on a difference, so an effect that is already playing is not started again.
    if (effectSun && p.glowing != effectSun->IsPlaying()) p.glowing ? effectSun->Play() : effectSun->Stop();
}

void RewardButton::SetGroupVisible(bool visible) {
    if (!canvasGroup) return;
    // Both values change together, so an invisible group does not go on blocking raycasts.
    canvasGroup->alpha = visible ? 1.0f : 0.0f;
    canvasGroup->blocksRaycasts = visible;
}

void RewardButton::SetBarShown(bool shown) {
    if (!barTimerOpen) return;
    // The parent object is switched, so the whole bar disappears and not just its fill.
    if (engine::Transform* parent = barTimerOpen->transform().Parent()) {
        engine::GameObject& bar = parent->gameObject();
        if (bar.ActiveSelf() != shown) bar.SetActive(shown);
    }
}

void RewardButton::Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (!image) return;
    engine::GameObject& object = image->gameObject();
    // Objects already in the wanted state are left alone, which spares them needless activation
    // changes.
    if (object.ActiveSelf() != shown) object.SetActive(shown);
}
