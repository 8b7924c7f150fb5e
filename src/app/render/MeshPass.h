#pragma once
// The unit shapes in GL buffers and their per-frame instance buffer: one instanced draw per shape run.
#include <array>
#include <vector>

#include "app/render/Gl.h"

#include "app/render/FrameData.h"
#include "app/render/PrimitiveGeometry.h"

namespace app {

class MeshPass {
public:
    MeshPass() = default;
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Init(const PrimitiveGeometry& geometry);
    void Destroy();

    // Uploads the frame's instances: opaque ones first, then the transparent ones in draw order.
    void Upload(const FrameData& frame);
    // Draws one run of FrameData::runs (only its shadow casters when castersOnly). The caller binds the program.
    void DrawRun(const FrameData& frame, int runIndex, bool castersOnly);
    // Draws one bare shape (no instance data: the sky dome).
    void DrawShape(int shape);
    // Draws the transparent instance at `index` of FrameData::transparent.
    void DrawTransparent(const FrameData& frame, size_t index);

private:
    void EnsureInstanceCapacity(size_t instances);
    void PointInstancesAt(size_t firstInstance);
    void Draw(int shape, size_t firstInstance, size_t count);

    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
    size_t instanceCapacity = 0;
    std::array<MeshRange, kPrimitiveCount> ranges{};
};

}  // namespace app
