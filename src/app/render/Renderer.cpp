#include "app/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/render/Gl.h"
#include <glm/gtc/type_ptr.hpp>

#include "app/render/BlobShadowPass.h"
#include "app/render/EffectPass.h"
#include "app/render/FrameBuilder.h"
#include "app/render/GlProgram.h"
#include "app/render/MeshPass.h"
#include "app/render/PatternTextures.h"
#include "app/render/Screenshot.h"
#include "app/render/Shaders.h"
#include "app/render/ShadowMap.h"
#include "app/render/SkyCells.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"

namespace app {

namespace {

constexpr int kShadowMapSize = 2048;
constexpr float kShadowDistance = 40.0f;      // metres of the view that get sun shadows
constexpr float kShadowNormalBias = 1.5f;     // in map texels, along the surface normal
constexpr float kFogEndMax = 150.0f;          // metres; nearer when the far clip is nearer
constexpr float kFogStartShare = 0.3f;        // fog starts at this share of its end distance
constexpr GLint kShadowTextureUnit = 0;
constexpr GLint kPatternTextureUnit = 1;
constexpr int kSkyCells = 8;                  // per side of the sky's screen grid

// Software rasterisers, where Auto shadows are blobs.
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast", "SWR"};

struct SkyPalette {
    glm::vec3 horizon, zenith;
};

// The sky around the camera's background colour: paler at the horizon (less so for dark colours, which
// would turn grey), a little deeper overhead.
SkyPalette MakeSkyPalette(const glm::vec3& background) {
    const float lum = glm::dot(background, glm::vec3(0.299f, 0.587f, 0.114f));
    const float t = std::clamp((lum - 0.15f) / 0.45f, 0.0f, 1.0f);
    const float pale = 0.38f * t * t * (3.0f - 2.0f * t);
    return {glm::mix(background, glm::vec3(1.0f), pale), background * glm::vec3(0.80f, 0.88f, 0.98f)};
}

bool IsSoftwareRenderer(const char* name) {
    if (!name) return false;
    for (const char* s : kSoftwareRenderers)
        if (std::strstr(name, s)) return true;
    return false;
}

}  // namespace

// The GL side of the renderer; exists between a successful Init and Shutdown.
class RendererImpl {
public:
    bool Init(ShadowMode mode, std::string* error);
    void Render(const engine::Scene& scene, int width, int height);
    void DrawLimitProbe(int width, int height);
    void Shutdown();
    const FrameData& Frame() const { return frame; }
    ShadowMode Mode() const { return shadowMode; }

private:
    struct MeshUniforms {
        GLint viewProjection, cameraPos, lightDir, lightColor, ambient, fog, fogColor, sky, time, lightViewProjection,
            shadowMap, shadowTexel, shadowNormalBias, shadowOn, pattern, patternScale;
    };
    struct MeshProgram {
        GlProgram program;
        MeshUniforms uniforms{};
        Pattern pattern = Pattern::None;
    };
    struct SkyUniforms {
        GLint inverseViewProjection, cameraPos, cells, sky, horizon, zenith, sunDir, sunColor;
    };
    struct EffectUniforms {
        GLint viewProjection, cameraPos, fog;
    };

    bool BuildPrograms(std::string* error);
    void LookUpUniforms();
    bool DrawShadowMap(ShadowFit& fit);
    void UseMeshProgram(int variant, const glm::mat4& viewProjection, const ShadowFit& fit, bool shadowsOn);
    void DrawMeshes(const glm::mat4& viewProjection, const ShadowFit& fit, bool shadowsOn);
    void DrawSky(const glm::mat4& viewProjection);
    void DrawTransparent(const glm::mat4& viewProjection, const ShadowFit& fit, bool shadowsOn);
    void DrawEffects(const glm::mat4& viewProjection);
    glm::vec2 FogRange() const;

