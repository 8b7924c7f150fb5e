/*
 * Keeps the vertices and indices of all shapes in one pair of static buffers and the frame's
 * instances in a third, dynamic one, with a single VAO describing how all three are read. Init
 * must run first, then Upload for a frame before that frame's draws, because the draws only pick a
 * slot in the instance buffer and send no instance data themselves. Each draw binds the VAO,
 * re-aims the instance attributes at its first slot and takes its index range from the table
 * copied in Init.
 */
#include "app/render/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

namespace {

constexpr GLuint kPositionLocation = 0;
constexpr GLuint kNormalLocation = 1;
constexpr GLuint kFirstInstanceLocation = 2;   // model columns 2..5, colour 6, params 7
// Four model columns, the colour and the params: 4 + 1 + 1 = 6 consecutive attribute locations, 2
// to 7.
constexpr GLuint kInstanceVec4Count = 6;
constexpr size_t kMinInstanceCapacity = 256;

const void* ByteOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

void MeshPass::Init(const PrimitiveGeometry& geometry) {
    // Frees the objects of an earlier Init, so calling it again does not leak them.
    Destroy();
    ranges = geometry.ranges;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);

    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          ByteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          ByteOffset(offsetof(MeshVertex, normal)));

    // Each shape's indices count from its own first vertex; they go up counting from the buffer's start,
    // so draws need no base vertex (which ES 3.0 and WebGL 2 do not have).
    std::vector<uint32_t> indices = geometry.indices;
    // The box comes first with 6 × 4 = 24 vertices, so the sphere's index 0 becomes 24 here. The
    // shift is made in a copy; the caller's geometry stays as it was.
    for (const MeshRange& r : ranges)
        for (uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; ++i)
            indices[i] += static_cast<uint32_t>(r.baseVertex);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);  // recorded in the VAO
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);

    glGenBuffers(1, &instanceBuffer);
    EnsureInstanceCapacity(kMinInstanceCapacity);
    for (GLuint i = 0; i < kInstanceVec4Count; ++i) {
        glEnableVertexAttribArray(kFirstInstanceLocation + i);
        // Divisor 1 advances these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(kFirstInstanceLocation + i, 1);
    }
    PointInstancesAt(0);
    glBindVertexArray(0);
}

void MeshPass::Destroy() {
    if (vao) glDeleteVertexArrays(1, &vao);
    GLuint buffers[] = {vertexBuffer, indexBuffer, instanceBuffer};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    // Zeroed names make a second call harmless, and a zero capacity forces the next Init to
    // allocate storage for its new buffer.
    vao = vertexBuffer = indexBuffer = instanceBuffer = 0;
    instanceCapacity = 0;
}

void MeshPass::EnsureInstanceCapacity(size_t instances) {
    if (instances <= instanceCapacity) return;
    // At least doubling keeps reallocations rare: with room for 256, a request for 300 allocates
    // 512.
    size_t capacity = std::max({instances, instanceCapacity * 2, kMinInstanceCapacity});
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // New storage drops the old contents, so growth has to come before a frame's first write.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
    instanceCapacity = capacity;
}

void MeshPass::Upload(const FrameData& frame) {
    const size_t opaque = frame.opaque.size(), transparent = frame.transparent.size();
    EnsureInstanceCapacity(opaque + transparent);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (opaque)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(opaque * sizeof(MeshInstance)), frame.opaque.data());
    // Transparent ones one at a time: they sit inside a larger record (distance, shape).
    for (size_t i = 0; i < transparent; ++i)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>((opaque + i) * sizeof(MeshInstance)),
                        sizeof(MeshInstance), &frame.transparent[i].instance);
}

// Moves the attribute pointers because ES 3.0 and WebGL 2 draws take no base instance. The
// pointers are stored in the bound VAO, so the caller must have bound this pass's one.
void MeshPass::PointInstancesAt(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint i = 0; i < kInstanceVec4Count; ++i)
        glVertexAttribPointer(kFirstInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              ByteOffset(base + i * sizeof(glm::vec4)));
}

void MeshPass::Draw(int shape, size_t firstInstance, size_t count) {
    if (count == 0) return;
    const MeshRange& r = ranges[static_cast<size_t>(shape)];
    PointInstancesAt(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                            ByteOffset(r.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(count));
}

void MeshPass::DrawRun(const FrameData& frame, int runIndex, bool castersOnly) {
    // Both counts start at run.first, so a run's shadow casters must sit at its front.
    const ShapeRun& run = frame.runs[static_cast<size_t>(runIndex)];
    const uint32_t count = castersOnly ? run.casters : run.count;
    if (count == 0) return;
    glBindVertexArray(vao);
    Draw(RunShape(runIndex), run.first, count);
}

void MeshPass::DrawShape(int shape) {
    const MeshRange& r = ranges[static_cast<size_t>(shape)];
    glBindVertexArray(vao);
    // The instance attributes stay enabled, so they are reset to slot 0, which is always
    // allocated, rather than left where the last draw put them.
    PointInstancesAt(0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   ByteOffset(r.firstIndex * sizeof(uint32_t)));
}

void MeshPass::DrawTransparent(const FrameData& frame, size_t index) {
    glBindVertexArray(vao);
    // Matches Upload's layout: with 10 opaque instances, transparent 2 is in slot 12. The frame
    // must be the one last uploaded.
    Draw(frame.transparent[index].shape, frame.opaque.size() + index, 1);
}

}  // namespace app
