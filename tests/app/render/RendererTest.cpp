// The 3D renderer: geometry and texture-id tables on the CPU, then real frames drawn with a hidden
// GL window (skipped where no GL context can be made) and checked through the saved PNG.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/render/PrimitiveGeometry.h"
#include "app/render/Renderer.h"
#include "app/render/TextureIds.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace {

using engine::PrimitiveShape;

// ---------- CPU side ----------

struct ShapeCase {
    PrimitiveShape shape;
    glm::vec3 halfExtent;  // what the unit shape must span on each side of its centre
};

// Each shape has its own slice of the shared vertex and index arrays. The slice is walked triangle
// by triangle, which grows a bounding box and counts the triangles that face outward.
TEST(PrimitiveGeometry, EveryShapeHasItsUnitSizeOutwardNormalsAndOutwardWinding) {
    const app::PrimitiveGeometry geo = app::BuildPrimitiveGeometry();
    const ShapeCase cases[] = {
        {PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},      {PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},  {PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
        {PrimitiveShape::Plane, {5.0f, 0.0f, 5.0f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(app::ShapeIndex(c.shape));
        const app::MeshRange& r = geo.ranges[static_cast<size_t>(app::ShapeIndex(c.shape))];
        ASSERT_GT(r.indexCount, 0u);
        ASSERT_EQ(r.indexCount % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        int facingOut = 0, triangles = 0;
        for (uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; i += 3) {
            const app::MeshVertex* v[3];
            for (int k = 0; k < 3; ++k) {
                // Indices count from the shape's own baseVertex, so it is added before the shared
                // vertex array is read. The bound check is fatal because the next step takes a
                // pointer into that array.
                size_t index = static_cast<size_t>(r.baseVertex) + geo.indices[i + static_cast<uint32_t>(k)];
                ASSERT_LT(index, geo.vertices.size());
                v[k] = &geo.vertices[index];
                lo = glm::min(lo, v[k]->position);
                hi = glm::max(hi, v[k]->position);
                EXPECT_NEAR(glm::length(v[k]->normal), 1.0f, 1e-4f);
            }
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise, and its length is twice the triangle's area.
            glm::vec3 face = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
            // A triangle squeezed to a line or a point has no direction to test, so it is left out
            // of both counts.
            if (glm::length(face) < 1e-8f) continue;
            ++triangles;
            glm::vec3 normalSum = v[0]->normal + v[1]->normal + v[2]->normal;
            // Counter-clockwise from outside: the face normal agrees with the vertex normals and, for the
            // closed shapes, points away from the centre.
            bool out = glm::dot(face, normalSum) > 0.0f &&
                       (c.shape == PrimitiveShape::Plane || glm::dot(face, v[0]->position + v[1]->position) > 0.0f);
            facingOut += out ? 1 : 0;
        }
        EXPECT_EQ(facingOut, triangles);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4f) << "axis " << a;
        }
    }
}

TEST(TextureIds, NamesResolveToTheirKindAndUnknownOnesToPlain) {
    struct Case {
        const char* id;
        app::TextureKind kind;
        int variant;
        // The empty id and "gridx" both give Plain with variant 0; this flag alone tells a plain
        // surface that was asked for from a name that was not recognised.
        bool known;
    };
    const Case cases[] = {
        {"", app::TextureKind::Plain, 0, true},
        {"checker", app::TextureKind::Checker, 0, true},
        {"stripes", app::TextureKind::Stripes, 0, true},
        {"grid", app::TextureKind::Grid, 0, true},
        {"brick", app::TextureKind::Brick, 0, true},
        {"noise", app::TextureKind::Noise, 0, true},
        {"skin_0", app::TextureKind::Skin, 0, true},
        {"skin_9", app::TextureKind::Skin, 9, true},
        {"skin_12", app::TextureKind::Skin, 12, true},  // past the ten base looks: a re-tinted one
        {"skin_", app::TextureKind::Plain, 0, false},
        {"skin_x", app::TextureKind::Plain, 0, false},
        {"skin_-1", app::TextureKind::Plain, 0, false},
        {"skin_99999999999", app::TextureKind::Plain, 0, false},  // would overflow: rejected, not wrapped
        {"Brick", app::TextureKind::Plain, 0, false},             // ids are case-sensitive
        {"gridx", app::TextureKind::Plain, 0, false},
    };
    for (const Case& c : cases) {
        app::TextureChoice t = app::ParseTextureId(c.id);
        EXPECT_EQ(t.kind, c.kind) << c.id;
        EXPECT_EQ(t.variant, c.variant) << c.id;
        EXPECT_EQ(t.known, c.known) << c.id;
    }
}

// ---------- GL side ----------

constexpr int kWidth = 256;
constexpr int kHeight = 160;

// A decoded picture with three bytes per pixel and the top row first. It owns its buffer, so it
// can be moved but not copied. The pixels stay null when loading failed, and At may be called only
// on a loaded image, with x and y inside it.
struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * static_cast<size_t>(width) +
                                                 static_cast<size_t>(x)) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Mean colour of a small square around (x, y).
    glm::vec3 Around(int x, int y, int r = 3) const {
        // Pixels beyond the edge are left out of both the sum and the count, so a square at the
        // border is not darkened. Around row 2 with r = 3, rows -1 to 5 shrink to 0 to 5, which
        // gives 6 * 7 = 42 pixels instead of 49.
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i)
                if (i >= 0 && j >= 0 && i < width && j < height) {
                    sum += At(i, j);
                    ++n;
                }
        // A square wholly outside the picture has n = 0 and gives black rather than a division by
        // zero.
        return n ? sum / static_cast<float>(n) : sum;
    }
};