    ShadowMode shadowMode = ShadowMode::Blob;
    FrameBuilder builder;
    FrameData frame;
    SkyPalette palette{};
    std::array<MeshProgram, kMeshVariantCount> meshPrograms;  // by MeshVariant
    GlProgram shadowProgram, skyProgram, effectProgram;
    SkyUniforms sky{};
    EffectUniforms effect{};
    GLint shadowLightViewProjection = -1;
    MeshPass meshes;
    PatternTextures patterns;
    EffectPass effects;
    BlobShadowPass blobShadows;
    ShadowMap shadowMap;
    GLuint emptyVao = 0;  // the sky's grid comes from gl_VertexID, but core GL needs a VAO bound
    std::vector<SkyCellRun> skyRuns;
    FrameData probe;  // the limit probe's one instance
    GLint samples = 0;
    bool software = false;
};

bool RendererImpl::Init(ShadowMode mode, std::string* error) {
    // The shell makes the context current before this; the renderer knows no window library.
    if (!GlContextUsable()) {
        if (error) *error = BOXER_GLES ? "the renderer needs a current WebGL 2 context"
                                       : "the renderer needs a current OpenGL 3.3 core context";
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // earlier errors belong to whoever made the context
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = IsSoftwareRenderer(renderer);
    shadowMode = mode != ShadowMode::Auto ? mode : software ? ShadowMode::Blob : ShadowMode::Map;
    builder.SetBlobShadows(shadowMode == ShadowMode::Blob);
    if (!BuildPrograms(error)) return false;
    if (shadowMode == ShadowMode::Map && !shadowMap.Init(kShadowMapSize, error)) return false;
    LookUpUniforms();
    meshes.Init(BuildPrimitiveGeometry());
    effects.Init();
    glGenVertexArrays(1, &emptyVao);
    glGetIntegerv(GL_SAMPLES, &samples);
    const std::string msaa =
        samples > 0 ? std::to_string(samples) + "x MSAA" + (software ? " (left off: software)" : "") : "no MSAA";
    engine::Log::Info(std::string("Renderer: ") + (renderer ? renderer : "unknown GPU") + ", " + msaa + ", " +
                      (shadowMode == ShadowMode::Map ? "shadow map" : "blob shadows"));
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " while creating the renderer's objects";
        return false;
    }
    return true;
}

bool RendererImpl::BuildPrograms(std::string* error) {
    const bool map = shadowMode == ShadowMode::Map;
    for (int v = 0; v < kMeshVariantCount; ++v) {
        const std::string defines = MeshVariantDefines(v, map);
        const std::string name = "mesh variant " + std::to_string(v);
        if (!meshPrograms[static_cast<size_t>(v)].program.Build(name.c_str(), shaders::MeshVertex(defines.c_str()),
                                                                shaders::MeshFragment(defines.c_str()), error))
            return false;
    }
    return (!map || shadowProgram.Build("shadow", shaders::ShadowVertex(), shaders::ShadowFragment(), error)) &&
           skyProgram.Build("sky", shaders::SkyVertex(), shaders::SkyFragment(), error) &&
           effectProgram.Build("effect", shaders::EffectVertex(), shaders::EffectFragment(), error) &&
           (map || blobShadows.Init(error));
}

void RendererImpl::LookUpUniforms() {
    for (MeshProgram& p : meshPrograms) {
        const GlProgram& m = p.program;
        p.uniforms = {m.Uniform("uViewProjection"), m.Uniform("uCameraPos"),    m.Uniform("uLightDir"),
                      m.Uniform("uLightColor"),     m.Uniform("uAmbient"),      m.Uniform("uFog"),
                      m.Uniform("uFogColor"),       m.Uniform("uSky"),          m.Uniform("uTime"),
                      m.Uniform("uLightViewProjection"), m.Uniform("uShadowMap"), m.Uniform("uShadowTexel"),
                      m.Uniform("uShadowNormalBias"),    m.Uniform("uShadowOn"),
                      m.Uniform("uPattern3"),       m.Uniform("uPatternScale")};
    }
    for (int v = 0; v < kMeshVariantCount; ++v) meshPrograms[static_cast<size_t>(v)].pattern = PatternOfVariant(v);
    const GlProgram& s = skyProgram;
    sky = {s.Uniform("uInverseViewProjection"), s.Uniform("uCameraPos"), s.Uniform("uSkyCells"), s.Uniform("uSky"),
           s.Uniform("uHorizon"), s.Uniform("uZenith"), s.Uniform("uSunDir"), s.Uniform("uSunColor")};
    effect = {effectProgram.Uniform("uViewProjection"), effectProgram.Uniform("uCameraPos"),
              effectProgram.Uniform("uFog")};
    shadowLightViewProjection = shadowProgram.Uniform("uLightViewProjection");
}

void RendererImpl::Render(const engine::Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // 1. Gather the frame on the CPU.
    builder.Build(scene, width, height, frame);
    palette = MakeSkyPalette(glm::vec3(frame.view.background));
    const glm::mat4 viewProjection = frame.view.camera.projection * frame.view.camera.view;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // 2. Instances up once; with a shadow map, the sun's depth pass over the casters.
    meshes.Upload(frame);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    GlDisableSrgbWrites();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    ShadowFit fit;
    const bool shadowsOn = shadowMode == ShadowMode::Map && DrawShadowMap(fit);

    // 3. The opaque meshes, the sky where none of them is, then the blob shadows. The colour clear leaves
    //    the horizon colour, which is the sky's below the horizon, so the sky is drawn only above it.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    // Multisampled rasterisation triples a software rasteriser's frame time; there it stays off even when
    // the window has sample buffers (which still cost, so such windows had better not ask for them).
    GlSetMultisample(samples > 0 && !software);
    // Colour, depth and stencil together: where the window's depth buffer comes with a stencil anyway,
    // clearing depth alone makes a software rasteriser keep the stencil bits texel by texel (a sixth of
    // the frame). Nothing draws with the stencil.
    glClearColor(palette.horizon.x, palette.horizon.y, palette.horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawMeshes(viewProjection, fit, shadowsOn);
    DrawSky(viewProjection);
    blobShadows.Draw(frame.blobs, viewProjection, frame.view.camera.position, FogRange());

    // 4. Blended things over the opaque world: see-through meshes back to front, then glowing effects.
    DrawTransparent(viewProjection, fit, shadowsOn);
    DrawEffects(viewProjection);

    // 5. Leave the state the way the next painter (the HUD) expects to find it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glUseProgram(0);
}

void RendererImpl::DrawLimitProbe(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The ground's program and colour as the last frame drew them (the noise look if it drew none); the
    // plane's square is mapped straight onto the screen, so every pixel is shaded exactly once.
    const int plane = ShapeIndex(engine::PrimitiveShape::Plane);
    int variant = MeshVariant({TextureKind::Noise});
    MeshInstance instance;
    instance.color = glm::vec4(0.36f, 0.70f, 0.30f, 1.0f);
    instance.params = glm::vec4(0.0f, static_cast<float>(TextureKind::Noise), 0.0f, 0.0f);
    for (int v = 0; v < kMeshVariantCount; ++v)
        if (const ShapeRun& run = frame.runs[static_cast<size_t>(RunIndex(v, plane))]; run.count > 0) {
            variant = v;
            instance = frame.opaque[run.first];
            break;
        }
    instance.model = glm::mat4(1.0f);
    probe.opaque.assign(1, instance);
    probe.transparent.clear();
    probe.runs = {};
    probe.runs[static_cast<size_t>(RunIndex(variant, plane))] = {0, 1, 0};
    // x and z of the plane (±5) to the screen's ±1.
    glm::mat4 toScreen(0.0f);
    toScreen[0][0] = 0.2f;
    toScreen[2][1] = 0.2f;
    toScreen[3][3] = 1.0f;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, width, height);
    glClearColor(palette.horizon.x, palette.horizon.y, palette.horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    meshes.Upload(probe);
    UseMeshProgram(variant, toScreen, ShadowFit{}, false);
    meshes.DrawRun(probe, RunIndex(variant, plane), false);
    glBindVertexArray(0);
    glUseProgram(0);
}

bool RendererImpl::DrawShadowMap(ShadowFit& fit) {
    if (frame.light.intensity <= 0.0f) return false;
    uint32_t casters = 0;
    for (const ShapeRun& run : frame.runs) casters += run.casters;
    if (casters == 0) return false;
    fit = FitShadow(frame.view, frame.light.direction, kShadowDistance, shadowMap.Size());
    shadowMap.BeginPass();
    // Back faces only (the light's view is not mirrored, so front faces wind counter-clockwise): the
    // depth stored is the far side of each caster, which keeps lit faces clear of acne.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram.Id());
    glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(fit.lightViewProjection));
    for (int run = 0; run < kMeshRunCount; ++run) meshes.DrawRun(frame, run, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    return true;
}

glm::vec2 RendererImpl::FogRange() const {
    float end = std::min(frame.view.farClip, kFogEndMax);
    return {end * kFogStartShare, end};
}

void RendererImpl::UseMeshProgram(int variant, const glm::mat4& viewProjection, const ShadowFit& fit,
                                  bool shadowsOn) {
    const MeshProgram& p = meshPrograms[static_cast<size_t>(variant)];
    const MeshUniforms& u = p.uniforms;
    const LightState& light = frame.light;
    const glm::vec2 fog = FogRange();
    glUseProgram(p.program.Id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame.view.camera.position));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(light.direction));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(light.color * light.intensity));
    glUniform3fv(u.ambient, 1, glm::value_ptr(light.ambient));
    glUniform2f(u.fog, fog.x, fog.y);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(palette.horizon));
    glUniform3f(u.sky, frame.view.background.x, frame.view.background.y, frame.view.background.z);
    glUniform1f(u.time, frame.time);
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(fit.lightViewProjection));
    glUniform1i(u.shadowOn, shadowsOn ? 1 : 0);
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(std::max(shadowMap.Size(), 1)));
    glUniform1f(u.shadowNormalBias, fit.worldTexel * kShadowNormalBias);
    glUniform1i(u.shadowMap, kShadowTextureUnit);
    glUniform1i(u.pattern, kPatternTextureUnit);
    if (p.pattern != Pattern::None) {
        const PatternBake& bake = PatternBakeOf(p.pattern);
        const glm::vec3 scale = 1.0f / bake.tile;
        glUniform3fv(u.patternScale, 1, glm::value_ptr(scale));
        patterns.Bind(p.pattern, kPatternTextureUnit);
    }
}

