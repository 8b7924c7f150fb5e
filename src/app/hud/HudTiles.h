#pragma once
// Which parts of the screen HUD changed since the last frame. The HUD's triangles are sorted into square
// tiles of the framebuffer; each tile keeps a hash of every triangle that touches it, in paint order. A tile
// whose hash differs from last frame's is dirty: only dirty tiles are painted again (into the HUD's cached
// picture), the others are copied from it. A software rasteriser pays for every blended pixel of the many
// small, thin and overlapping triangles of panels, icons and text; a copy pays once per pixel.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

struct ImDrawList;

namespace app {

class HudTiles {
public:
    static constexpr int kTile = 16;  // framebuffer pixels per side

    // A run of tiles side by side in one row, in framebuffer pixels with the origin top-left.
    struct Run {
        int x0, y0, x1, y1;
    };
    // The triangles of one draw command of the list that a dirty run repaints.
    struct Segment {
        int command;            // index into the list's CmdBuffer
        uint32_t firstIndex;    // into Indices()
        uint32_t count;
    };
    struct DirtyRun {
        Run rect;
        std::vector<Segment> segments;
    };

    // Sorts `list` (positions in points, `pixelsPerPoint` to framebuffer pixels) into tiles of a
    // framebuffer of `size` pixels and works out the dirty runs and the triangles that repaint them.
    // A new size, or Invalidate, makes every tile dirty.
    void Update(const ImDrawList& list, glm::ivec2 size, float pixelsPerPoint);
    void Invalidate() { valid = false; }

    // Dirty tiles in runs, each with its triangles (indices into the list's VtxBuffer) in paint order.
    const std::vector<DirtyRun>& Dirty() const { return dirty; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    // Runs of tiles that anything is drawn on: the parts of the picture to copy to the screen.
    const std::vector<Run>& Covered() const { return covered; }
    int DirtyTileCount() const { return dirtyTiles; }
    int TileCount() const { return columns * rows; }

private:
    struct TileRange {
        int tx0, ty0, tx1, ty1;  // inclusive; empty when tx0 > tx1
    };
    template <class Visit>
    void ForEachTriangle(const ImDrawList& list, Visit&& visit) const;

    glm::ivec2 size{0};
    float scale = 1.0f;
    int columns = 0, rows = 0;
    bool valid = false;
    std::vector<uint64_t> hashes, previous;
    std::vector<int> runOf;  // per tile: index into dirty, or -1
    std::vector<DirtyRun> dirty;
    std::vector<uint32_t> indices;
    std::vector<std::vector<uint32_t>> runIndices;  // reused per run
    std::vector<Run> covered;
    int dirtyTiles = 0;
};

}  // namespace app
