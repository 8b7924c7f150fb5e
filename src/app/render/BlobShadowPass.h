#pragma once
// Lays the frame's blob shadows (BlobShadows) over the opaque world. With an alpha channel in the target
// overlapping blobs darken as much as the darkest one; without, they multiply.
#include <string>
#include <vector>

#include "app/render/Gl.h"
#include <glm/glm.hpp>

#include "app/render/EffectPass.h"
#include "app/render/GlProgram.h"

namespace app {

class BlobShadowPass {
public:
    bool Init(std::string* error);
    void Destroy();
    // Into the bound framebuffer, depth-tested against what is there; fog as for the effects.
    void Draw(const std::vector<EffectVertex>& blobs, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
              const glm::vec2& fog);

private:
    bool TargetHasAlpha();

    GlProgram program;
    EffectPass quads;
    GLint viewProjectionUniform = -1, cameraPosUniform = -1, fogUniform = -1, alphaFloorUniform = -1;
    GLint checkedFramebuffer = -1;  // the target TargetHasAlpha last looked at, and its answer
    bool checkedHasAlpha = false;
};

}  // namespace app
