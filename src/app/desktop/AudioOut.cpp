/*
 * Plays the mixer's output by queueing stereo float samples, with no audio callback involved. Open
 * tries SDL's normal driver choice, then the silent one; Feed tops the queue up, and
 * HandleDeviceEvent moves between an open and a lost device. A device of 0 with deviceLost set
 * means the audio subsystem is still initialised, which both reopening and Close rely on.
 */
#include "app/desktop/AudioOut.h"

#include <SDL.h>

#include "app/audio/AudioMixer.h"
#include "app/audio/SoundClips.h"
#include "engine/platform/Log.h"

namespace app {

AudioOut::~AudioOut() { Close(); }

bool AudioOut::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (OpenDevice()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool AudioOut::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = nullptr;  // fed with SDL_QueueAudio
    SDL_AudioSpec have{};
    // The last 0 allows no format changes: SDL converts for the hardware, so Feed can count a
    // frame as two floats.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) return false;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool AudioOut::Open() {
    if (TryOpen()) return true;
    engine::Log::Warning(std::string("No sound device (") + SDL_GetError() + "); running silent");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (TryOpen()) return true;
    engine::Log::Warning(std::string("The silent sound driver failed too: ") + SDL_GetError());
    return false;
}

void AudioOut::HandleDeviceEvent(const SDL_AudioDeviceEvent& e) {
    if (e.iscapture) return;
    if (e.type == SDL_AUDIODEVICEREMOVED && device != 0 && e.which == device) {
        // Unplugged headphones, a dock undocked: silent from here, the voices move on without it.
        SDL_CloseAudioDevice(device);
        device = 0;
        deviceLost = true;
        engine::Log::Warning("The sound device went away; silent until one comes back");
    } else if (e.type == SDL_AUDIODEVICEADDED && deviceLost) {
        if (OpenDevice()) {
            deviceLost = false;
            engine::Log::Info("A sound device came back; sound is on again");
        }
    }
}

void AudioOut::Feed(AudioMixer& mixer, float seconds) {
    if (device == 0) {
        advanceDebt += static_cast<double>(seconds) * kAudioSampleRate;
        const auto frames = static_cast<size_t>(advanceDebt);
        // Keeps the fraction for the next call: a debt of 100.6 advances 100 frames and leaves
        // 0.6, so the voices don't drift.
        advanceDebt -= static_cast<double>(frames);
        mixer.Advance(frames);
        return;
    }
    const size_t queued = SDL_GetQueuedAudioSize(device) / (2 * sizeof(float));
    const auto target = static_cast<size_t>(kQueueAheadSeconds * kAudioSampleRate);
    if (queued >= target) return;
    const size_t frames = target - queued;
    buffer.resize(frames * 2);
    mixer.Mix(buffer.data(), frames);
    SDL_QueueAudio(device, buffer.data(), static_cast<uint32_t>(buffer.size() * sizeof(float)));
}

void AudioOut::Close() {
    // After a loss the device is 0 but the subsystem still needs its quit; a second Close returns
    // here.
    if (device == 0 && !deviceLost) return;
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    deviceLost = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace app
