#pragma once
// The unit shapes of MeshRenderer, built once on the CPU: box 1×1×1, sphere Ø1, capsule and cylinder
// Ø1 × 2 high, plane 10×10 on XZ, all centred. Triangles wind counter-clockwise seen from outside in a
// right-handed frame; normals point outwards.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace app {

constexpr int kPrimitiveCount = 5;

inline int ShapeIndex(engine::PrimitiveShape shape) { return static_cast<int>(shape); }

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// One shape inside the shared buffers; its indices count from baseVertex.
struct MeshRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int32_t baseVertex = 0;
};

struct PrimitiveGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::array<MeshRange, kPrimitiveCount> ranges{};  // by ShapeIndex
};

PrimitiveGeometry BuildPrimitiveGeometry();

}  // namespace app
