#include "app/hud/GlyphOutline.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Baked {
    int w, h;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>(y * w + x) * 4]; }
};

Baked Bake(const std::vector<uint8_t>& coverage, int width, int height, const app::GlyphRim& rim) {
    const int mx = app::RimMargin(rim.offsetX), my = app::RimMargin(rim.offsetY);
    Baked out{width + 2 * mx, height + 2 * my, {}};
    out.rgba.assign(static_cast<size_t>(out.w * out.h) * 4, 7);  // junk: every texel must be written
    app::BakeOutlinedGlyph(coverage.data(), width, height, width, rim, out.rgba.data(), out.w * 4);
    return out;
}

TEST(GlyphOutline, FillStaysWhiteTheRimIsTheEdgeColourAndTheMarginEndsClear) {
    // One solid texel in a 3×3 glyph; the rim one texel off on each axis.
    std::vector<uint8_t> coverage(9, 0);
    coverage[4] = 255;
    app::GlyphRim rim;
    rim.offsetX = rim.offsetY = 1.0f;
    const Baked b = Bake(coverage, 3, 3, rim);
    ASSERT_EQ(app::RimMargin(1.0f), 2);
    ASSERT_EQ(b.w, 7);
    // The glyph's texel: fill over rim is the fill.
    const uint8_t* centre = b.At(3, 3);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[3], 255);
    // A diagonal neighbour is covered by one copy: the edge colour at the edge's alpha.
    const uint8_t* corner = b.At(4, 4);
    EXPECT_EQ(corner[0], rim.edge[0]);
    EXPECT_EQ(corner[1], rim.edge[1]);
    EXPECT_EQ(corner[2], rim.edge[2]);
    EXPECT_EQ(corner[3], 210);
    // A straight neighbour lies between copies, not on one: no rim (the four copies are diagonal).
    EXPECT_EQ(b.At(4, 3)[3], 0);
    // Past the offset nothing shows, so neighbouring glyphs in the atlas never bleed into each other.
    for (int i = 0; i < b.w; ++i) {
        EXPECT_EQ(b.At(i, 0)[3], 0) << i;
        EXPECT_EQ(b.At(0, i)[3], 0) << i;
        EXPECT_EQ(b.At(i, b.h - 1)[3], 0) << i;
        EXPECT_EQ(b.At(b.w - 1, i)[3], 0) << i;
    }
}

TEST(GlyphOutline, HalfCoverageFillOverRimMatchesDrawingTheCopiesThenTheFill) {
    // A 2×2 glyph: a copy offset by (1, 1) puts texel (0, 0) over texel (1, 1).
    const std::vector<uint8_t> coverage = {255, 0, 0, 128};
    app::GlyphRim rim;
    rim.offsetX = rim.offsetY = 1.0f;
    const Baked b = Bake(coverage, 2, 2, rim);
    const float f = 128.0f / 255.0f, e = 210.0f / 255.0f;
    // Straight-alpha "over": fill f above rim e.
    const float alpha = f + e * (1 - f);
    const float red = (f * 255.0f + e * (1 - f) * rim.edge[0]) / alpha;
    const uint8_t* t = b.At(3, 3);
    EXPECT_NEAR(t[3], alpha * 255.0f, 1.0f);
    EXPECT_NEAR(t[0], red, 1.0f);
    // A fractional offset spreads the rim over two texels, as the linear filter does.
    rim.offsetX = rim.offsetY = 0.5f;
    const Baked soft = Bake({255}, 1, 1, rim);
    EXPECT_NEAR(soft.At(2, 2)[3], 255.0f, 0.5f);  // the fill
    const float quarter = 1 - (1 - e * 0.25f) * (1 - e * 0.25f);  // two copies cover a side texel a quarter each
    EXPECT_NEAR(soft.At(3, 2)[3], quarter * 255.0f, 1.0f);
}

// The big floating numbers' rims are three and more texels off: every texel, the margin's included,
// against the four copies sampled one by one with the glyph clear outside its box.
TEST(GlyphOutline, WideRimsMatchTheCopiesSampledOneByOne) {
    const int w = 5, h = 4;
    std::vector<uint8_t> coverage(w * h, 0);
    for (int i : {0, w - 1, w * (h - 1), w * h - 1, 7}) coverage[i] = 255;  // the corners reach the margin
    coverage[8] = 90;
    auto cov = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : coverage[y * w + x] / 255.0f; };
    auto sample = [&](float x, float y) {
        const float fx = std::floor(x), fy = std::floor(y), tx = x - fx, ty = y - fy;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        return cov(ix, iy) * (1 - tx) * (1 - ty) + cov(ix + 1, iy) * tx * (1 - ty) + cov(ix, iy + 1) * (1 - tx) * ty +
               cov(ix + 1, iy + 1) * tx * ty;
    };
    for (const float offset : {1.0f, 2.0f, 3.2f, 4.5f}) {
        app::GlyphRim rim;
        rim.offsetX = offset;
        rim.offsetY = offset * 0.75f;
        const Baked b = Bake(coverage, w, h, rim);
        const int mx = app::RimMargin(rim.offsetX), my = app::RimMargin(rim.offsetY);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) {
                const float gx = static_cast<float>(x - mx), gy = static_cast<float>(y - my);
                float clear = 1.0f;
                for (const float ox : {-rim.offsetX, rim.offsetX})
                    for (const float oy : {-rim.offsetY, rim.offsetY}) clear *= 1.0f - rim.edgeAlpha * sample(gx - ox, gy - oy);
                const float fill = cov(x - mx, y - my);
                const float alpha = fill + (1.0f - clear) * (1.0f - fill);
                ASSERT_NEAR(b.At(x, y)[3], alpha * 255.0f, 1.0f) << "offset " << offset << " at " << x << "," << y;
            }
    }
}

TEST(GlyphOutline, ShelvesKeepRectanglesApartAndInsideTheRow) {
    std::vector<app::PackedRect> rects;
    for (int i = 0; i < 40; ++i) rects.push_back({5 + (i * 7) % 23, 4 + (i * 5) % 17, 0, 0});
    const int gap = 1, width = 64;
    const int height = app::PackShelves(rects, width, gap);
    ASSERT_GT(height, 0);
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& a = rects[i];
        EXPECT_GE(a.x, 0);
        EXPECT_LE(a.x + a.w, width);
        EXPECT_LE(a.y + a.h, height);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const auto& c = rects[j];
            const bool apart = a.x + a.w + gap <= c.x || c.x + c.w + gap <= a.x || a.y + a.h + gap <= c.y ||
                               c.y + c.h + gap <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    std::vector<app::PackedRect> wide = {{65, 3, 0, 0}};
    EXPECT_EQ(app::PackShelves(wide, width, gap), -1);
    std::vector<app::PackedRect> none;
    EXPECT_EQ(app::PackShelves(none, width, gap), 0);
}

}  // namespace
