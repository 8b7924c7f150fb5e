#pragma once
// A sound source: the game sets the clip and calls Play; the front-end's mixer voices it.
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {

class SoundSource : public Component {
public:
    std::string clip;     // clip id, e.g. "punch_hit"
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool mute = false;    // a muted source keeps playing silently
    bool playOnAwake = false;

    // Starts the clip from the beginning (a new serial tells the mixer to restart its voice).
    void Play() {
        ++playSerial;
        playing = true;
    }
    void Stop() {
        ++stopSerial;
        playing = false;
    }
    // The mixer reports a one-shot clip's end through this.
    void MarkFinished() { playing = false; }
    bool IsPlaying() const { return playing; }
    uint64_t PlaySerial() const { return playSerial; }
    uint64_t StopSerial() const { return stopSerial; }

    void Awake() override {
        if (playOnAwake) Play();
    }
    // On the scene's list of sources while active and enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t playSerial = 0;
    uint64_t stopSerial = 0;
    bool playing = false;
};

}  // namespace engine
