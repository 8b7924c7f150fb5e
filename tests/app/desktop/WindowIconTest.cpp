#include "app/desktop/WindowIcon.h"

#include <gtest/gtest.h>

namespace {

// The icon travels inside the executable, embedded at build time: it must come out as the 64-pixel
// picture drawn from the SVG, opaque in the middle and see-through in the rounded corner.
TEST(WindowIcon, TheBuiltInPictureIsTheSixtyFourPixelIcon) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(app::WindowIconPixels(&rgba, &width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
    const auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(32, 32), 255);
    EXPECT_EQ(alpha(0, 0), 0);
}

}  // namespace
