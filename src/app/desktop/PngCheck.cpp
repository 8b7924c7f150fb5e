/*
 * Judges screenshots by measuring their pixels, reporting a failure as text and a pass as an empty
 * string. LoadImageRgb supplies tightly packed RGB rows. CheckImage tests one image for size,
 * colour count and text contrast in the HUD regions, while CheckChanged compares one region across
 * two images.
 */
#include "app/desktop/PngCheck.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include <stb_image.h>

namespace app {

namespace {

// The weights sum to 1, so the result runs from 0 to 1. Green counts most: pure green gives about
// 0.72, while pure blue gives 0.07 and so passes for dark.
float Luma(const uint8_t* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f; }

// Text drawn with a dark outline shows both very bright and very dark pixels, next to each other;
// the sky, the floor or a flat panel do not. Requires both ends and enough of each.
std::string CheckTextContrast(const RgbImage& image, const PixelRect& r) {
    if (r.x + r.width > image.width || r.y + r.height > image.height)
        return "the HUD region " + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
               "," + std::to_string(r.height) + " lies outside the image";
    size_t bright = 0, dark = 0;
    float lo = 1.0f, hi = 0.0f;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            float l = Luma(&image.rgb[(static_cast<size_t>(y) * image.width + x) * 3]);
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            bright += l > 0.85f;
            dark += l < 0.25f;
        }
    }
    const size_t area = static_cast<size_t>(r.width) * r.height;
    // A 200x40 region has 8000 pixels and needs 20 bright and 20 dark ones. The floor of 8 keeps a
    // few stray pixels from passing as text in a small region.
    const size_t needed = std::max<size_t>(8, area / 400);  // 0.25% of the region
    if (hi - lo < 0.5f || bright < needed || dark < needed)
        return "the HUD region shows no text (luma " + std::to_string(lo) + ".." + std::to_string(hi) + ", " +
               std::to_string(bright) + " bright and " + std::to_string(dark) + " dark pixels; need " +
               std::to_string(needed) + " of each)";
    return {};
}

}  // namespace

// Packs each pixel into one integer and stops once cap is reached, so a rich image is not scanned
// to its end. A result equal to cap means at least that many.
size_t CountColours(const RgbImage& image, size_t cap) {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 2 < image.rgb.size() && seen.size() < cap; i += 3)
        seen.insert(uint32_t{image.rgb[i]} << 16 | uint32_t{image.rgb[i + 1]} << 8 | image.rgb[i + 2]);
    return seen.size();
}

// Checks run from cheap and general to specific, and the first failure is returned.
std::string CheckImage(const RgbImage& image, const PngCheckRequest& request) {
    if (request.expectSize && (image.width != request.expectSize->width || image.height != request.expectSize->height))
        return "the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", expected " +
               std::to_string(request.expectSize->width) + "x" + std::to_string(request.expectSize->height);
    // A lit scene with a HUD has thousands of colours; a blank or cleared frame has one or two.
    const size_t colours = CountColours(image, 64);
    // The cap equals this threshold, so a failing count is exact.
    if (colours < 64) return "the image has only " + std::to_string(colours) + " colours: nothing was drawn";
    for (const PixelRect& region : request.hudRegions)
        if (std::string problem = CheckTextContrast(image, region); !problem.empty()) return problem;
    return {};
}

std::string CheckChanged(const RgbImage& before, const RgbImage& after, const PixelRect& r, float least) {
    // One index serves both images below, which holds only when their sizes agree.
    if (before.width != after.width || before.height != after.height)
        return "the two images differ in size (" + std::to_string(before.width) + "x" + std::to_string(before.height) +
               " and " + std::to_string(after.width) + "x" + std::to_string(after.height) + ")";
    if (r.x + r.width > before.width || r.y + r.height > before.height)
        return "the region lies outside the images";
    double sum = 0.0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * before.width + x) * 3 + c;
                // Absolute differences keep brightening and darkening from cancelling out.
                sum += std::abs(static_cast<int>(before.rgb[i]) - static_cast<int>(after.rgb[i]));
            }
    // Dividing by 255, three channels and the area gives 0..1. If 20 of 100 pixels turn from black
    // to white the mean is 0.2, well above the default 0.06.
    const double mean = sum / (255.0 * 3.0 * static_cast<double>(r.width) * r.height);
    if (mean < least)
        return "the region did not change (mean difference " + std::to_string(mean) + ", need " + std::to_string(least) + ")";
    return {};
}

bool LoadImageRgb(const std::string& path, RgbImage* out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb_image convert grey or alpha images to RGB; channels receives the
    // file's own count and is not needed.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) {
        *error = "cannot read the image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    out->width = w;
    out->height = h;
    // Copied out before stb_image's buffer is freed. On failure out is left untouched.
    out->rgb.assign(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace app