// The window, context and suite renderer are made once and shared by the tests, so GL state that
// one test changes stays changed for the next. A missing context means skipped tests, while a
// renderer that fails to start means failed ones.
class RendererGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a display server SDL is pointed at its offscreen driver, before SDL_Init picks
        // one. The final 0 keeps a driver already set in the environment.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            skipReason = std::string("no video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("renderer test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) {
            skipReason = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return;
        }
        std::string error;
        renderer = new app::Renderer();
        // An empty initError stands for success, so a failure that comes without a message is
        // given one.
        if (!renderer->Init(&error)) initError = error.empty() ? "Init failed without a message" : error;
        // The process id keeps test processes running side by side from sharing, and deleting, the
        // same folder.
        folder = std::filesystem::temp_directory_path() / ("boxer_renderer_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    static void TearDownTestSuite() {
        // Teardown reverses the set-up: the renderer goes while its context still exists, then the
        // context, the window and SDL itself.
        if (renderer) renderer->Shutdown();
        delete renderer;
        renderer = nullptr;
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        SDL_Quit();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    void SetUp() override {
        if (!context) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(initError.empty()) << initError;
    }

    // Renders, saves and reads the PNG back.
    Image RenderToImage(const engine::Scene& scene, const std::string& name) {
        renderer->Render(scene, kWidth, kHeight);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::string path = (folder / name).string(), error;
        EXPECT_TRUE(renderer->SaveScreenshot(path, kWidth, kHeight, &error)) << error;
        Image image;
        EXPECT_TRUE(std::filesystem::exists(path));
        int channels = 0;
        // Asking for 3 channels makes stb convert whatever the PNG holds to the three bytes per
        // pixel that At expects; channels receives the file's own count and is not used.
        image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 3));
        // A fatal assertion needs a function that returns void, so this one just records the
        // failure; the callers check pixels themselves before reading them.
        EXPECT_NE(image.pixels, nullptr) << stbi_failure_reason();
        return image;
    }

    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline app::Renderer* renderer = nullptr;
    static inline std::string skipReason, initError;
    static inline std::filesystem::path folder;
};

engine::MeshRenderer& AddMesh(engine::Scene& scene, const char* name, PrimitiveShape shape, glm::vec3 position,
                              glm::vec4 color, const char* texture = "") {
    engine::GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = position;
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.material.color = color;
    mesh.material.textureId = texture;
    return mesh;
}

