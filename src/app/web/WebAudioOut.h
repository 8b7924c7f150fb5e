#pragma once
// Sound in the page: the mixer's samples go to Web Audio as short buffers scheduled one after another,
// a little ahead of playback. Browsers start audio only after a tap or a key, so the context is made
// (or resumed) by the page's first such event; until then the voices move on silently, in time.
#include <cstddef>
#include <vector>

namespace app {

class AudioMixer;

class WebAudioOut {
public:
    static constexpr float kQueueAheadSeconds = 0.1f;  // animation frames come less evenly than a device's callback

    // Installs the unlock on the page's first pointer or key event.
    void Open();
    void Feed(AudioMixer& mixer, float seconds);
    // The tab is hidden: playback stops with the game; it resumes when the page is shown.
    void Suspend(bool hidden);

private:
    std::vector<float> buffer;
    double advanceDebt = 0.0;
};

}  // namespace app
