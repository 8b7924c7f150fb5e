#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t kValueSteps = (1ull << 24) - 1;  // a float holds every integer up to 2^24 exactly

}  // namespace

void Random::Seed(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the 256-bit state and never yields all zeros.
    for (uint64_t& word : state) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

float Random::Value() {
    const uint64_t step = NextU64() >> 40;  // top 24 bits: 0 .. 2^24 - 1
    return static_cast<float>(static_cast<double>(step) / static_cast<double>(kValueSteps));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    const double low = minInclusive;
    const double high = maxInclusive;
    // In double, then clamped: rounding must never step outside the requested interval.
    const float result = static_cast<float>(low + (high - low) * t);
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws at or above the last whole multiple of span are redrawn, so every result is equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    uint64_t draw = NextU64();
    while (draw > limit) draw = NextU64();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

}  // namespace engine