// The camera stands 8 behind the origin and 3 above it, looking toward +Z. The sun keeps its
// default position, so the point passed to LookAt acts as the direction of its light: down and
// toward +X and +Z.
void AddCameraAndSun(engine::Scene& scene, glm::vec4 background) {
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.0f, 3.0f, -8.0f};
    cam.transform().LookAt({0.0f, 0.5f, 0.0f});
    cam.AddComponent<engine::Camera>().backgroundColor = background;
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().LookAt(glm::vec3(0.4f, -1.0f, 0.6f));
    sun.AddComponent<engine::DirectionalLight>();
}

// Where a world point lands in the image (top row 0), through the renderer's reported camera.
glm::ivec2 ToPixel(const app::FrameCamera& cam, glm::vec3 world) {
    // Dividing by w gives coordinates from -1 to 1 for points in view; y is flipped because image
    // rows count downward. For (0.5, 0.5) the pixel is (0.75 * 256, 0.25 * 160) = (192, 40). The
    // point must lie in front of the camera, and the result is not clamped to the image.
    glm::vec4 clip = cam.projection * cam.view * glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
}

bool Reddish(glm::vec3 c) { return c.x > 0.35f && c.x > c.y + 0.2f && c.x > c.z + 0.2f; }
// The lead over green is smaller than in Reddish, as this also judges the sky: the background
// (0.53, 0.75, 0.93) leads green by just 0.18 and would miss a margin of 0.2.
bool Bluish(glm::vec3 c) { return c.z > 0.3f && c.z > c.x + 0.15f && c.z > c.y + 0.05f; }

TEST_F(RendererGl, DrawsTheSceneWithTheCamerasRightOnTheRightOfTheImage) {
    engine::Scene scene;
    AddMesh(scene, "Floor", PrimitiveShape::Plane, {0.0f, 0.0f, 0.0f}, {0.85f, 0.85f, 0.8f, 1.0f}, "grid");
    AddMesh(scene, "Red box", PrimitiveShape::Box, {1.6f, 0.5f, 0.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    AddMesh(scene, "Blue ball", PrimitiveShape::Sphere, {-1.6f, 0.5f, 0.0f}, {0.1f, 0.2f, 0.9f, 1.0f});
    AddCameraAndSun(scene, {0.53f, 0.75f, 0.93f, 1.0f});

    Image image = RenderToImage(scene, "scene.png");
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);

    glm::vec3 first = image.At(0, 0);
    int differing = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) differing += glm::length(image.At(x, y) - first) > 0.05f ? 1 : 0;
    EXPECT_GT(differing, 100) << "the image is nearly one colour";

    // The camera looks along +Z, so the box at +X (the camera's right) is on the right of the picture.
    glm::ivec2 box = ToPixel(renderer->LastCamera(), {1.6f, 0.5f, 0.0f});
    glm::ivec2 ball = ToPixel(renderer->LastCamera(), {-1.6f, 0.5f, 0.0f});
    // The two halves test the camera matrices, and the colours after them test the drawn picture
    // at the same points; the matrices could be right while the image is flipped.
    EXPECT_GT(box.x, kWidth / 2);
    EXPECT_LT(ball.x, kWidth / 2);
    EXPECT_TRUE(Reddish(image.Around(box.x, box.y))) << "box pixel " << box.x << "," << box.y;
    EXPECT_TRUE(Bluish(image.Around(ball.x, ball.y))) << "ball pixel " << ball.x << "," << ball.y;
    EXPECT_FALSE(Reddish(image.Around(kWidth - 1 - box.x, box.y))) << "the picture is mirrored";
    EXPECT_TRUE(Bluish(image.Around(kWidth / 2, 2))) << "no sky at the top";
}

