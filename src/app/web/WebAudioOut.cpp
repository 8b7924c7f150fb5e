#include "app/web/WebAudioOut.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "app/audio/AudioMixer.h"
#include "app/audio/SoundClips.h"

// The page side (C functions, so outside any namespace).

// The page keeps one context and a play cursor. Returns the seconds queued ahead of what is playing,
// or -1 while audio is still locked.
EM_JS(double, boxer_audio_queued, (), {
    const a = Module.boxerAudio;
    if (!a || !a.context || a.context.state !== "running") return -1;
    return Math.max(0, a.cursor - a.context.currentTime);
});

EM_JS(void, boxer_audio_play, (const float* samples, int frames, int rate), {
    const a = Module.boxerAudio;
    const buffer = a.context.createBuffer(2, frames, rate);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    const base = samples >> 2;
    for (let i = 0; i < frames; ++i) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    const source = a.context.createBufferSource();
    source.buffer = buffer;
    source.connect(a.context.destination);
    const now = a.context.currentTime;
    if (a.cursor < now) a.cursor = now + 0.02;  // fell behind (a stall): start again just ahead
    source.start(a.cursor);
    a.cursor += frames / rate;
});

EM_JS(void, boxer_audio_install_unlock, (int rate), {
    const a = Module.boxerAudio = { context: null, cursor: 0 };
    const unlock = () => {
        try {
            if (!a.context) a.context = new AudioContext({ sampleRate: rate });
            if (a.context.state === "suspended" && !a.hidden) a.context.resume();
        } catch (e) {
            console.warn("boxer: no sound: " + e);
        }
    };
    for (const type of ["pointerdown", "keydown", "touchend"]) window.addEventListener(type, unlock, true);
});

EM_JS(void, boxer_audio_suspend, (int hidden), {
    const a = Module.boxerAudio;
    if (!a) return;
    a.hidden = !!hidden;
    if (!a.context) return;
    if (hidden) a.context.suspend(); else a.context.resume();
});

namespace app {

void WebAudioOut::Open() { boxer_audio_install_unlock(kAudioSampleRate); }

void WebAudioOut::Suspend(bool hidden) { boxer_audio_suspend(hidden ? 1 : 0); }

void WebAudioOut::Feed(AudioMixer& mixer, float seconds) {
    const double queued = boxer_audio_queued();
    if (queued < 0.0) {
        // Locked: the voices move on by the frame's time so one-shot sounds still end.
        advanceDebt += static_cast<double>(seconds) * kAudioSampleRate;
        const auto frames = static_cast<size_t>(advanceDebt);
        advanceDebt -= static_cast<double>(frames);
        mixer.Advance(frames);
        return;
    }
    if (queued >= kQueueAheadSeconds) return;
    const auto frames = static_cast<size_t>((kQueueAheadSeconds - queued) * kAudioSampleRate);
    if (frames == 0) return;
    buffer.resize(frames * 2);
    mixer.Mix(buffer.data(), frames);
    boxer_audio_play(buffer.data(), static_cast<int>(frames), kAudioSampleRate);
}

}  // namespace app
