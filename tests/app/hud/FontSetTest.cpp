/*
 * Checks the UTF-8 decoder, the font file search and the extra-glyph bookkeeping behind the
 * interface's text. The search tests build small folder trees of dummy files in a scoped data
 * folder, so the fonts installed on the machine have no influence. The last test chains the parts
 * in their required order: find the paths, load them, then offer text.
 */
#include "app/hud/FontSet.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"

namespace {

std::vector<uint32_t> Decode(std::string_view text) {
    std::vector<uint32_t> out;
    app::ForEachCodePoint(text, [&](uint32_t cp) { out.push_back(cp); });
    return out;
}

TEST(FontSet, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        const char* why;
        std::string text;
        std::vector<uint32_t> expected;
    };
    // A cut-off sequence costs one U+FFFD per byte (E8 A3 gives two), while a complete but illegal
    // one costs a single U+FFFD: C0 AF would decode to 0x2F and ED A0 80 to 0xD800. The lone
    // byte's literal is split because "\x80a" would read the a as a hex digit.
    const Case cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"cyrillic", "Ак", {0x410, 0x43A}},
        {"chinese", "装备", {0x88C5, 0x5907}},
        {"outside the 16-bit plane", "\xF0\x9F\x8F\x86", {0x1F3C6}},
        {"lone continuation byte",
         "\x80"
         "a",
         {0xFFFD, 'a'}},
        {"truncated sequence at the end", "a\xE8\xA3", {'a', 0xFFFD, 0xFFFD}},
        {"overlong slash", "\xC0\xAF", {0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.why;
}

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is on disk before a
    // search runs.
    std::ofstream(file) << "font bytes";
}

TEST(FontSet, FindsFontsInSubfoldersAndPrefersTheFirstName) {
    engine::ScopedDataFolder root;
    Touch(root.Path() / "a/truetype/dejavu/DejaVuSans.ttf");
    Touch(root.Path() / "a/truetype/dejavu/DejaVuSans-Bold.ttf");
    Touch(root.Path() / "b/LiberationSans-Regular.ttf");
    Touch(root.Path() / "b/wqy/wqy-microhei.ttc");
    app::FontPaths paths;
    std::string error;
    // The order of names outranks the order of folders: b is searched before a and holds
    // Liberation, yet DejaVu from a wins. The missing folder must be skipped without an error.
    ASSERT_TRUE(app::FindFonts({root.Path() / "missing", root.Path() / "b", root.Path() / "a"}, &paths, &error))
        << error;
    EXPECT_EQ(paths.regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(paths.bold.filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(paths.chinese.filename(), "wqy-microhei.ttc");
}

TEST(FontSet, NoLatinFontIsAClearError) {
    engine::ScopedDataFolder root;
    Touch(root.Path() / "wqy-microhei.ttc");  // a Chinese face alone is not enough
    app::FontPaths paths;
    std::string error;
    EXPECT_FALSE(app::FindFonts({root.Path()}, &paths, &error));
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    EXPECT_NE(error.find(root.Path().string()), std::string::npos) << "says where it looked";
}

TEST(FontSet, OnlyNewCharactersOutsideTheBaseSetAskForARebuild) {
    engine::ScopedDataFolder root;
    Touch(root.Path() / "DejaVuSans.ttf");
    app::FontPaths paths;
    std::string error;
    ASSERT_TRUE(app::FindFonts({root.Path()}, &paths, &error));
    app::FontSet fonts;
    ASSERT_TRUE(fonts.Load(paths, &error)) << error;
    EXPECT_FALSE(fonts.AddGlyphText("Активировать 1.5K"));
    EXPECT_EQ(fonts.ExtraGlyphCount(), 0u);
    // Four new characters are counted; the space adds nothing.
    EXPECT_TRUE(fonts.AddGlyphText("装备 普通"));
    EXPECT_EQ(fonts.ExtraGlyphCount(), 4u);
    EXPECT_FALSE(fonts.AddGlyphText("普通")) << "already asked for";
}

}  // namespace
