/*
 * Owns the vertex array and buffer through which effect vertices reach the GPU. Init needs a
 * current GL context and must come before drawing; until then, and after Destroy, both draw calls
 * do nothing. Draw replaces the buffer's contents from the start, and DrawAgain relies on what it
 * left there.
 */
#include "app/render/EffectPass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace app {

namespace {

constexpr size_t kMinCapacity = 6 * 1024;

const void* ByteOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

void EffectPass::Init() {
    // Makes a repeated Init release the old objects instead of leaking them.
    Destroy();
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    capacity = kMinCapacity;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(EffectVertex)), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), ByteOffset(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), ByteOffset(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), ByteOffset(offsetof(EffectVertex, shape)));
    glBindVertexArray(0);
}

void EffectPass::Destroy() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (buffer) glDeleteBuffers(1, &buffer);
    vao = buffer = 0;
    capacity = 0;
}

void EffectPass::Draw(const std::vector<EffectVertex>& vertices) {
    if (vertices.empty() || !vao) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (vertices.size() > capacity) {
        // At least doubles, so slowly growing frames rarely reallocate: from 6144, 7000 vertices
        // give 12288 and 20000 give 20000. The old contents are lost, which is harmless because
        // the upload below rewrites everything drawn.
        capacity = std::max(vertices.size(), capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(EffectVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                    vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void EffectPass::DrawAgain(size_t count) {
    if (count == 0 || !vao) return;
    glBindVertexArray(vao);
    // The clamp keeps the draw inside the buffer, not inside the last upload; the caller must pass
    // no more than it last uploaded.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(std::min(count, capacity)));
}

}  // namespace app
