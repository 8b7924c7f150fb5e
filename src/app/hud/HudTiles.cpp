/*
 * Finds the parts of the framebuffer that must be redrawn by comparing a hash per square tile with
 * the one kept from the last Update. A first pass over the draw list mixes each visible triangle
 * into the tiles its bounding box touches. Tiles whose hash changed are joined into runs along
 * each row, and a second pass collects the triangles of those runs into one shared index array.
 * Both passes go through the same triangle walk, so they agree on clipping and tile ranges. The
 * size and scale must be set before either pass, since the walk reads them.
 */
#include "app/hud/HudTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <imgui.h>

namespace app {

namespace {

// Depends on order: mixing the same values in another sequence gives another result, so two
// overlapping triangles that swap paint order change their tile's hash.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Packs the exact bit patterns, without rounding, so even the smallest move of a coordinate
// changes the hash.
uint64_t Bits(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return (static_cast<uint64_t>(x) << 32) | y;
}

uint64_t HashVertex(uint64_t h, const ImDrawVert& v) {
    h = Mix(h, Bits(v.pos.x, v.pos.y));
    h = Mix(h, Bits(v.uv.x, v.uv.y));
    return Mix(h, v.col);
}

}  // namespace

// Calls visit(command index, the three absolute vertex indices, hash, tile range) for every triangle that
// shows inside its command's clip rectangle and the framebuffer.
template <class Visit>
void HudTiles::ForEachTriangle(const ImDrawList& list, Visit&& visit) const {
    for (int c = 0; c < list.CmdBuffer.Size; ++c) {
        const ImDrawCmd& cmd = list.CmdBuffer[c];
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        const float cx0 = std::max(cmd.ClipRect.x * scale, 0.0f), cy0 = std::max(cmd.ClipRect.y * scale, 0.0f);
        const float cx1 = std::min(cmd.ClipRect.z * scale, static_cast<float>(size.x));
        const float cy1 = std::min(cmd.ClipRect.w * scale, static_cast<float>(size.y));
        if (cx1 <= cx0 || cy1 <= cy0) continue;
        // Texture and clip rectangle are shared by the command's triangles, so they are mixed once
        // and every triangle hash starts from them. A changed clip therefore dirties tiles even
        // when no vertex moved.
        uint64_t commandHash = Mix(reinterpret_cast<uintptr_t>(cmd.TextureId), Bits(cx0, cy0));
        commandHash = Mix(commandHash, Bits(cx1, cy1));
        for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
            uint32_t v[3];
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            uint64_t h = commandHash;
            for (int k = 0; k < 3; ++k) {
                // Indices in the list are relative to the command's vertex offset; adding it here
                // lets triangles of different commands share one index array.
                v[k] = list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i) + k] + cmd.VtxOffset;
                const ImDrawVert& vertex = list.VtxBuffer[static_cast<int>(v[k])];
                h = HashVertex(h, vertex);
                x0 = std::min(x0, vertex.pos.x), x1 = std::max(x1, vertex.pos.x);
                y0 = std::min(y0, vertex.pos.y), y1 = std::max(y1, vertex.pos.y);
            }
            x0 = std::max(x0 * scale, cx0), y0 = std::max(y0 * scale, cy0);
            x1 = std::min(x1 * scale, cx1), y1 = std::min(y1 * scale, cy1);
            if (x1 <= x0 || y1 <= y0) continue;  // outside, or no area (rasterises nothing)
            // The range is inclusive. Clipping has made the minimum non-negative, so the cast
            // rounds down. The maximum is an exclusive edge: x1 = 64.0 gives last pixel 63, while
            // 64.2 gives 64, so a triangle ending exactly on a tile border does not touch the next
            // tile.
            const TileRange r{static_cast<int>(x0) / kTile, static_cast<int>(y0) / kTile,
                              std::min(static_cast<int>(std::ceil(x1)) - 1, size.x - 1) / kTile,
                              std::min(static_cast<int>(std::ceil(y1)) - 1, size.y - 1) / kTile};
            visit(c, v, h, r);
        }
    }
}

