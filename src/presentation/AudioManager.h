#pragma once
// The sound switch and the game's two sound cues. The switch mutes or unmutes every sound source in the
// scene and is remembered in the progress record (soundOn: 1 on, 0 off).
#include <string>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/SoundSource.h"
#include "engine/ui/Button.h"

class AudioManager : public Singleton<AudioManager> {
public:
    enum class ClipType { LvlUp = 0, LevelCompleted = 1, NewPet = 2 };

    // --- Editor references ---
    engine::Ref<engine::Button> offButton;         // the switch; its object's first child is the sound-off mark
    ClipType currentType = ClipType::LvlUp;        // the cue ActiveSound plays, whatever it is asked for
    engine::Ref<engine::SoundSource> audioSource;  // plays the cues
    std::string clipLevelUp;                       // clip ids
    std::string clipNewPet;

    bool isSoundOn = true;

    // Click handler of offButton: flips the switch, reports it and applies it.
    void ClickOffSound();
    // Plays the cue chosen by currentType (the argument only says who asks); silent while muted.
    void ActiveSound(ClipType type);
    // Stores the switch, shows the off mark while sound is off and mutes or unmutes every current source.
    void UpdateSoundState();

    void Start() override;

private:
    engine::Subscription<> click;
};
