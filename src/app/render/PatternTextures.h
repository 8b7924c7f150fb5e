#pragma once
// The baked pattern tiles as mipmapped, repeating GL textures, each made the first time a program needs it.
#include <array>

#include "app/render/Gl.h"

#include "app/render/PatternBakes.h"

namespace app {

class PatternTextures {
public:
    PatternTextures() = default;
    PatternTextures(const PatternTextures&) = delete;
    PatternTextures& operator=(const PatternTextures&) = delete;

    // Binds the pattern's texture (baking it first if need be) to the given texture unit, as a 2D or a 3D
    // texture as its tile is. None binds nothing.
    void Bind(Pattern pattern, GLint unit);
    void Destroy();

private:
    std::array<GLuint, static_cast<size_t>(Pattern::Count)> textures{};
};

}  // namespace app
