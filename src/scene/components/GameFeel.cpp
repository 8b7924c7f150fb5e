/*
 * Turns changes in the game's state into sounds, particles, camera moves and short captions, by
 * polling. Each Update compares the walls, cups, finish counter and level with the values kept
 * from the frame before, and calls a handler where one has moved on. Start takes the cup, finish
 * and level baselines first, so that loaded progress is not celebrated as new. Three countdowns
 * then end the hit pause, the burst and the banner.
 */
#include "scene/components/GameFeel.h"

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "engine/physics/CameraRig.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SoundSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/CupFinish.h"
#include "gameplay/PlayerStatisticsUi.h"
#include "gameplay/Wall.h"

namespace {

void Show(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = false;  // a moment to look at, never in the way of a click
}

void PlayClip(engine::SoundSource* source) {
    if (source) source->Play();
}

}  // namespace

void GameFeel::Start() {
    // One flag per wall, indexed alike in Update, so walls must not grow after Start.
    wasDown.assign(walls.size(), false);
    if (const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance()) lastCups = stats->cupCount;
    if (const CupFinish* finish = CupFinish::Instance()) lastFinishCounter = finish->finishCounter;
    lastLevel = NimboGame::savesData.currentLevel;
    Show(burst.Get(), false);
    Show(banner.Get(), false);
}

void GameFeel::Update() {
    const engine::Time& time = scene().time;
    if (hitStopLeft > 0.0f) {
        // Counted in unscaled time because the pause slows the game clock itself: at scale 0.05,
        // 0.06 game seconds would last 1.2 real ones.
        hitStopLeft -= time.unscaledDeltaTime;
        if (hitStopLeft <= 0.0f) EndHitStop();
    }
    for (size_t k = 0; k < walls.size(); ++k) {
        const bool down = walls[k] && walls[k]->deathEnemy;
        if (down && !wasDown[k]) OnWallBroken();
        wasDown[k] = down;
    }

    // Cups are compared before the finish, so a finish seen in the same frame can show the gain. A
    // falling count only moves the baseline.
    double cupsGained = 0.0;
    if (const PlayerStatisticsUi* stats = PlayerStatisticsUi::Instance()) {
        if (lastCups < stats->cupCount) {
            cupsGained = static_cast<double>(stats->cupCount - lastCups);
            PlayClip(cupSound.Get());
        }
        lastCups = stats->cupCount;
    }
    if (const CupFinish* finish = CupFinish::Instance()) {
        if (finish->finishCounter > lastFinishCounter) OnFinish(cupsGained);
        lastFinishCounter = finish->finishCounter;
    }
    const int level = NimboGame::savesData.currentLevel;
    // A jump of several levels within one frame gives one banner, with the last level reached.
    if (level > lastLevel) OnLevelReached(level);
    lastLevel = level;

    // The subtraction runs only while the countdown is above zero, so the group is hidden once, in
    // the frame that crosses it.
    if (burstLeft > 0.0f && (burstLeft -= time.deltaTime) <= 0.0f) Show(burst.Get(), false);
    if (bannerLeft > 0.0f && (bannerLeft -= time.deltaTime) <= 0.0f) Show(banner.Get(), false);
}

void GameFeel::OnWallBroken() {
    ++wallsBroken;
    PlayClip(breakSound.Get());
    if (shakeEnabled)
        if (engine::CameraRig* camera = rig.Get()) camera->Shake(shakeAmplitude, shakeSeconds);
    // Only from normal speed: the interstitial countdown owns a stopped clock.
    engine::Time& time = scene().time;
    // A second wall broken during the pause finds the slowed scale here, so it does not lengthen
    // the pause.
    if (hitStopEnabled && time.timeScale == 1.0f) {
        time.timeScale = hitStopScale;
        hitStopLeft = hitStopSeconds;
    }
}

void GameFeel::EndHitStop() {
    hitStopLeft = 0.0f;
    engine::Time& time = scene().time;
    // Gives back only the scale set by OnWallBroken; if the clock was stopped meanwhile, it stays
    // stopped.
    if (time.timeScale == hitStopScale) time.timeScale = 1.0f;
}

void GameFeel::OnFinish(double cupsGained) {
    ++finishesSeen;
    if (engine::ParticleEffect* confetti = finishConfetti.Get()) confetti->Play();
    if (engine::CameraRig* camera = rig.Get()) camera->HoldFollow(finishHoldSeconds);
    // The doubled offer pays nothing until it is answered: then the window speaks instead.
    if (cupsGained <= 0.0) return;
    if (engine::Text* text = burstText.Get()) {
        text->text = "+";
        text->text += AlphabeticNotation(cupsGained).ToStringNewView();
    }
    if (engine::CanvasGroup* group = burst.Get()) {
        Show(group, true);
        // Set back at each finish, so a burst still on screen pops again from 0.6.
        group->transform().localScale = glm::vec3(0.6f);
        scene().Tweens().ScaleTo(group->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    }
    burstLeft = burstSeconds;
}

void GameFeel::OnLevelReached(int level) {
    ++levelsReached;
    PlayClip(levelSound.Get());
    if (engine::ParticleEffect* confetti = levelConfetti.Get()) confetti->Play();
    if (engine::Text* text = bannerText.Get()) {
        std::string caption = bannerFormat;
        // Only the first {n} is replaced, and a format without one is shown as it stands.
        if (const size_t at = caption.find("{n}"); at != std::string::npos)
            caption.replace(at, 3, std::to_string(level));
        text->text = caption;
    }
    if (engine::CanvasGroup* group = banner.Get()) {
        Show(group, true);
        group->transform().localScale = glm::vec3(0.5f);
        scene().Tweens().ScaleTo(group->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    }
    bannerLeft = bannerSeconds;
}
