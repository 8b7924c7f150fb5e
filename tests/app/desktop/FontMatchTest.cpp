/*
 * Asks the system for real font files and checks the paths that come back, so the results depend
 * on the fonts installed where it runs. One test compares the matches for different patterns, the
 * other steers the lookup through an environment variable.
 */
#include "app/desktop/FontMatch.h"

#include <gtest/gtest.h>

#include "engine/ScopedEnvironment.h"

namespace {

// The test machine has the build's font packages (scripts/install-deps): DejaVu and a Chinese face.
TEST(FontMatch, TheSystemNamesAFacePerScriptAndABoldOne) {
    const std::filesystem::path latin = app::MatchFont("sans-serif:lang=ru", "ru", false);
    const std::filesystem::path bold = app::MatchFont("sans-serif:lang=ru:weight=bold", "ru", true);
    const std::filesystem::path chinese = app::MatchFont("sans-serif:lang=zh-cn", "zh-cn", false);
    ASSERT_FALSE(latin.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(latin)) << latin;
    // An empty path means no match. It would also differ from latin, so without this check a
    // failed match would pass the next comparison.
    ASSERT_FALSE(bold.empty());
    EXPECT_NE(bold, latin);
    ASSERT_FALSE(chinese.empty());
    EXPECT_NE(chinese, latin) << "a Latin face does not cover Chinese";
}

TEST(FontMatch, AChosenFontFolderWinsAndMissingFacesFallBackToFileNames) {
    ScopedEnvironment env;
    env.Set("BOXER_FONT_DIR", "/usr/share/fonts/truetype/dejavu");
    app::FontPaths paths;
    std::string error;
    ASSERT_TRUE(app::FindSystemFonts(&paths, &error)) << error;
    EXPECT_EQ(paths.regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(paths.bold.filename(), "DejaVuSans-Bold.ttf");
}

}  // namespace