TEST_F(RendererGl, FallsBackToADefaultViewAndDrawsGlowingParticles) {
    // No camera and no light: the default view over the origin, with the camera's default sky.
    engine::Scene dark;
    engine::GameObject& burst = dark.CreateObject("Burst");
    burst.transform().localPosition = {0.0f, 1.0f, 0.0f};
    auto& fx = burst.AddComponent<engine::ParticleEffect>();
    fx.burstCount = 60;
    fx.startSize = 0.8f;
    fx.shapeRadius = 0.6f;
    fx.startColor = {1.0f, 0.9f, 0.2f, 1.0f};
    fx.Play();
    ASSERT_FALSE(fx.Particles().empty());

    Image image = RenderToImage(dark, "particles.png");
    ASSERT_NE(image.pixels, nullptr);
    const app::FrameCamera& cam = renderer->LastCamera();
    glm::ivec2 centre = ToPixel(cam, {0.0f, 1.0f, 0.0f});
    ASSERT_GE(centre.x, 0);
    ASSERT_LT(centre.x, kWidth);
    glm::vec3 glow = image.Around(centre.x, centre.y, 4), sky = image.At(2, 2);
    EXPECT_TRUE(Bluish(sky)) << "the default sky";
    EXPECT_GT(glow.x, sky.x + 0.2f) << "particles add warm light over the sky";
    // The sky has more blue than red, so red leads here only if the yellow particles outweigh it.
    EXPECT_GT(glow.x, glow.z);
}

// A ball floats over the ground with the sun shining toward +X: both kinds of shadow fall on the +X side.
TEST_F(RendererGl, ShadowsFallAwayFromTheSunInBothModes) {
    engine::Scene scene;
    AddMesh(scene, "Ground", PrimitiveShape::Plane, {0.0f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f});
    AddMesh(scene, "Ball", PrimitiveShape::Sphere, {0.0f, 1.0f, 0.0f}, {0.9f, 0.2f, 0.2f, 1.0f});
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().localPosition = {0.0f, 4.0f, -5.0f};
    cam.transform().LookAt({0.0f, 0.0f, 0.5f});
    cam.AddComponent<engine::Camera>();
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().LookAt(glm::vec3(1.0f, -1.0f, 0.0f));
    sun.AddComponent<engine::DirectionalLight>();

    for (app::ShadowMode mode : {app::ShadowMode::Map, app::ShadowMode::Blob}) {
        SCOPED_TRACE(mode == app::ShadowMode::Map ? "shadow map" : "blob shadows");
        // The mode is chosen in Init, so each round gets its own renderer, on the suite's shared
        // context.
        app::Renderer own;
        std::string error;
        ASSERT_TRUE(own.Init(&error, mode)) << error;
        EXPECT_EQ(own.ActiveShadowMode(), mode);
        own.Render(scene, kWidth, kHeight);
        std::string path = (folder / "shadow.png").string();
        ASSERT_TRUE(own.SaveScreenshot(path, kWidth, kHeight, &error)) << error;
        Image image;
        int channels = 0;
        image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 3));
        ASSERT_NE(image.pixels, nullptr);
        // The light moves 1 toward +X for each 1 it falls, so the ball's centre at height 1
        // projects to x = 1, and its radius of 0.5 shades about 0.29 to 1.71 along x. The point at
        // 0.9 lies inside that span, while -0.9 and the far point lie outside the shadow.
        glm::ivec2 shaded = ToPixel(own.LastCamera(), {0.9f, 0.0f, 0.0f});
        glm::ivec2 open = ToPixel(own.LastCamera(), {-0.9f, 0.0f, 0.0f});
        glm::ivec2 far = ToPixel(own.LastCamera(), {2.5f, 0.0f, 1.5f});
        float shadedLum = glm::dot(image.Around(shaded.x, shaded.y, 2), glm::vec3(1.0f / 3.0f));
        float openLum = glm::dot(image.Around(open.x, open.y, 2), glm::vec3(1.0f / 3.0f));
        float farLum = glm::dot(image.Around(far.x, far.y, 2), glm::vec3(1.0f / 3.0f));
        EXPECT_LT(shadedLum, openLum - 0.08f) << "no shadow on the side away from the sun";
        EXPECT_NEAR(openLum, farLum, 0.06f) << "the sunny side is darkened too";
        own.Shutdown();
    }
}

