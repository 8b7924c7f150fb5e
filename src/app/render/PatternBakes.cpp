#include "app/render/PatternBakes.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using glm::vec3;

vec3 Fract(vec3 v) { return v - glm::floor(v); }
float Fract(float v) { return v - std::floor(v); }

float Hash13(vec3 p) {
    p = Fract(p * 0.1031f);
    p += glm::dot(p, vec3(p.z, p.y, p.x) + 31.32f);
    return Fract((p.x + p.y) * p.z);
}
vec3 Hash33(vec3 p) {
    p = Fract(p * vec3(0.1031f, 0.1030f, 0.0973f));
    p += glm::dot(p, vec3(p.y, p.x, p.z) + 33.33f);
    return Fract((vec3(p.x, p.x, p.y) + vec3(p.y, p.x, p.x)) * vec3(p.z, p.y, p.x));
}
// Lattice points taken modulo the period (0: that axis does not repeat), so the field tiles.
vec3 Wrap(vec3 i, vec3 period) {
    for (int a = 0; a < 3; ++a)
        if (period[a] > 0.0f) i[a] -= period[a] * std::floor(i[a] / period[a]);
    return i;
}

float Noise3(vec3 p, vec3 period) {
    const vec3 i = glm::floor(p), f = p - i;
    const vec3 u = f * f * (3.0f - 2.0f * f);
    const auto h = [&](float x, float y, float z) { return Hash13(Wrap(i + vec3(x, y, z), period)); };
    const float a = glm::mix(glm::mix(h(0, 0, 0), h(1, 0, 0), u.x), glm::mix(h(0, 1, 0), h(1, 1, 0), u.x), u.y);
    const float b = glm::mix(glm::mix(h(0, 0, 1), h(1, 0, 1), u.x), glm::mix(h(0, 1, 1), h(1, 1, 1), u.x), u.y);
    return glm::mix(a, b, u.z);
}
// Three octaves at whole ratios so the sum repeats with the first.
float Fbm(vec3 p, vec3 period) {
    return 0.55f * Noise3(p, period) + 0.3f * Noise3(p * 2.0f + 11.7f, period * 2.0f) +
           0.15f * Noise3(p * 4.0f + 5.3f, period * 4.0f);
}
// Distance to the nearest jittered cell centre, cells of size 1.
float Cells(vec3 p, vec3 period) {
    const vec3 i = glm::floor(p), f = p - i;
    float best = 8.0f;
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) {
                const vec3 o(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const vec3 r = o + Hash33(Wrap(i + o, period)) * 0.8f + 0.1f - f;
                best = std::min(best, glm::dot(r, r));
            }
    return std::sqrt(best);
}
constexpr float kFbmTile = 4.0f;   // noise cells per tile
constexpr float kCellsTile = 8.0f;
void FbmField(vec3 at, float, float* out) { out[0] = Fbm(at, vec3(kFbmTile)); }
// Stored over 1.5 so the farthest a point gets from its cell centre still fits.
void CellsField(vec3 at, float, float* out) { out[0] = std::min(Cells(at, vec3(kCellsTile)) / 1.5f, 1.0f); }

constexpr std::array<PatternBake, static_cast<size_t>(Pattern::Count)> kBakes{{
    {{64, 64, 64}, 1, glm::vec3(kFbmTile), FbmField},
    {{64, 64, 64}, 1, glm::vec3(kCellsTile), CellsField},
}};

}  // namespace

const PatternBake& PatternBakeOf(Pattern pattern) { return kBakes[static_cast<size_t>(pattern)]; }

Pattern PatternOfVariant(int meshVariant) {
    const int skin = static_cast<int>(TextureKind::Skin);
    if (meshVariant < skin) return Pattern::None;
    // Skin looks by number: dots and leopard spots come from cells, camouflage, flames, zebra, the
    // night sky's clouds and the gold's grain from noise; stripes, checks and the rainbow are cheap sums.
    switch (meshVariant - skin) {
        case 1:
        case 9: return Pattern::Cells;
        case 2:
        case 3:
        case 4:
        case 6:
        case 7: return Pattern::Fbm;
        default: return Pattern::None;
    }
}

std::vector<uint8_t> BakePattern(const PatternBake& bake) {
    const glm::ivec3 n = bake.size;
    std::vector<uint8_t> texels(static_cast<size_t>(n.x) * n.y * n.z * bake.channels);
    const vec3 step = bake.tile / vec3(n);
    const float texel = std::max(step.x, step.y);
    size_t i = 0;
    float values[4] = {};
    for (int z = 0; z < n.z; ++z)
        for (int y = 0; y < n.y; ++y)
            for (int x = 0; x < n.x; ++x) {
                const vec3 at = (vec3(x, y, z) + 0.5f) * step;
                bake.generate(at, texel, values);
                for (int c = 0; c < bake.channels; ++c)
                    texels[i++] = static_cast<uint8_t>(std::lround(std::clamp(values[c], 0.0f, 1.0f) * 255.0f));
            }
    return texels;
}

}  // namespace app
