/*
 * Turns a table of recipes into a bank of named clips, either as sound built from sines and seeded
 * noise or as zeros of the same lengths. Each recipe's function returns raw samples at whatever
 * level its sum reaches; a shared last step then brings them to one peak and fades the ends.
 * Synthesis is mono and keeps its generator, filters and phases in local variables, so no clip
 * depends on another or on the order they are built in.
 */
#include "app/audio/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app {

namespace {

constexpr float kTwoPi = 6.28318531f;

// A tiny fixed generator so the clips never depend on the game's random sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    float Next() {  // uniform in [-1, 1]
        // The unsigned product wraps modulo 2^32 by definition, so a seed gives the same sequence
        // everywhere. The top 24 bits are kept because a float holds them exactly.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    float Step(float in, float cutoff) {
        // The coefficient comes from the cutoff on each call, so callers can sweep it: 2500 Hz at
        // 48000 Hz gives about 0.28 of the way to the input per sample.
        float a = 1.0f - std::exp(-kTwoPi * cutoff / kAudioSampleRate);
        value += a * (in - value);
        return value;
    }

private:
    float value = 0.0f;
};

size_t Frames(float seconds) { return static_cast<size_t>(seconds * kAudioSampleRate); }
float TimeOf(size_t i) { return static_cast<float>(i) / kAudioSampleRate; }

// Scales to a common peak so every cue sits at the same loudness before the source volume.
void Normalise(std::vector<float>& s, float peak = 0.8f) {
    float maxAbs = 0.0f;
    for (float v : s) maxAbs = std::max(maxAbs, std::abs(v));
    // An all-zero or empty clip has no peak to scale by; going on would divide by zero.
    if (maxAbs <= 0.0f) return;
    for (float& v : s) v *= peak / maxAbs;
}

// A short fade-in and fade-out so no clip starts or ends with a click.
void Declick(std::vector<float>& s) {
    // At most 96 samples, 2 ms at 48000 Hz. The quarter-length limit keeps the two ramps from
    // overlapping, and under four samples the ramp is 0 and the loop never divides by it.
    const size_t ramp = std::min<size_t>(s.size() / 4, 96);
    for (size_t i = 0; i < ramp; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

SoundClip Finish(std::string id, std::vector<float> samples) {
    Normalise(samples);
    Declick(samples);
    return {std::move(id), std::move(samples)};
}

// A decaying bell-like tone: partials at inharmonic ratios give the "chime" colour.
float Bell(float t, float freq, float decay) {
    // The upper partials' own decays multiply the outer one, so they fade 3 and 5 times as fast as
    // the fundamental: with decay 5 the rates are 5, 15 and 25 per second.
    return std::exp(-decay * t) *
           (std::sin(kTwoPi * freq * t) + 0.45f * std::sin(kTwoPi * freq * 2.76f * t) * std::exp(-decay * 2.0f * t) +
            0.2f * std::sin(kTwoPi * freq * 5.4f * t) * std::exp(-decay * 4.0f * t));
}

std::vector<float> PunchHit(float seconds) {
    std::vector<float> s(Frames(seconds));
    Noise noise(11);
    LowPass lp;
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float freq = 55.0f + 110.0f * std::exp(-25.0f * t);  // the thump falls in pitch
        // Phase is summed sample by sample because the pitch moves, from 165 Hz towards 55 Hz;
        // multiplying the current pitch by t would bend the sweep.
        phase += kTwoPi * freq / kAudioSampleRate;
        float body = std::sin(phase) * std::exp(-14.0f * t);
        float smack = lp.Step(noise.Next(), 2500.0f) * std::exp(-45.0f * t) * 1.6f;
        s[i] = std::tanh(1.8f * (body + smack));
    }
    return s;
}

std::vector<float> PunchMiss(float seconds) {
    std::vector<float> s(Frames(seconds));
    Noise noise(23);
    LowPass low, high;
    for (size_t i = 0; i < s.size(); ++i) {
        // Here t is the fraction of the clip from 0 to 1, not seconds, so the swish stretches with
        // the length.
        float t = TimeOf(i) / seconds;
        float cutoff = 400.0f + 1800.0f * std::sin(3.14159f * t);  // the swish rises and falls
        float n = noise.Next();
        // Both filters must get the same noise sample: subtracting the lower one cancels the lows
        // and leaves a band, about 770 to 2200 Hz at mid-clip.
        float band = low.Step(n, cutoff) - high.Step(n, cutoff * 0.35f);
        float env = std::pow(std::sin(3.14159f * t), 2.0f);
        s[i] = band * env;
    }
    return s;
}

// Notes in Hz with their start times; each a soft square-ish tone.
std::vector<float> Arpeggio(std::initializer_list<std::pair<float, float>> notes, float seconds, float decay) {
    std::vector<float> s(Frames(seconds));
    for (auto [start, freq] : notes) {
        // Each note rings on to the end of the clip under the later ones; one that starts past the
        // end adds nothing.
        for (size_t i = Frames(start); i < s.size(); ++i) {
            float t = TimeOf(i) - start;
            float tone = std::sin(kTwoPi * freq * t) + 0.3f * std::sin(kTwoPi * 3.0f * freq * t) +
                         0.12f * std::sin(kTwoPi * 5.0f * freq * t);
            // The last factor is a 2.5 ms attack, which keeps notes entering mid-clip from
            // clicking; the fade in Declick reaches only the clip's ends.
            s[i] += tone * std::exp(-decay * t) * std::min(1.0f, t * 400.0f);
        }
    }
    return s;
}

std::vector<float> LevelUp(float seconds) {
    return Arpeggio({{0.0f, 523.3f}, {0.1f, 659.3f}, {0.2f, 784.0f}, {0.3f, 1046.5f}}, seconds, 4.5f);
}

std::vector<float> NewPet(float seconds) {
    std::vector<float> s(Frames(seconds));
    const std::pair<float, float> chimes[] = {{0.0f, 1318.5f}, {0.09f, 1661.2f}, {0.18f, 1975.5f}, {0.3f, 2637.0f}};
    for (auto [start, freq] : chimes)
        for (size_t i = Frames(start); i < s.size(); ++i) s[i] += Bell(TimeOf(i) - start, freq, 5.0f);
    // A soft rising glide under the chimes.
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        phase += kTwoPi * (440.0f + 440.0f * t) / kAudioSampleRate;
        s[i] += 0.35f * std::sin(phase) * std::exp(-3.0f * t);
    }
    return s;
}

