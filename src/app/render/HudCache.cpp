/*
 * Paints an ImGui draw list into an offscreen texture, then blends that texture over the bound
 * framebuffer from a draw-list callback. Update does the first half: it resizes if needed, asks
 * the tile tracker for dirty rectangles, clears and redraws those under a scissor, and uploads
 * quads for the runs reported as covered. Compose only queues the second half, so the copy happens
 * when the list itself is rendered. Both return at once while the framebuffer name is zero, as it
 * is before a successful Init.
 */
#include "app/render/HudCache.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace app {

namespace {

// The draw lists' own program: vertex colour times the texture.
constexpr const char* kPaintVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
constexpr const char* kPaintFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";
// The copy: the picture's own texel under each pixel, no filtering.
constexpr const char* kCopyVertex = R"(layout(location = 0) in vec2 aPosition;  // framebuffer pixels, origin bottom-left
uniform vec2 uSize;
void main() { gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0); }
)";
// Pixel centres lie at half coordinates, so 10.5 truncates to texel 10; this matches only while
// the picture and the target share size and origin.
constexpr const char* kCopyFragment = R"(uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0); }
)";

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
const void* ByteOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

HudCache::~HudCache() = default;  // Destroy frees the GL objects while the context is current

// Starts with Destroy, so it can be called again. If a program fails to build, framebuffer stays
// zero and drawing is skipped.
bool HudCache::Init(std::string* error) {
    Destroy();
    if (!paint.Build("hud paint", {GlslHeader(), kPaintVertex}, {GlslHeader(), kPaintFragment}, error) ||
        !copy.Build("hud copy", {GlslHeader(), kCopyVertex}, {GlslHeader(), kCopyFragment}, error))
        return false;
    paintProjection = paint.Uniform("uProjection");
    glUseProgram(paint.Id());
    // Sampler units are stored in the program, so setting them once is enough; both draws bind
    // their texture to unit 0.
    glUniform1i(paint.Uniform("uTexture"), 0);
    glUseProgram(copy.Id());
    glUniform1i(copy.Uniform("uPicture"), 0);
    copySize = copy.Uniform("uSize");
    glUseProgram(0);

    glGenVertexArrays(1, &paintVao);
    glGenBuffers(1, &paintVertices);
    glGenBuffers(1, &paintIndices);
    glBindVertexArray(paintVao);
    glBindBuffer(GL_ARRAY_BUFFER, paintVertices);
    // The index buffer binding is recorded in the vertex array, so Repaint gets it back by binding
    // paintVao alone. The GL_ARRAY_BUFFER binding is not, which is why Repaint binds that one
    // itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, paintIndices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), ByteOffset(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), ByteOffset(offsetof(ImDrawVert, uv)));
    // Normalised: each colour byte 0..255 reaches the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), ByteOffset(offsetof(ImDrawVert, col)));

    glGenVertexArrays(1, &copyVao);
    glGenBuffers(1, &copyVertices);
    glBindVertexArray(copyVao);
    glBindBuffer(GL_ARRAY_BUFFER, copyVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &picture);
    // No valid window size equals zero, so the first Update is forced through Resize, which gives
    // the texture its storage.
    size = {0, 0};
    return true;
}

void HudCache::Destroy() {
    paint.Destroy();
    copy.Destroy();
    GLuint buffers[] = {paintVertices, paintIndices, copyVertices};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    if (paintVao) glDeleteVertexArrays(1, &paintVao);
    if (copyVao) glDeleteVertexArrays(1, &copyVao);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (picture) glDeleteTextures(1, &picture);
    paintVertices = paintIndices = copyVertices = paintVao = copyVao = framebuffer = picture = 0;
    size = {0, 0};
    tiles.Invalidate();
}

// The new storage has undefined contents, so every tile is invalidated. Leaves the picture's
// framebuffer bound; Update restores the caller's.
void HudCache::Resize(glm::ivec2 newSize) {
    size = newSize;
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and the default minifying filter expects mipmaps, without
    // which it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    tiles.Invalidate();
}

