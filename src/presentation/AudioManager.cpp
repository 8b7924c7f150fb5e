/*
 * Keeps the sound switch and plays the cues. Start and each click both end in UpdateSoundState,
 * which carries isSoundOn to the progress record, the off mark and the sound sources, so those
 * three change together.
 */
#include "presentation/AudioManager.h"

#include <vector>

#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"

void AudioManager::Start() {
    if (offButton) click = engine::Subscription<>(offButton->onClick, [this] { ClickOffSound(); });
    // Any stored value other than 1 counts as off, and the UpdateSoundState call that follows
    // stores it back as 0.
    isSoundOn = NimboGame::savesData.soundOn == 1;
    UpdateSoundState();
}

void AudioManager::ClickOffSound() {
    // Flipped before the report, so analytics receives the new state: a click while sound is on
    // logs "Off".
    isSoundOn = !isSoundOn;
    if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance())
        analytics->LogUIButtonSong(isSoundOn ? "On" : "Off");
    UpdateSoundState();
}

void AudioManager::UpdateSoundState() {
    NimboGame::savesData.soundOn = isSoundOn ? 1 : 0;
    NimboGame::SaveProgress();

    if (offButton)
        if (engine::Transform* mark = offButton->transform().GetChild(0)) mark->gameObject().SetActive(!isSoundOn);

    // Sources made later keep their own mute flag until the next switch, as the switch only looks now.
    std::vector<engine::SoundSource*> sources;
    scene().FindObjectsOfType(sources, true);
    for (engine::SoundSource* source : sources) source->mute = !isSoundOn;
}

void AudioManager::ActiveSound(ClipType /*type*/) {
    if (!audioSource) return;
    switch (currentType) {
        case ClipType::NewPet:
            audioSource->clip = clipNewPet;
            break;
        case ClipType::LvlUp:
            audioSource->clip = clipLevelUp;
            break;
        case ClipType::LevelCompleted:
            break;  // keeps the clip that is loaded
        default:
            engine::Log::Error("AudioManager: unknown cue type");
            // Returns before Play, so an unknown type does not replay the loaded clip.
            return;
    }
    audioSource->Play();
}
