#pragma once
// The sun's depth map: one square depth texture fitted each frame around the first metres of the view.
#include <string>

#include "app/render/Gl.h"
#include <glm/glm.hpp>

#include "app/render/FrameData.h"

namespace app {

struct ShadowFit {
    glm::mat4 lightViewProjection{1.0f};
    float worldTexel = 0.0f;  // world size of one map texel
};

// The light's box around the part of the view up to `distance` metres, its centre snapped to whole
// texels so shadows do not shimmer as the camera moves. Pure math, no GL.
ShadowFit FitShadow(const FrameView& view, const glm::vec3& lightDirection, float distance, int mapSize);

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init(int size, std::string* error);
    void Destroy();
    // Binds the map's framebuffer, sets the viewport and clears the depth.
    void BeginPass() const;

    GLuint Texture() const { return texture; }
    int Size() const { return size; }

private:
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int size = 0;
};

}  // namespace app
