#pragma once
// Voices every playing SoundSource on the scene's list: follows their play/stop serials, mute flag and volume,
// mixes them to interleaved stereo floats and tells one-shot sources when their clip has ended.
// Runs on the main thread only (the device is fed by queueing), so no locking is needed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/audio/SoundClips.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
class SoundSource;
}  // namespace engine

namespace app {

class AudioMixer {
public:
    explicit AudioMixer(const SoundClipBank& bank) : bank(&bank) {}

    // Brings the voices in line with the scene's sources: a new Play restarts its voice from the start,
    // Stop ends it, sources switched off or destroyed fall silent. Mute and volume are read every call.
    void Sync(const engine::Scene& scene);
    // Overwrites `frames` stereo frames (2 × frames floats) with the mix.
    void Mix(float* out, size_t frames);
    // Moves every voice on by `frames` without making sound (headless runs keep the same timing).
    void Advance(size_t frames);

    float masterVolume = 1.0f;  // 0..1, the front-end's volume preference
    size_t PlayingVoices() const;

private:
    struct Voice {
        engine::Ref<engine::SoundSource> source;
        uint64_t sourceId = 0;
        uint64_t seenPlay = 0;
        uint64_t seenStop = 0;
        const SoundClip* clip = nullptr;  // null: silent
        size_t position = 0;              // next sample
        bool loop = false;
        float gain = 0.0f;        // applied at the end of the last block
        float targetGain = 0.0f;  // from the source's volume and mute flag
        bool seenThisSync = false;
    };

    Voice& VoiceFor(engine::SoundSource& source, bool* created);
    void Start(Voice& voice, engine::SoundSource& source);
    void Finish(Voice& voice);
    void Run(float* out, size_t frames);  // out may be null (advance only)

    const SoundClipBank* bank;
    std::vector<Voice> voices;
    size_t cursor = 0;                            // where VoiceFor looks first: after the last voice found
    std::unordered_set<std::string> warnedClips;  // each unknown clip id is reported once
};

}  // namespace app
