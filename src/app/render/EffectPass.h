#pragma once
// One growing vertex buffer for the frame's trails, lines and particles, drawn in a single call.
#include <vector>

#include "app/render/Gl.h"

#include "app/render/EffectGeometry.h"

namespace app {

class EffectPass {
public:
    EffectPass() = default;
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    void Init();
    void Destroy();
    // Uploads and draws; blend and depth state are set by the caller.
    void Draw(const std::vector<EffectVertex>& vertices);
    // Draws the first `count` vertices of the last upload again.
    void DrawAgain(size_t count);

private:
    GLuint vao = 0, buffer = 0;
    size_t capacity = 0;  // vertices
};

}  // namespace app