void RendererImpl::DrawMeshes(const glm::mat4& viewProjection, const ShadowFit& fit, bool shadowsOn) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors Z, see FrameBuilder::SetUpView
    glDepthFunc(GL_LESS);
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
    // Planes (the ground, mostly hidden behind everything else) go last, so the depth test skips most
    // of their pixels before they are shaded.
    const int plane = ShapeIndex(engine::PrimitiveShape::Plane);
    for (int pass = 0; pass < 2; ++pass) {
        for (int variant : frame.variantOrder) {
            bool used = false;
            for (int shape = 0; shape < kPrimitiveCount; ++shape)
                if ((shape == plane) == (pass == 1))
                    used = used || frame.runs[static_cast<size_t>(RunIndex(variant, shape))].count > 0;
            if (!used) continue;
            UseMeshProgram(variant, viewProjection, fit, shadowsOn);
            for (int shape = 0; shape < kPrimitiveCount; ++shape)
                if ((shape == plane) == (pass == 1)) meshes.DrawRun(frame, RunIndex(variant, shape), false);
        }
    }
}

void RendererImpl::DrawSky(const glm::mat4& viewProjection) {
    // Drawn last, at the far plane, so only the pixels nothing else covers are filled.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec3 sunColor = frame.light.color * frame.light.intensity;
    if (SunGlowClearOfHorizon(-frame.light.direction, sunColor))
        SkyCellsAboveHorizon(inverse, frame.view.camera.position, kSkyCells, skyRuns);
    else
        skyRuns.assign(1, {0, kSkyCells * kSkyCells});
    if (skyRuns.empty()) return;  // looking down: the clear's horizon colour is all the sky there is
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram.Id());
    glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky.cameraPos, 1, glm::value_ptr(frame.view.camera.position));
    glUniform1i(sky.cells, kSkyCells);
    glUniform3f(sky.sky, frame.view.background.x, frame.view.background.y, frame.view.background.z);
    glUniform3fv(sky.horizon, 1, glm::value_ptr(palette.horizon));
    glUniform3fv(sky.zenith, 1, glm::value_ptr(palette.zenith));
    glUniform3fv(sky.sunDir, 1, glm::value_ptr(-frame.light.direction));
    glUniform3fv(sky.sunColor, 1, glm::value_ptr(sunColor));
    glBindVertexArray(emptyVao);
    for (const SkyCellRun& run : skyRuns) glDrawArrays(GL_TRIANGLES, 6 * run.first, 6 * run.count);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void RendererImpl::DrawTransparent(const glm::mat4& viewProjection, const ShadowFit& fit, bool shadowsOn) {
    if (frame.transparent.empty()) return;
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    int bound = -1;
    for (size_t i = 0; i < frame.transparent.size(); ++i) {
        const int variant = frame.transparent[i].variant;
        if (variant != bound) UseMeshProgram(variant, viewProjection, fit, shadowsOn);
        bound = variant;
        meshes.DrawTransparent(frame, i);
    }
}

