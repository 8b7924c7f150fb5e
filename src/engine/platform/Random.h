#pragma once
// The one seedable uniform generator of the game. xoshiro256** seeded through splitmix64, with its own
// integer and float conversions, so a seed gives the same sequence on every platform and library.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform in [minInclusive, maxInclusive]; both ends can come out. Arguments in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1], both ends included (2^24 evenly spaced steps).
    float Value();
    uint64_t NextU64();

private:
    uint64_t state[4] = {};
};

}  // namespace engine
