#pragma once
// The costly parts of the procedural looks (noise, cells), worked out once on the CPU into tiles the
// mesh shader samples as mipmapped textures instead of per pixel. No GL here.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/TextureIds.h"

namespace app {

// Fbm: three octaves of value noise over 4 cells; Cells: the distance to the nearest jittered centre
// (over 1.5) over 8 cells.
enum class Pattern { None = -1, Fbm, Cells, Count };

// One baked tile. It repeats seamlessly in every axis; depth 1 makes it a 2D texture.
struct PatternBake {
    glm::ivec3 size;      // texels per axis
    int channels;         // 1 (R8) or 2 (RG8)
    glm::vec3 tile;       // the tile's extent in the units the shader samples in (noise cells)
    // Fills out[0..channels) with 0..1 at `at`, a point inside the tile; `texel` is one texel's extent
    // there, so hard edges can be blurred over it.
    void (*generate)(glm::vec3 at, float texel, float* out);
};

// A new look is one entry here (and its few lines in the mesh shader).
const PatternBake& PatternBakeOf(Pattern pattern);
// The tile a mesh program samples; None for looks cheap enough to work out per pixel.
Pattern PatternOfVariant(int meshVariant);
// Every texel of the tile, row by row and slice by slice, channels interleaved.
std::vector<uint8_t> BakePattern(const PatternBake& bake);

}  // namespace app
