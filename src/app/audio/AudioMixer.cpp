#include "app/audio/AudioMixer.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/SoundSource.h"

namespace app {

AudioMixer::Voice& AudioMixer::VoiceFor(engine::SoundSource& source, bool* created) {
    // The sources come in the same order every call, so the voice is nearly always the next one: the
    // search starts there instead of at the front (a scene has dozens of sources, every frame).
    const size_t count = voices.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (cursor + k) % count;
        if (voices[i].sourceId == source.InstanceId()) {
            *created = false;
            cursor = i + 1;
            return voices[i];
        }
    }
    *created = true;
    Voice& v = voices.emplace_back();
    v.source.Reset(&source);
    v.sourceId = source.InstanceId();
    cursor = voices.size();
    return v;
}

void AudioMixer::Start(Voice& voice, engine::SoundSource& source) {
    voice.clip = bank->Find(source.clip);
    voice.position = 0;
    if (!voice.clip) {
        if (warnedClips.insert(source.clip).second) engine::Log::Warning("Unknown sound clip '" + source.clip + "'");
        source.MarkFinished();
    }
}

void AudioMixer::Finish(Voice& voice) {
    voice.clip = nullptr;
    voice.position = 0;
    if (auto* source = voice.source.Get()) source->MarkFinished();
}

void AudioMixer::Sync(const engine::Scene& scene) {
    // The scene keeps its active sources on a list of their own, so a frame costs the few sources there
    // are, not a walk over every component.
    for (Voice& v : voices) v.seenThisSync = false;
    cursor = 0;
    for (engine::SoundSource* source : scene.SoundSources()) {
        bool created = false;
        Voice& v = VoiceFor(*source, &created);
        v.seenThisSync = true;
        const bool played = created ? source->IsPlaying() : source->PlaySerial() != v.seenPlay;
        const bool stopped = !created && source->StopSerial() != v.seenStop;
        v.seenPlay = source->PlaySerial();
        v.seenStop = source->StopSerial();
        if (played && source->IsPlaying()) {
            Start(v, *source);
        } else if (stopped && !source->IsPlaying()) {
            v.clip = nullptr;
        }
        v.loop = source->loop;
        v.targetGain = source->mute || scene.audioPaused ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
        if (created) v.gain = v.targetGain;
    }
    // Off the list: switched off (the source falls silent and hears that its clip is over) or destroyed
    // (the voice goes with it). A source switched back on starts afresh, from its own playing flag.
    std::erase_if(voices, [this](Voice& v) {
        if (v.seenThisSync) return false;
        if (v.clip) Finish(v);
        return true;
    });
}

void AudioMixer::Run(float* out, size_t frames) {
    if (!out) {
        // Nothing to hear: only the clips' ends matter, and they follow from the positions alone.
        for (Voice& v : voices) {
            if (!v.clip) continue;
            const size_t length = v.clip->samples.size();
            if (v.loop && length > 0) {
                if (v.position >= length) v.position = 0;  // as the mixing loop wraps
                v.position = (v.position + frames) % length;
            } else if (v.position < length) {
                v.position = std::min(length, v.position + frames);
            }
            v.gain = v.targetGain;
            if (v.position >= length && !v.loop) Finish(v);
        }
        return;
    }
    std::fill(out, out + frames * 2, 0.0f);
    const float master = std::clamp(masterVolume, 0.0f, 1.0f);
    for (Voice& v : voices) {
        if (!v.clip) continue;
        const std::vector<float>& samples = v.clip->samples;
        // Gain glides over the block so mute and volume changes do not click.
        const float startGain = v.gain * master;
        const float step = frames > 0 ? (v.targetGain - v.gain) * master / static_cast<float>(frames) : 0.0f;
        for (size_t i = 0; i < frames; ++i) {
            if (v.position >= samples.size()) {
                if (!v.loop || samples.empty()) break;
                v.position = 0;
            }
            const float s = samples[v.position] * (startGain + step * static_cast<float>(i));
            out[2 * i] += s;
            out[2 * i + 1] += s;
            ++v.position;
        }
        v.gain = v.targetGain;
        if (v.position >= samples.size() && !v.loop) Finish(v);
    }
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Mix(float* out, size_t frames) { Run(out, frames); }

void AudioMixer::Advance(size_t frames) { Run(nullptr, frames); }

size_t AudioMixer::PlayingVoices() const {
    return static_cast<size_t>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace app
