#pragma once
// The play scene's feedback, watched from outside the rules so no rule changes for it: a wall breaking
// plays its sound, shakes the camera and holds the game for a blink; cups arriving play the cup sound; a
// finish bursts confetti and "+cups" at the line while the camera lingers there a moment; reaching a new
// level shows "Level N!". The settings switch the shake and the hit pause.
#include <string>
#include <vector>

#include "core/AlphabeticNotation.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CameraRig;
class CanvasGroup;
class ParticleEffect;
class SoundSource;
class Text;
}  // namespace engine
class Wall;

class GameFeel : public engine::Component {
public:
    static constexpr float shakeAmplitude = 0.16f;  // world units
    static constexpr float shakeSeconds = 0.25f;
    static constexpr float hitStopSeconds = 0.06f;  // real seconds
    static constexpr float hitStopScale = 0.05f;    // game time runs this fast meanwhile
    static constexpr float finishHoldSeconds = 0.9f;
    static constexpr float burstSeconds = 1.4f;
    static constexpr float bannerSeconds = 2.2f;

    // The settings' switches. The window sets them from its settings each frame; headless runs (the bot,
    // the tests) keep game time unpaused so their game-time figures stay exact.
    bool shakeEnabled = true;
    bool hitStopEnabled = false;

    // --- Scene references ---
    std::vector<engine::Ref<Wall>> walls;
    engine::Ref<engine::CameraRig> rig;
    engine::Ref<engine::SoundSource> breakSound;     // clip "wall_break"
    engine::Ref<engine::SoundSource> cupSound;       // clip "cup"
    engine::Ref<engine::SoundSource> levelSound;     // clip "level_up"
    engine::Ref<engine::ParticleEffect> finishConfetti;
    engine::Ref<engine::ParticleEffect> levelConfetti;
    engine::Ref<engine::CanvasGroup> burst;          // "+cups" at the finish
    engine::Ref<engine::Text> burstText;
    engine::Ref<engine::CanvasGroup> banner;         // "Level N!"
    engine::Ref<engine::Text> bannerText;
    std::string bannerFormat = "Level {n}!";         // {n}: the level reached

    int wallsBroken = 0;   // seen since the scene started
    int finishesSeen = 0;
    int levelsReached = 0;  // new levels reached while playing

    void Start() override;
    void Update() override;

private:
    void OnWallBroken();
    void OnFinish(double cupsGained);
    void OnLevelReached(int level);
    void EndHitStop();

    std::vector<bool> wasDown;
    AlphabeticNotation lastCups;
    int lastFinishCounter = 0;
    int lastLevel = 0;
    float hitStopLeft = 0.0f;  // real seconds
    float burstLeft = 0.0f;    // game seconds
    float bannerLeft = 0.0f;
};