void RendererImpl::DrawEffects(const glm::mat4& viewProjection) {
    if (frame.effects.empty()) return;
    glDisable(GL_CULL_FACE);  // ribbons twist; both sides show
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(effectProgram.Id());
    const glm::vec2 fog = FogRange();
    glUniformMatrix4fv(effect.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(effect.cameraPos, 1, glm::value_ptr(frame.view.camera.position));
    glUniform2f(effect.fog, fog.x, fog.y);
    effects.Draw(frame.effects);
}

void RendererImpl::Shutdown() {
    meshes.Destroy();
    patterns.Destroy();
    effects.Destroy();
    blobShadows.Destroy();
    shadowMap.Destroy();
    for (MeshProgram& p : meshPrograms) p.program.Destroy();
    shadowProgram.Destroy();
    skyProgram.Destroy();
    effectProgram.Destroy();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;  // Shutdown frees the GL objects; by destruction the context may be gone

bool Renderer::Init(std::string* error, ShadowMode shadows) {
    Shutdown();
    auto created = std::make_unique<RendererImpl>();
    if (!created->Init(shadows, error)) {
        created->Shutdown();
        return false;
    }
    impl = std::move(created);
    return true;
}

bool Renderer::IsSoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && IsSoftwareRenderer(name);
}

void Renderer::SetViewport(int pixelWidth, int pixelHeight) { glViewport(0, 0, pixelWidth, pixelHeight); }

void Renderer::Finish() { glFinish(); }

void Renderer::ClearErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

bool Renderer::HadError() {
    bool any = false;
    while (glGetError() != GL_NO_ERROR) any = true;
    return any;
}

ShadowMode Renderer::ActiveShadowMode() const { return impl ? impl->Mode() : ShadowMode::Auto; }

void Renderer::Render(const engine::Scene& scene, int pixelWidth, int pixelHeight) {
    if (!impl) return;
    impl->Render(scene, pixelWidth, pixelHeight);
    lastCamera = impl->Frame().view.camera;
}

void Renderer::DrawLimitProbe(int pixelWidth, int pixelHeight) {
    if (impl) impl->DrawLimitProbe(pixelWidth, pixelHeight);
}

const FrameCamera& Renderer::LastCamera() const { return lastCamera; }

bool Renderer::SaveScreenshot(const std::string& path, int pixelWidth, int pixelHeight, std::string* error) {
    return WriteFramebufferPng(path, pixelWidth, pixelHeight, error);
}

void Renderer::Shutdown() {
    if (impl) impl->Shutdown();
    impl.reset();
}

}  // namespace app
