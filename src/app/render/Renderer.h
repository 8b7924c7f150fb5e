#pragma once
// The 3D renderer: draws the scene's presentation model (meshes, trails, lines, particles) with GL 3.3 core.
// Text3D, FloatingText and canvases are left to the HUD painter, which projects them with LastCamera().
// Views follow the engine's transforms: the camera's +X is screen right, +Y up, +Z into the screen.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace app {

struct FrameCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
};

class RendererImpl;

// How the sun's shadows are made. A shadow map is exact but costs a depth pass and filtered look-ups;
// on a software rasteriser that is more than the rest of the frame, so Auto picks blob shadows there.
enum class ShadowMode { Auto, Map, Blob };

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 core context (epoxy). Returns false with a message on failure.
    bool Init(std::string* error, ShadowMode shadows = ShadowMode::Auto);
    // Map or Blob once initialised (Auto resolved); Auto before.
    ShadowMode ActiveShadowMode() const;
    // True when the current context is Mesa's software rasteriser (llvmpipe and kin), where multisampling
    // costs about three times the frame: a window could then be made without sample buffers.
    static bool IsSoftwareRasterizer();
    // The whole drawable as the target of what comes next (the world, then the HUD's draw lists).
    static void SetViewport(int pixelWidth, int pixelHeight);
    // Waits until the GPU has drawn everything asked so far: a split frame's parts are timed with it.
    static void Finish();
    // Forgets the GL errors raised so far; HadError then says whether a draw since raised one.
    static void ClearErrors();
    static bool HadError();
    // Draws every active MeshRenderer, trail, line and particle effect of the scene from its main camera
    // (engine::Scene::MainCamera(); a default view if none) into the current framebuffer of the given pixel size.
    void Render(const engine::Scene& scene, int pixelWidth, int pixelHeight);
    // One frame of the machine's best case, for --bench-frames to measure the game against: a clear and
    // a single full-screen pass of the ground's lit shader, lit as the last Render was.
    void DrawLimitProbe(int pixelWidth, int pixelHeight);
    // The camera of the last Render, for the HUD to project world-space texts and canvases.
    const FrameCamera& LastCamera() const;
    // Reads the current framebuffer back and writes a PNG (stb_image_write). false + message on failure.
    bool SaveScreenshot(const std::string& path, int pixelWidth, int pixelHeight, std::string* error);
    // Frees the GL objects; needs the context still current. Safe to call twice.
    void Shutdown();

private:
    std::unique_ptr<RendererImpl> impl;
    FrameCamera lastCamera;
};

}  // namespace app
