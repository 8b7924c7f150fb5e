#include "app/GlyphOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace app {

int RimMargin(float offset) { return static_cast<int>(std::ceil(std::max(offset, 0.0f))) + 1; }

void BakeOutlinedGlyph(const uint8_t* coverage, int width, int height, int coverageStride, const GlyphRim& rim,
                       uint8_t* rgba, int rgbaStride) {
    const int mx = RimMargin(rim.offsetX), my = RimMargin(rim.offsetY);
    const int outW = width + 2 * mx, outH = height + 2 * my;
    // The glyph in floats with a clear border wide enough for every read below: no bounds checks inside.
    // An output texel sits up to a margin outside the glyph and its taps reach up to the offset's ceiling
    // plus one further, which is less than twice the margin.
    const int pad = 2 * std::max(mx, my) + 1;
    const int padW = width + 2 * pad, padH = height + 2 * pad;
    std::vector<float> padded(static_cast<size_t>(padW) * static_cast<size_t>(padH), 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            padded[static_cast<size_t>(y + pad) * padW + x + pad] = coverage[y * coverageStride + x] / 255.0f;
    // Each copy reads the coverage at a fixed offset from the texel, so its four bilinear taps and their
    // weights are the same everywhere (the draw's linear filter reads the offset copies this way).
    struct Tap {
        ptrdiff_t at;  // index step from the texel to the tap's top-left
        float w00, w10, w01, w11;
    };
    Tap taps[4];
    int n = 0;
    for (const float ox : {-rim.offsetX, rim.offsetX})
        for (const float oy : {-rim.offsetY, rim.offsetY}) {
            const float fx = std::floor(-ox), fy = std::floor(-oy);
            const float tx = -ox - fx, ty = -oy - fy;
            taps[n++] = {static_cast<ptrdiff_t>(fy) * padW + static_cast<ptrdiff_t>(fx), (1 - tx) * (1 - ty),
                         tx * (1 - ty), (1 - tx) * ty, tx * ty};
        }
    for (int y = 0; y < outH; ++y) {
        uint8_t* texel = rgba + static_cast<ptrdiff_t>(y) * rgbaStride;
        const float* src = padded.data() + static_cast<size_t>(y - my + pad) * padW + (pad - mx);
        for (int x = 0; x < outW; ++x, texel += 4, ++src) {
            const float fill = *src;
            float clear = 1.0f;  // how much of the rim's four copies lets through
            for (const Tap& t : taps) {
                const float* q = src + t.at;
                const float c = q[0] * t.w00 + q[1] * t.w10 + q[padW] * t.w01 + q[padW + 1] * t.w11;
                clear *= 1.0f - rim.edgeAlpha * c;
            }
            const float edge = (1.0f - clear) * (1.0f - fill);
            const float alpha = fill + edge;
            for (int c = 0; c < 3; ++c) {
                const float value = alpha > 0.0f ? (fill * 255.0f + edge * rim.edge[c]) / alpha : 255.0f;
                texel[c] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
            }
            texel[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

int PackShelves(std::vector<PackedRect>& rects, int width, int gap) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rects[a].h > rects[b].h; });
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        PackedRect& r = rects[i];
        if (r.w > width) return -1;
        if (x > 0 && x + r.w > width) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + gap;
        shelf = std::max(shelf, r.h);
    }
    return rects.empty() ? 0 : y + shelf;
}

}  // namespace app
