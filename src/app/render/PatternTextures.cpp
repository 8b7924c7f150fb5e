/*
 * Bakes a pattern's tile into a texture on first use and from then on just binds it. Bind takes
 * the tile's bytes from BakePattern, uploads them as level 0, and shrinks them with HalveTexels
 * for each further level until one texel is left. The texture names in the array double as the
 * cache: 0 means not made yet, and Destroy sets them back to 0 so a later Bind bakes again.
 */
#include "app/render/PatternTextures.h"

#include <vector>

namespace app {

namespace {

// The next mip level: each texel the mean of the (up to) 2×2×2 it covers. The tiles repeat, so sizes are
// powers of two and nothing is left over.
std::vector<uint8_t> HalveTexels(const std::vector<uint8_t>& texels, glm::ivec3 size, int channels) {
    // An axis already at 1 stays there and gets step 1, so a flat tile averages 2×2: 64×64×1 gives
    // step (2, 2, 1) and a count of 4.
    const glm::ivec3 half = glm::max(size / 2, glm::ivec3(1));
    const glm::ivec3 step = size / half;
    std::vector<uint8_t> out(static_cast<size_t>(half.x) * half.y * half.z * channels);
    const int count = step.x * step.y * step.z;
    size_t o = 0;
    for (int z = 0; z < half.z; ++z)
        for (int y = 0; y < half.y; ++y)
            for (int x = 0; x < half.x; ++x)
                for (int c = 0; c < channels; ++c) {
                    int sum = 0;
                    for (int dz = 0; dz < step.z; ++dz)
                        for (int dy = 0; dy < step.y; ++dy)
                            for (int dx = 0; dx < step.x; ++dx) {
                                const size_t i = ((static_cast<size_t>(z * step.z + dz) * size.y + (y * step.y + dy)) *
                                                      size.x + (x * step.x + dx)) * channels + c;
                                sum += texels[i];
                            }
                    // Adding half the count rounds to nearest: a sum of 12 over 8 texels gives 16
                    // / 8 = 2, where plain division gives 1.
                    out[o++] = static_cast<uint8_t>((sum + count / 2) / count);
                }
    return out;
}

}  // namespace

void PatternTextures::Bind(Pattern pattern, GLint unit) {
    // None is -1 and would index outside the array.
    if (pattern == Pattern::None) return;
    const PatternBake& bake = PatternBakeOf(pattern);
    const GLenum target = bake.size.z > 1 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    GLuint& texture = textures[static_cast<size_t>(pattern)];
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (texture) {
        glBindTexture(target, texture);
        return;
    }
    std::vector<uint8_t> texels = BakePattern(bake);
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are tightly packed; at the default alignment of 4, GL would expect padding after the 1-
    // and 2-byte rows of the small levels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int channels = bake.channels;
    const GLint internal = channels == 1 ? GL_R8 : channels == 2 ? GL_RG8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : channels == 2 ? GL_RG : GL_RGBA;
    glm::ivec3 size = bake.size;
    int levels = 0;
    for (int level = 0;; ++level) {
        if (target == GL_TEXTURE_3D)
            glTexImage3D(target, level, internal, size.x, size.y, size.z, 0, format, GL_UNSIGNED_BYTE, texels.data());
        else
            glTexImage2D(target, level, internal, size.x, size.y, 0, format, GL_UNSIGNED_BYTE, texels.data());
        levels = level;
        if (size == glm::ivec3(1)) break;
        texels = HalveTexels(texels, size, channels);
        size = glm::max(size / 2, glm::ivec3(1));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // A 64-texel cube ends at level 6; mipmapped sampling needs the levels up to this one, and no
    // more, to exist.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_REPEAT);
    // The nearer mip level only: blending two costs a software rasteriser a sixth of the frame, and the
    // fields are soft enough that the step between levels does not show.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void PatternTextures::Destroy() {
    for (GLuint& t : textures)
        if (t) glDeleteTextures(1, &t), t = 0;
}

}  // namespace app
