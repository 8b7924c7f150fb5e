/*
 * Checks the image tests that tell whether a captured frame looks right, using small pictures made
 * in memory. CheckImage and CheckChanged return an empty string on success and otherwise a
 * message, so the failing cases look for a part of that text. Scene draws the same background each
 * time, and its text box is the only difference between two pictures of equal size.
 */
#include "app/desktop/PngCheck.h"

#include <gtest/gtest.h>

namespace {

using app::RgbImage;

// A gradient "scene" (many colours) with optional white text outlined in black inside `text`.
RgbImage Scene(int w, int h, bool withText) {
    // Three bytes per pixel, rows packed without padding. The cast comes before the
    // multiplication, so the size is computed in size_t.
    RgbImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgb[(static_cast<size_t>(y) * w + x) * 3];
            // Red runs from 90 to 153 and green from 150 to 213, which gives thousands of colours
            // in a 200x100 picture.
            p[0] = static_cast<uint8_t>(90 + x % 64);
            p[1] = static_cast<uint8_t>(150 + y % 64);
            p[2] = 220;
            // Letter strokes: a white core with a dark rim, in the top-left box.
            if (withText && x >= 10 && x < 110 && y >= 10 && y < 40 && (x / 6) % 2 == 0) {
                // Strokes are 6 pixels wide with gaps of 6. The first full one covers x 12 to 17:
                // 12 and 17 are rim, 13 to 16 are white.
                bool rim = x % 6 == 0 || x % 6 == 5 || y == 10 || y == 39;
                p[0] = p[1] = p[2] = rim ? 10 : 250;
            }
        }
    return img;
}

TEST(PngCheck, PassesAFrameWithHudText) {
    app::PngCheckRequest request{app::PixelSize{200, 100}, {app::PixelRect{5, 5, 120, 40}}};
    EXPECT_EQ(app::CheckImage(Scene(200, 100, true), request), "");
}

TEST(PngCheck, FailsEachWayAFrameCanBeWrong) {
    struct Case {
        const char* why;
        RgbImage image;
        app::PngCheckRequest request;
        const char* messagePart;
    };
    // The fourth case has text in its first region only, so it fails only if every region is
    // checked. In the last, x reaches 150 + 100 = 250 in a picture 200 wide.
    const Case cases[] = {
        {"wrong size", Scene(200, 100, true), {app::PixelSize{1280, 720}, {}}, "expected 1280x720"},
        {"one colour", RgbImage{50, 50, std::vector<uint8_t>(50 * 50 * 3, 40)}, {}, "only 1 colours"},
        {"no text where the HUD should be",
         Scene(200, 100, false),
         {std::nullopt, {app::PixelRect{5, 5, 120, 40}}},
         "shows no text"},
        {"text in one region of two",
         Scene(200, 100, true),
         {std::nullopt, {app::PixelRect{5, 5, 120, 40}, app::PixelRect{120, 50, 70, 40}}},
         "shows no text"},
        {"region outside", Scene(200, 100, true), {std::nullopt, {app::PixelRect{150, 50, 100, 100}}}, "outside"},
    };
    for (const Case& c : cases)
        EXPECT_NE(app::CheckImage(c.image, c.request).find(c.messagePart), std::string::npos) << c.why;
}

TEST(PngCheck, ARegionChangedOnlyWhereTheFramesDiffer) {
    const RgbImage still = Scene(200, 100, false);
    const RgbImage turned = Scene(200, 100, true);  // differs only in the text box
    // The rectangle is exactly the text box, x 10 to 109 and y 10 to 39.
    EXPECT_EQ(app::CheckChanged(still, turned, {10, 10, 100, 30}), "");
    EXPECT_NE(app::CheckChanged(still, turned, {120, 50, 60, 40}).find("did not change"), std::string::npos);
    EXPECT_NE(app::CheckChanged(still, Scene(100, 100, true), {0, 0, 10, 10}).find("differ in size"), std::string::npos);
}

TEST(PngCheck, MissingFileIsAnError) {
    RgbImage img;
    std::string error;
    EXPECT_FALSE(app::LoadImageRgb("/nonexistent/shot.png", &img, &error));
    EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos);
}

}  // namespace
