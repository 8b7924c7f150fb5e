#pragma once
// The HUD's fonts: a Latin/Cyrillic face (regular and bold) plus a Chinese face merged in for the
// characters the game actually shows. The glyph atlas holds Latin and Cyrillic from the start; every
// other character is added when a text first uses it (the atlas is rebuilt between frames, rarely).
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace engine {
class Scene;
}

namespace app {

struct FontPaths {
    std::filesystem::path regular;  // Latin + Cyrillic, required
    std::filesystem::path bold;     // falls back to regular
    std::filesystem::path chinese;  // optional: without it Chinese characters show as "?"
};

// The folders fonts are looked for in: $BOXER_FONT_DIR, the user's and the system's font folders.
std::vector<std::filesystem::path> DefaultFontFolders();
// Searches the folders (and their subfolders) for known font files. On failure `error` says what to install.
bool FindFonts(const std::vector<std::filesystem::path>& folders, FontPaths* out, std::string* error);

// Calls `visit` with each code point of UTF-8 text; malformed bytes come out as U+FFFD.
template <class F>
void ForEachCodePoint(std::string_view utf8, F&& visit);
uint32_t DecodeCodePoint(std::string_view utf8, size_t* index);

class FontSet {
public:
    static constexpr int kSizeCount = 3;
    // From this size up a text's rim is baked in its glyphs (below, the rim's least width of 0.8 pixels
    // would come out thinner than drawn).
    static constexpr float kBakedRimFrom = 17.0f;
    // The largest face bakes its rims for ASCII only (the big floating numbers): its whole range would take
    // most of the baking time and texture; its other texts keep the copies.
    static constexpr int kAsciiOnlyFace = kSizeCount - 1;

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Reads the font files into memory. Needs a live ImGui context for Build/Rebuild.
    bool Load(const FontPaths& paths, std::string* error);
    // Marks every character of `utf8` as needed; true when that added a character the atlas lacks.
    bool AddGlyphText(std::string_view utf8);
    // Adds every character shown by the scene's texts (UI texts, 3D labels, floating numbers).
    void AddSceneText(const engine::Scene& scene);
    bool NeedsRebuild() const { return dirty; }
    // Builds the atlas into ImGui's font atlas (call between frames; the caller re-uploads the texture).
    // Logs once for each character no installed font has.
    void Build();

    // The bold HUD face closest above `pixels` (so glyphs are scaled down, not up).
    ImFont* Bold(float pixels) const;
    // The face of Bold(pixels) with the dark rim baked in, for `text` outlined and drawn once; null below
    // kBakedRimFrom, for a text the face has no baked glyphs for, or when the atlas had no room (the rim is
    // then drawn as copies).
    ImFont* Outlined(float pixels, std::string_view text) const;
    ImFont* Regular() const { return regular; }
    size_t ExtraGlyphCount() const { return extra.size(); }

private:
    std::vector<uint16_t> BaseRanges() const;
    std::vector<uint16_t> ExtraRanges() const;
    // Adds rim-baked copies of the bold glyphs (ASCII only in the largest face) below the atlas, and faces
    // that draw them.
    void BakeOutlines();
    struct FontDeleter {
        void operator()(ImFont* font) const;
    };

    FontPaths paths;
    std::vector<char> regularData, boldData, chineseData;  // the atlas reads from these, never owns them
    std::bitset<65536> known;                              // in the base ranges or already requested
    std::vector<uint16_t> extra;                           // requested characters outside the base ranges, sorted
    std::vector<uint16_t> baseRanges, extraRanges;         // kept alive while the atlas builds
    std::bitset<65536> reportedMissing;
    bool dirty = true;
    ImFont* regular = nullptr;
    ImFont* bold[kSizeCount] = {};
    std::unique_ptr<ImFont, FontDeleter> outlined[kSizeCount];
    float boldSizes[kSizeCount] = {22.0f, 44.0f, 88.0f};  // pixels
};

template <class F>
void ForEachCodePoint(std::string_view utf8, F&& visit) {
    size_t i = 0;
    while (i < utf8.size()) visit(DecodeCodePoint(utf8, &i));
}

}  // namespace app