std::vector<float> UiClick(float seconds) {
    std::vector<float> s(Frames(seconds));
    Noise noise(5);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = (std::sin(kTwoPi * 1700.0f * t) + 0.3f * noise.Next()) * std::exp(-110.0f * t);
    }
    return s;
}

std::vector<float> Cup(float seconds) {
    std::vector<float> s(Frames(seconds));
    for (auto [start, freq] : {std::pair{0.0f, 987.8f}, std::pair{0.08f, 1318.5f}})
        for (size_t i = Frames(start); i < s.size(); ++i) {
            float t = TimeOf(i) - start;
            s[i] += (std::sin(kTwoPi * freq * t) + 0.25f * std::sin(kTwoPi * 2.0f * freq * t)) * std::exp(-7.0f * t);
        }
    return s;
}

std::vector<float> WallBreak(float seconds) {
    std::vector<float> s(Frames(seconds));
    Noise noise(97);
    LowPass lp;
    float crackle = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float rumble = std::sin(kTwoPi * (48.0f + 30.0f * std::exp(-8.0f * t)) * t) * std::exp(-4.0f * t);
        float crash = lp.Step(noise.Next(), 1800.0f * std::exp(-2.5f * t) + 200.0f) * std::exp(-5.0f * t) * 2.2f;
        // Sparse debris ticks: a tick starts when the noise crosses a threshold, then dies fast.
        if (noise.Next() > 0.9985f - 0.001f * t) crackle = 1.0f;
        // A tick halves in about 173 samples, some 3.6 ms. The generator is drawn three times per
        // sample in a fixed order, so an extra draw would change the whole clip.
        crackle *= 0.996f;
        s[i] = std::tanh(1.5f * (rumble + crash + 0.5f * crackle * noise.Next()));
    }
    return s;
}

// Both banks size their clips from `seconds`, so a synthesize function must return exactly
// Frames(seconds) samples for silent runs to keep the same timing.
struct Recipe {
    const char* id;
    float seconds;
    std::vector<float> (*synthesize)(float seconds);
};
constexpr Recipe kRecipes[] = {
    {"punch_hit", 0.24f, PunchHit}, {"punch_miss", 0.3f, PunchMiss}, {"level_up", 0.85f, LevelUp},
    {"new_pet", 0.9f, NewPet},      {"ui_click", 0.045f, UiClick},   {"cup", 0.6f, Cup},
    {"wall_break", 0.95f, WallBreak},
};

}  // namespace

SoundClipBank SoundClipBank::Synthesize() {
    SoundClipBank bank;
    for (const Recipe& r : kRecipes) bank.Add(Finish(r.id, r.synthesize(r.seconds)));
    return bank;
}

SoundClipBank SoundClipBank::Silent() {
    SoundClipBank bank;
    for (const Recipe& r : kRecipes) bank.Add({r.id, std::vector<float>(Frames(r.seconds))});
    return bank;
}

// The pointer leads into the bank's vector, so a later Add may invalidate it; AudioMixer keeps
// such pointers in its voices. With duplicate ids the first one added wins.
const SoundClip* SoundClipBank::Find(std::string_view id) const {
    for (const SoundClip& c : clips)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace app