// With an alpha channel to keep the minimum in, a second blob on the same spot adds no darkness: the
// avatar's many parts leave one shadow, not a stack of them.
TEST_F(RendererGl, OverlappingBlobShadowsDarkenOnlyOnce) {
    // The window was not asked for alpha bits, so the test draws into a framebuffer of its own
    // with 8 bits of alpha. It stays bound through both renders, because Render takes a size but
    // no target.
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    app::Renderer blobRenderer;
    std::string error;
    ASSERT_TRUE(blobRenderer.Init(&error, app::ShadowMode::Blob)) << error;
    // Draws a fresh scene with the given number of balls in exactly the same place, and returns
    // the brightness under them in x and that of open ground in y.
    auto shadowAndOpen = [&](int balls) {
        engine::Scene scene;
        AddMesh(scene, "Ground", PrimitiveShape::Plane, {0.0f, 0.0f, 0.0f}, {0.8f, 0.8f, 0.8f, 1.0f});
        for (int i = 0; i < balls; ++i)
            AddMesh(scene, "Ball", PrimitiveShape::Sphere, {0.0f, 1.5f, 0.0f}, {0.2f, 0.4f, 0.9f, 1.0f});
        AddCameraAndSun(scene, {0.53f, 0.75f, 0.93f, 1.0f});
        // This replaces the direction set by AddCameraAndSun. From height 1.5 the shadow shifts by
        // just 1.5 * 0.01 = 0.015, so it lies under the ball, at the origin.
        scene.Find("Sun")->transform().LookAt(glm::vec3(0.0f, -1.0f, 0.01f));  // straight down: no lean
        blobRenderer.Render(scene, kWidth, kHeight);
        std::string path = (folder / "blobs.png").string(), message;
        EXPECT_TRUE(blobRenderer.SaveScreenshot(path, kWidth, kHeight, &message)) << message;
        Image image;
        int channels = 0;
        image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 3));
        EXPECT_NE(image.pixels, nullptr);
        // The lambda returns a value, so it cannot stop with a fatal assertion. The zero pair
        // still fails the first comparison below, as 0 is not less than -0.05.
        if (!image.pixels) return glm::vec2(0.0f);
        // Right under the ball (the camera sees it past the ball), and well away from it.
        glm::ivec2 under = ToPixel(blobRenderer.LastCamera(), {0.0f, 0.0f, 0.0f});
        glm::ivec2 open = ToPixel(blobRenderer.LastCamera(), {-3.0f, 0.0f, 0.0f});
        auto lum = [&](glm::ivec2 p) { return glm::dot(image.Around(p.x, p.y, 1), glm::vec3(1.0f / 3.0f)); };
        return glm::vec2(lum(under), lum(open));
    };
    glm::vec2 one = shadowAndOpen(1), two = shadowAndOpen(2);
    // This check gives the next one its meaning: with no blob at all, one ball and two would look
    // equally bright.
    EXPECT_LT(one.x, one.y - 0.05f) << "no blob under the ball";
    EXPECT_NEAR(two.x, one.x, 0.02f) << "the second blob darkened the first";
    blobRenderer.Shutdown();
    // The window's framebuffer is bound again before the attachments are deleted, since other
    // tests draw with the same context.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
}

TEST_F(RendererGl, ScreenshotReportsAFolderItCannotWriteTo) {
    engine::Scene scene;
    renderer->Render(scene, kWidth, kHeight);
    std::string error;
    // The test never creates the "missing" folder, so the file cannot be opened there, and the
    // call has to return false with a message.
    EXPECT_FALSE(renderer->SaveScreenshot((folder / "missing" / "x.png").string(), kWidth, kHeight, &error));
    EXPECT_FALSE(error.empty());
    // Clearing the message makes sure that the zero width brings its own, not the one left from
    // the first failure.
    error.clear();
    EXPECT_FALSE(renderer->SaveScreenshot((folder / "zero.png").string(), 0, kHeight, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
