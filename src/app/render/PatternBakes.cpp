#include "app/render/PatternBakes.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
// The hashes of every point of a lattice that repeats every n cells (n a power of two), worked out
// once: the bake then looks them up instead of hashing each texel's eight or 27 neighbours.
template <class Value, Value (*kHash)(vec3)>
class RepeatingLattice {
public:
    explicit RepeatingLattice(int n) : n(n), values(static_cast<size_t>(n) * n * n) {
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    values[Index(x, y, z)] = kHash(vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    }
    const Value& At(int x, int y, int z) const { return values[Index(x, y, z)]; }

private:
    size_t Index(int x, int y, int z) const {
        const int m = n - 1;
        return (static_cast<size_t>(z & m) * n + static_cast<size_t>(y & m)) * n + static_cast<size_t>(x & m);
    }
    int n;
    std::vector<Value> values;
};
using LatticeHashes = RepeatingLattice<float, Hash13>;
using LatticeJitters = RepeatingLattice<vec3, Hash33>;

float Noise3(vec3 p, const LatticeHashes& lattice) {
    const vec3 i = glm::floor(p), f = p - i;
    const vec3 u = f * f * (3.0f - 2.0f * f);
    const int x = static_cast<int>(i.x), y = static_cast<int>(i.y), z = static_cast<int>(i.z);
    const auto h = [&](int dx, int dy, int dz) { return lattice.At(x + dx, y + dy, z + dz); };
    const float a = glm::mix(glm::mix(h(0, 0, 0), h(1, 0, 0), u.x), glm::mix(h(0, 1, 0), h(1, 1, 0), u.x), u.y);
    const float b = glm::mix(glm::mix(h(0, 0, 1), h(1, 0, 1), u.x), glm::mix(h(0, 1, 1), h(1, 1, 1), u.x), u.y);
    return glm::mix(a, b, u.z);
}
// Three octaves at whole ratios of a lattice repeating every kPeriod cells, so the sum repeats with it.
template <int kPeriod>
float Fbm(vec3 p) {
    static const LatticeHashes first(kPeriod), second(kPeriod * 2), third(kPeriod * 4);
    return 0.55f * Noise3(p, first) + 0.3f * Noise3(p * 2.0f + 11.7f, second) +
           0.15f * Noise3(p * 4.0f + 5.3f, third);
}
// Distance to the nearest jittered cell centre, cells of size 1 repeating every kPeriod.
template <int kPeriod>
float Cells(vec3 p) {
    static const LatticeJitters jitters(kPeriod);
    const vec3 i = glm::floor(p), f = p - i;
    const int cx = static_cast<int>(i.x), cy = static_cast<int>(i.y), cz = static_cast<int>(i.z);
    float best = 8.0f;
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) {
                const vec3 o(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const vec3 r = o + jitters.At(cx + x, cy + y, cz + z) * 0.8f + 0.1f - f;
                best = std::min(best, glm::dot(r, r));
            }
    return std::sqrt(best);
}
constexpr int kFbmTile = 4;   // noise cells per tile, a power of two
constexpr int kCellsTile = 8;
void FbmField(vec3 at, float, float* out) { out[0] = Fbm<kFbmTile>(at); }
// Stored over 1.5 so the farthest a point gets from its cell centre still fits.
void CellsField(vec3 at, float, float* out) { out[0] = std::min(Cells<kCellsTile>(at) / 1.5f, 1.0f); }

constexpr std::array<PatternBake, static_cast<size_t>(Pattern::Count)> kBakes{{
    {{64, 64, 64}, 1, glm::vec3(static_cast<float>(kFbmTile)), FbmField},
    {{64, 64, 64}, 1, glm::vec3(static_cast<float>(kCellsTile)), CellsField},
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