void HudCache::Update(const ImDrawList& list, glm::ivec2 newSize, float pixelsPerPoint) {
    if (!framebuffer || newSize.x <= 0 || newSize.y <= 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (newSize != size) Resize(newSize);
    // Must follow Resize, whose invalidation has to be seen before the dirty tiles are worked out.
    tiles.Update(list, size, pixelsPerPoint);
    if (!tiles.Dirty().empty()) Repaint(list, pixelsPerPoint);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    UploadCopyQuads();
}

void HudCache::Repaint(const ImDrawList& list, float pixelsPerPoint) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    const auto scissor = [&](int x0, int y0, int x1, int y1) {  // top-left origin in, GL's bottom-left out
        // In a picture 1080 high, rows 0..64 from the top become a box starting at y 1016, 64
        // high.
        glScissor(x0, size.y - y1, x1 - x0, y1 - y0);
    };
    for (const HudTiles::DirtyRun& run : tiles.Dirty()) {
        // glClear obeys the scissor, so tiles outside the dirty runs keep their pixels. Zero alpha
        // lets the world show through where nothing is painted.
        scissor(run.rect.x0, run.rect.y0, run.rect.x1, run.rect.y1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The draw lists' blend: colour over, alpha accumulated, which leaves premultiplied colour behind.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Full red at alpha 0.5 over a cleared texel stores red 0.5 and alpha 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(paint.Id());
    const float w = static_cast<float>(size.x) / pixelsPerPoint, h = static_cast<float>(size.y) / pixelsPerPoint;
    // Maps points with a top-left origin to clip space: x 0..w becomes -1..1 and y 0..h becomes
    // 1..-1. A picture 1600 pixels wide at 2 pixels per point has w = 800.
    const float projection[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    glUniformMatrix4fv(paintProjection, 1, GL_FALSE, projection);
    glBindVertexArray(paintVao);
    glBindBuffer(GL_ARRAY_BUFFER, paintVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)), list.VtxBuffer.Data,
                 GL_STREAM_DRAW);
    // These come from the tile tracker, not the list's own index buffer. They are drawn without a
    // base vertex, so they must count from the start of VtxBuffer.
    const std::vector<uint32_t>& indices = tiles.Indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const HudTiles::DirtyRun& run : tiles.Dirty()) {
        for (const HudTiles::Segment& s : run.segments) {
            const ImDrawCmd& cmd = list.CmdBuffer[s.command];
            // Cut to the dirty rectangle, because blending again over a tile that was not cleared
            // would double its translucent pixels. The near edges round down and the far ones up:
            // at 1.5 pixels per point, 10.3 gives 15 and 20.3 gives 31.
            const int x0 = std::max(run.rect.x0, static_cast<int>(cmd.ClipRect.x * pixelsPerPoint));
            const int y0 = std::max(run.rect.y0, static_cast<int>(cmd.ClipRect.y * pixelsPerPoint));
            const int x1 = std::min(run.rect.x1, static_cast<int>(cmd.ClipRect.z * pixelsPerPoint + 0.999f));
            const int y1 = std::min(run.rect.y1, static_cast<int>(cmd.ClipRect.w * pixelsPerPoint + 0.999f));
            // A negative width or height would be a GL error in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            scissor(x0, y0, x1, y1);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.count), GL_UNSIGNED_INT,
                           ByteOffset(s.firstIndex * sizeof(uint32_t)));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void HudCache::UploadCopyQuads() {
    copyQuads.clear();
    for (const HudTiles::Run& r : tiles.Covered()) {
        // Bottom-left origin, as gl_FragCoord counts.
        const float x0 = static_cast<float>(r.x0), x1 = static_cast<float>(r.x1);
        // The vertical edges swap as they flip: in a height of 600, a run from 0 to 32 becomes 568
        // to 600.
        const float y0 = static_cast<float>(size.y - r.y1), y1 = static_cast<float>(size.y - r.y0);
        const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
        copyQuads.insert(copyQuads.end(), quad, quad + 12);
    }
    // Two floats make a vertex, so each run adds six. Zero means nothing is covered, and Compose
    // then queues no copy.
    copyVertexCount = static_cast<GLsizei>(copyQuads.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, copyVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copyQuads.size() * sizeof(float)), copyQuads.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void HudCache::Compose(ImDrawList& draw) {
    if (!framebuffer || copyVertexCount == 0) return;
    // The list keeps a raw pointer to this object until it is rendered, so the cache must outlive
    // that. The reset callback after it has the backend restore the state DrawCopy changes, for
    // the commands that follow.
    draw.AddCallback(&HudCache::DrawCopy, this);
    draw.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

// Runs while the list is being rendered and draws with the viewport and framebuffer set at that
// moment.
void HudCache::DrawCopy(const ImDrawList*, const ImDrawCmd* cmd) {
    const auto& self = *static_cast<const HudCache*>(cmd->UserCallbackData);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    glUseProgram(self.copy.Id());
    glUniform2f(self.copySize, static_cast<float>(self.size.x), static_cast<float>(self.size.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, self.picture);
    glBindVertexArray(self.copyVao);
    glDrawArrays(GL_TRIANGLES, 0, self.copyVertexCount);
}

}  // namespace app
