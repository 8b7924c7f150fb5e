#pragma once
// Outlined text in one pass: each glyph's dark rim is baked next to its fill in the font texture, so a
// HUD text is one quad a glyph instead of four offset copies under the fill (a software rasteriser pays
// for every blended pixel). Pure pixel work, no GL and no ImGui.
#include <cstdint>
#include <vector>

namespace app {

// The HUD's rim: copies offset by a fraction of the text size on each axis, never under 0.8 pixels.
constexpr float kRimPerPixel = 0.8f / 18.0f;
constexpr float kRimLeastPixels = 0.8f;
inline float RimOffsetPixels(float textPixels) {
    return textPixels * kRimPerPixel > kRimLeastPixels ? textPixels * kRimPerPixel : kRimLeastPixels;
}

// The rim as the HUD draws it: four diagonal copies of the glyph, `offsetX`/`offsetY` texels off on each
// axis, in `edge` colour at `edgeAlpha`, with the fill drawn over them.
struct GlyphRim {
    float offsetX = 1.0f;
    float offsetY = 1.0f;
    float edgeAlpha = 210.0f / 255.0f;
    uint8_t edge[3] = {16, 18, 28};
};

// Texels the rim reaches past the glyph's box on one side.
int RimMargin(float offset);

// Bakes a glyph of `width`×`height` coverage texels (row stride `coverageStride`) with its rim into
// straight-alpha RGBA texels: (width + 2·marginX)×(height + 2·marginY), row stride `rgbaStride` bytes.
// Fill coverage f over rim coverage E gives alpha f + E(1 − f) and the colour of white over the edge
// colour, so a text tinted by its colour shows its colour inside a near-black rim.
void BakeOutlinedGlyph(const uint8_t* coverage, int width, int height, int coverageStride, const GlyphRim& rim,
                       uint8_t* rgba, int rgbaStride);

// Places rectangles in rows (shelves) `width` texels wide, tallest first, `gap` free texels between any
// two; sets x and y of each. Returns the height used, or -1 when a rectangle is wider than the row.
struct PackedRect {
    int w = 0, h = 0;
    int x = 0, y = 0;
};
int PackShelves(std::vector<PackedRect>& rects, int width, int gap);

}  // namespace app
