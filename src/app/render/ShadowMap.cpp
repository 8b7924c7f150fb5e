/*
 * Fits an orthographic light box around the near part of the camera's view and owns the depth
 * texture and framebuffer that the box is rendered into. FitShadow touches no GL state and can run
 * at any time. The ShadowMap methods need a current context, and Init must succeed before
 * BeginPass has a target to bind. The map size given to FitShadow should match the one given to
 * Init, since texel snapping depends on it.
 */
#include "app/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {

// Moves only the near plane, so objects outside the view slice can still shade it. With c.z = -100
// and radius 20, ortho gets near 40 and far 120.
constexpr float kCasterReach = 40.0f;     // metres behind the fitted box toward the sun that still cast
constexpr float kRadiusStep = 0.5f;       // the box radius rounds up to this, so it does not breathe

}  // namespace

ShadowFit FitShadow(const FrameView& view, const glm::vec3& lightDirection, float distance, int mapSize) {
    const float nearZ = view.nearClip;
    // Keeps the slice at least 0.01 deep even when distance is below the near clip, so the far
    // corners never fall behind the near ones.
    const float farZ = std::max(std::min(distance, view.farClip), nearZ + 0.01f);
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f), tanX = tanY * view.aspect;
    const glm::vec3 eye = view.camera.position;

    // Bounding sphere of the view slice, from its eight corners.
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        float z = (i & 4) ? farZ : nearZ;
        float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f;
        corners[i] = eye + view.forward * z + view.right * (sx * tanX * z) + view.up * (sy * tanY * z);
        centre += corners[i] * 0.125f;
    }
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
    // A steady radius also keeps the texel size steady, which the snapping below relies on. For
    // example 20.2 becomes 20.5.
    radius = std::ceil(radius / kRadiusStep) * kRadiusStep;

    glm::vec3 dir = glm::normalize(lightDirection);
    // lookAt breaks down when the view direction is parallel to up, so a nearly vertical light
    // uses Z instead. The light direction itself must not be zero, or normalize yields NaN.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Rotation only, with the eye at the origin: the texel grid then stays fixed in the world
    // while the camera moves.
    glm::mat4 lightRotation = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(lightRotation * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks down -Z: what lies toward the sun has larger z.
    glm::mat4 projection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -(c.z + radius + kCasterReach), -(c.z - radius));
    return {projection * lightRotation, texel};
}

bool ShadowMap::Init(int mapSize, std::string* error) {
    // Frees what an earlier Init made, so calling it again to change the size does not leak.
    Destroy();
    size = mapSize;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with compare mode gives each tap a 2×2 filtered test for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a depth comparison, 1 where the reference is not farther
    // than the stored depth, so the shader must read it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Whatever target the caller had bound is put back before the status is judged, on success and
    // failure alike.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);  // ES has only the plural form
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
        Destroy();
        return false;
    }
    return true;
}

// Zeroing the names makes a repeated call harmless, including the one Init makes on a fresh
// object.
void ShadowMap::Destroy() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
    size = 0;
}

// Leaves its framebuffer and viewport in place, so the caller restores both after the pass. Depth
// writes must be enabled, because glClear obeys the depth mask.
void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace app
