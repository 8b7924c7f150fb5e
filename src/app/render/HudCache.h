#pragma once
// The screen HUD drawn once into a picture of the window's size and copied to the screen each frame; only
// the tiles whose triangles changed (see HudTiles) are painted again. The picture holds premultiplied
// colour, so copying it over the world gives what painting the triangles there would.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/hud/HudTiles.h"
#include "app/render/Gl.h"
#include "app/render/GlProgram.h"

struct ImDrawList;
struct ImDrawCmd;

namespace app {

class HudCache {
public:
    HudCache() = default;
    ~HudCache();
    HudCache(const HudCache&) = delete;
    HudCache& operator=(const HudCache&) = delete;

    // Needs the GL 3.3 context current. False with a message on failure.
    bool Init(std::string* error);
    void Destroy();
    // Everything is painted afresh next time: a texture the HUD draws with changed under the same name.
    void Invalidate() { tiles.Invalidate(); }

    // Repaints the dirty tiles of `list` (ImGui's positions in points) into the picture, which has the
    // framebuffer's `size`. Leaves the framebuffer that was bound bound again.
    void Update(const ImDrawList& list, glm::ivec2 size, float pixelsPerPoint);
    // Adds to `draw` the copy of the picture to the screen, where it falls in the list's paint order.
    void Compose(ImDrawList& draw);

    const HudTiles& Tiles() const { return tiles; }

private:
    void Resize(glm::ivec2 size);
    void Repaint(const ImDrawList& list, float pixelsPerPoint);
    void UploadCopyQuads();
    static void DrawCopy(const ImDrawList* list, const ImDrawCmd* cmd);

    HudTiles tiles;
    GlProgram paint, copy;
    GLint paintProjection = -1, copySize = -1;
    GLuint paintVao = 0, paintVertices = 0, paintIndices = 0;
    GLuint copyVao = 0, copyVertices = 0;
    GLuint framebuffer = 0, picture = 0;
    glm::ivec2 size{0};
    GLsizei copyVertexCount = 0;
    std::vector<float> copyQuads;  // reused
};

}  // namespace app
