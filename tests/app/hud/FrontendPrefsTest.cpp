/*
 * Checks that front-end preferences survive a save and load, and that bad input degrades in two
 * distinct ways. A file that can't be read as a JSON object gives the defaults plus a warning,
 * while a readable object with odd values is accepted and repaired field by field. Whole structs
 * are compared, so a field that changes by accident fails too.
 */
#include "app/hud/FrontendPrefs.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"

namespace {

using app::FrameCap;
using app::FrontendPrefs;

TEST(FrontendPrefs, SaveThenLoadGivesTheSameValues) {
    engine::ScopedDataFolder folder;
    // The "sub" folder does not exist yet, so Save has to create it.
    const auto file = folder.Path() / "sub" / FrontendPrefs::kFileName;
    FrontendPrefs prefs;
    // The fractions used here are exact in binary, so the comparison after the trip through text
    // can be exact.
    prefs.volume = 0.25f;
    prefs.fullscreen = true;
    prefs.uiScale = 1.5f;
    prefs.frameCap = FrameCap::Fps30;
    prefs.touchControls = true;
    prefs.showFrameTime = true;
    prefs.language = "ru";
    prefs.cameraSensitivity = 2.5f;
    prefs.invertCamera = true;
    prefs.cameraShake = false;
    prefs.hitStop = false;
    ASSERT_TRUE(prefs.Save(file));
    std::string warning;
    EXPECT_EQ(FrontendPrefs::Load(file, &warning), prefs);
    EXPECT_EQ(warning, "");
}

TEST(FrontendPrefs, MissingFileGivesDefaultsSilently) {
    engine::ScopedDataFolder folder;
    std::string warning;
    EXPECT_EQ(FrontendPrefs::Load(folder.Path() / FrontendPrefs::kFileName, &warning), FrontendPrefs{});
    EXPECT_EQ(warning, "");
}

TEST(FrontendPrefs, DamagedFileGivesDefaultsWithAWarning) {
    engine::ScopedDataFolder folder;
    const auto file = folder.Path() / FrontendPrefs::kFileName;
    // The last two texts are valid JSON, but their root is not an object, which counts as damage.
    // The second breaks off after a volume, and that half-read value must not reach the result.
    for (const char* text : {"", "{\"volume\": 0.5", "[1, 2]", "\"text\""}) {
        ASSERT_TRUE(engine::WriteFileAtomic(file, text));
        std::string warning;
        EXPECT_EQ(FrontendPrefs::Load(file, &warning), FrontendPrefs{}) << text;
        EXPECT_NE(warning, "") << text;
    }
}

TEST(FrontendPrefs, OddValuesAreClampedOrIgnored) {
    struct Case {
        const char* json;
        FrontendPrefs expected;
    };
    // Each of these starts from the defaults and changes at most one field. Numbers out of range
    // move to the nearest limit: volume 7 becomes 1, uiScale 0.01 becomes 0.5, cameraSensitivity
    // -4 becomes 0.25.
    FrontendPrefs loud, tiny, cap60, slow, russian, defaults;
    loud.volume = 1.0f;
    slow.cameraSensitivity = 0.25f;
    russian.language = "ru";
    tiny.uiScale = 0.5f;
    cap60.frameCap = FrameCap::Fps60;
    const Case cases[] = {
        {R"({"volume": 7})", loud},
        {R"({"uiScale": 0.01})", tiny},
        {R"({"frameCap": "60"})", cap60},
        {R"({"frameCap": "144"})", defaults},                  // unknown cap: vsync
        {R"({"volume": "loud", "fullscreen": 1})", defaults},  // wrong types keep the default
        {R"({"futureOption": true})", defaults},
        {R"({"cameraSensitivity": -4})", slow},
        {R"({"language": "ru"})", russian},
        {R"({"language": "../../etc"})", defaults},  // not a language the game has: the system's
    };
    for (const Case& c : cases) {
        FrontendPrefs got;
        // Parsing must succeed even for odd values; false would mean the whole text was rejected.
        ASSERT_TRUE(FrontendPrefs::FromJson(c.json, &got)) << c.json;
        EXPECT_EQ(got, c.expected) << c.json;
    }
}

}  // namespace
