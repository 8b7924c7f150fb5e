#pragma once
// The game's sound clips, synthesized at start-up (no audio files ship): mono float samples in [-1, 1].
#include <string>
#include <string_view>
#include <vector>

namespace app {

constexpr int kAudioSampleRate = 48000;  // Hz, for clips and the output device alike

struct SoundClip {
    std::string id;
    std::vector<float> samples;  // mono
    float Seconds() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }
};

class SoundClipBank {
public:
    // Synthesizes every clip the game names: "punch_hit", "punch_miss", "level_up", "new_pet", "ui_click",
    // "cup", "wall_break". Deterministic: the same samples on every run.
    static SoundClipBank Synthesize();
    // The same clips as silence of the same lengths, for a run without a sound device: sources still
    // finish on time, and nothing is synthesized.
    static SoundClipBank Silent();

    const SoundClip* Find(std::string_view id) const;  // null for an unknown id
    const std::vector<SoundClip>& Clips() const { return clips; }
    void Add(SoundClip clip) { clips.push_back(std::move(clip)); }

private:
    std::vector<SoundClip> clips;
};

}  // namespace app
