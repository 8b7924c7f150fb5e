#pragma once
// The screenshot checks of the rendering and window tests: right size, more than one colour, text-like
// contrast in the rectangles where the HUD draws captions, and a region that changed between two frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"

namespace app {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width × height × 3, rows top to bottom
};

struct PngCheckRequest {
    std::optional<PixelSize> expectSize;
    std::vector<PixelRect> hudRegions;  // each must show HUD text
};

// Empty string when the image passes; otherwise what failed, with the measured numbers.
std::string CheckImage(const RgbImage& image, const PngCheckRequest& request);
// Empty when `region` changed between two frames of one size: its pixels differ by at least
// `least` (0..1) on average, as a turning wheel does and a still one does not.
std::string CheckChanged(const RgbImage& before, const RgbImage& after, const PixelRect& region, float least = 0.06f);
// Reads a PNG (or any format the loader knows) as RGB. false + message on failure.
bool LoadImageRgb(const std::string& path, RgbImage* out, std::string* error);

// Number of distinct colours (up to `cap`) in the whole image.
size_t CountColours(const RgbImage& image, size_t cap);

}  // namespace app
