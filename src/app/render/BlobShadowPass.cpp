#include "app/render/BlobShadowPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

bool FramebufferHasAlpha(GLint framebuffer) {
    GLint bits = 0;
    GLenum attachment = GL_COLOR_ATTACHMENT0;
    if (framebuffer == 0) {
#if BOXER_GLES
        attachment = GL_BACK;  // an ES surface names its one colour buffer so
#else
        GLboolean doubleBuffered = GL_TRUE;
        glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
        attachment = doubleBuffered ? GL_BACK_LEFT : GL_FRONT_LEFT;
#endif
    }
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &bits);
    return bits > 0;
}

}  // namespace

// The attachment query waits for the GPU's queue in a browser (a round trip to its GPU process): asked
// once per target, not every frame.
bool BlobShadowPass::TargetHasAlpha() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != checkedFramebuffer) {
        checkedFramebuffer = framebuffer;
        checkedHasAlpha = FramebufferHasAlpha(framebuffer);
    }
    return checkedHasAlpha;
}

bool BlobShadowPass::Init(std::string* error) {
    if (!program.Build("blob shadow", shaders::EffectVertex(), shaders::BlobFragment(), error)) return false;
    viewProjectionUniform = program.Uniform("uViewProjection");
    cameraPosUniform = program.Uniform("uCameraPos");
    fogUniform = program.Uniform("uFog");
    alphaFloorUniform = program.Uniform("uAlphaFloor");
    quads.Init();
    return true;
}

void BlobShadowPass::Destroy() {
    program.Destroy();
    quads.Destroy();
}

void BlobShadowPass::Draw(const std::vector<EffectVertex>& blobs, const glm::mat4& viewProjection,
                          const glm::vec3& cameraPosition, const glm::vec2& fog) {
    if (blobs.empty() || !program.Id()) return;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);  // on the ground, not fighting it
    glEnable(GL_BLEND);
    glUseProgram(program.Id());
    glUniformMatrix4fv(viewProjectionUniform, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(cameraPosUniform, 1, glm::value_ptr(cameraPosition));
    glUniform2f(fogUniform, fog.x, fog.y);
    if (TargetHasAlpha()) {
        // Pass 1: alpha = the least light any blob leaves here. Pass 2: colour × alpha, alpha back to 1.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        // GL_MIN also compares with the alpha already stored, so unshadowed pixels must hold 1
        // beforehand.
        glBlendEquation(GL_MIN);
        glUniform1f(alphaFloorUniform, 0.0f);
        quads.Draw(blobs);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendEquation(GL_FUNC_ADD);
        // Blobs leaving 0.6 and 0.8 of the light store 0.6. The first quad multiplies the colour
        // by 0.6 and resets alpha to 1, so the second multiplies by 1 instead of darkening again.
        glBlendFuncSeparate(GL_ZERO, GL_DST_ALPHA, GL_ONE, GL_ZERO);
        glUniform1f(alphaFloorUniform, 1.0f);
        quads.DrawAgain(blobs.size());
    } else {
        // No alpha to keep the minimum in: plain multiply, where overlapping blobs darken further.
        glBlendFuncSeparate(GL_ZERO, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
        glUniform1f(alphaFloorUniform, 0.0f);
        quads.Draw(blobs);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
}

}  // namespace app
