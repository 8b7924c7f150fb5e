#pragma once
// Everything one frame draws, gathered from the scene on the CPU before any GL call.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/EffectGeometry.h"
#include "app/render/PrimitiveGeometry.h"
#include "app/render/Renderer.h"
#include "app/render/TextureIds.h"
#include "app/render/Visibility.h"

namespace app {

// Per-object data of an instanced mesh draw; the layout is what the mesh shader's instance attributes read.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 params;  // x emission 0..1, y TextureKind, z texture variant, w unused
};

// A run of instances of one shape and texture variant inside FrameData::opaque; its shadow casters
// come first.
struct ShapeRun {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t casters = 0;
};

constexpr int kMeshRunCount = kMeshVariantCount * kPrimitiveCount;
inline int RunIndex(int variant, int shape) { return variant * kPrimitiveCount + shape; }
inline int RunShape(int runIndex) { return runIndex % kPrimitiveCount; }
inline int RunVariant(int runIndex) { return runIndex / kPrimitiveCount; }

struct TransparentMesh {
    float distance;  // from the camera, for back-to-front order
    int shape;
    int variant;
    MeshInstance instance;
};

struct LightState {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
};

struct FrameView {
    FrameCamera camera;
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // world axes of the camera
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 1.0f;
    float nearClip = 0.1f, farClip = 500.0f;
    glm::vec4 background{0.53f, 0.75f, 0.93f, 1.0f};
    Frustum frustum{};  // of projection × view
};

struct FrameData {
    FrameView view;
    LightState light;
    std::vector<MeshInstance> opaque;                  // grouped by variant and shape, see runs
    std::array<ShapeRun, kMeshRunCount> runs{};        // by RunIndex; each run nearest first
    std::array<int, kMeshVariantCount> variantOrder{}; // the variants by their nearest instance
    std::vector<TransparentMesh> transparent;          // farthest first
    std::vector<EffectVertex> effects;                 // lines, then trails, then particles
    std::vector<EffectVertex> blobs;                   // blob shadows, when they are on (see BlobShadows)
    float time = 0.0f;                                 // game seconds, for animated looks
};

}  // namespace app