void HudTiles::Update(const ImDrawList& list, glm::ivec2 framebuffer, float pixelsPerPoint) {
    // Hashes from another size or scale describe a different grid, so every tile then counts as
    // dirty.
    if (framebuffer != size || pixelsPerPoint != scale) valid = false;
    size = framebuffer;
    scale = pixelsPerPoint;
    columns = std::max(0, (size.x + kTile - 1) / kTile);
    rows = std::max(0, (size.y + kTile - 1) / kTile);
    const size_t tiles = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    hashes.assign(tiles, 0);
    previous.resize(tiles, 0);
    dirty.clear();
    indices.clear();
    covered.clear();
    dirtyTiles = 0;

    // A tile that lost all its triangles stays 0 here and differs from its previous hash, so it
    // still gets a dirty run, with no segments.
    ForEachTriangle(list, [&](int, const uint32_t*, uint64_t h, const TileRange& r) {
        for (int ty = r.ty0; ty <= r.ty1; ++ty)
            for (int tx = r.tx0; tx <= r.tx1; ++tx) {
                uint64_t& tile = hashes[static_cast<size_t>(ty * columns + tx)];
                tile = Mix(tile, h) | 1;  // never 0: 0 is an empty tile
            }
    });

    // Dirty and covered tiles, each in runs along the rows.
    runOf.assign(tiles, -1);
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < columns;) {
            const size_t t = static_cast<size_t>(ty * columns + tx);
            const bool isDirty = !valid || hashes[t] != previous[t];
            if (!isDirty) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns) {
                const size_t e = static_cast<size_t>(ty * columns + end);
                if (valid && hashes[e] == previous[e]) break;
                // Remembers which run owns the tile, for the second pass to look up.
                runOf[e] = static_cast<int>(dirty.size());
                ++end;
            }
            dirty.push_back({{tx * kTile, ty * kTile, std::min(end * kTile, size.x), std::min((ty + 1) * kTile, size.y)}, {}});
            dirtyTiles += end - tx;
            tx = end;
        }
        for (int tx = 0; tx < columns;) {
            if (hashes[static_cast<size_t>(ty * columns + tx)] == 0) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns && hashes[static_cast<size_t>(ty * columns + end)] != 0) ++end;
            // Covered runs take in unchanged tiles too: they tell where anything is drawn, not
            // what changed.
            covered.push_back({tx * kTile, ty * kTile, std::min(end * kTile, size.x), std::min((ty + 1) * kTile, size.y)});
            tx = end;
        }
    }

    // The triangles of each dirty run, in paint order, split where the draw command changes.
    if (!dirty.empty()) {
        // Only ever grown, so the inner vectors keep their capacity between frames. It can be
        // longer than the dirty list, hence the loops bounded by the latter.
        if (runIndices.size() < dirty.size()) runIndices.resize(dirty.size());
        std::vector<int> lastCommand(dirty.size(), -1);
        std::vector<std::vector<std::pair<int, uint32_t>>> starts(dirty.size());  // (command, first local index)
        for (size_t d = 0; d < dirty.size(); ++d) runIndices[d].clear();
        ForEachTriangle(list, [&](int command, const uint32_t* v, uint64_t, const TileRange& r) {
            for (int ty = r.ty0; ty <= r.ty1; ++ty) {
                int lastRun = -1;
                for (int tx = r.tx0; tx <= r.tx1; ++tx) {
                    const int run = runOf[static_cast<size_t>(ty * columns + tx)];
                    // Tiles of one run are adjacent, so comparing with the last run is enough to
                    // add a triangle once per run. A triangle spanning two rows still goes into a
                    // run of each, and it is stored whole, even where it reaches past the run's
                    // rectangle.
                    if (run < 0 || run == lastRun) continue;
                    lastRun = run;
                    const auto d = static_cast<size_t>(run);
                    if (lastCommand[d] != command) {
                        starts[d].push_back({command, static_cast<uint32_t>(runIndices[d].size())});
                        lastCommand[d] = command;
                    }
                    runIndices[d].insert(runIndices[d].end(), v, v + 3);
                }
            }
        });
        for (size_t d = 0; d < dirty.size(); ++d) {
            const auto base = static_cast<uint32_t>(indices.size());
            const std::vector<uint32_t>& local = runIndices[d];
            indices.insert(indices.end(), local.begin(), local.end());
            for (size_t s = 0; s < starts[d].size(); ++s) {
                const uint32_t first = starts[d][s].second;
                // A segment ends where the next begins, or at the end of the run's indices. With
                // base 30, starts at 0 and 12 and 18 local indices, the segments are 12 indices
                // from 30 and 6 from 42.
                const uint32_t next = s + 1 < starts[d].size() ? starts[d][s + 1].second : static_cast<uint32_t>(local.size());
                dirty[d].segments.push_back({starts[d][s].first, base + first, next - first});
            }
        }
    }
    // The swap keeps this frame's hashes for the next comparison; the older ones left behind are
    // zeroed by the next Update.
    previous.swap(hashes);
    valid = true;
}

}  // namespace app
