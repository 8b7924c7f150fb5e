/*
 * Finds font files on disk, reads them into memory and builds ImGui's glyph atlas from them, with
 * a second set of bold faces whose dark rim is baked into the texture. Texts are fed in first;
 * characters the atlas lacks are collected in a sorted list and set a dirty flag, and the next
 * build takes them in. A build clears the whole atlas, so font pointers handed out earlier die
 * with it and have to be fetched again. Load must have succeeded before a build, because the atlas
 * reads the font bytes straight from this object's buffers.
 */
#include "app/hud/FontSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <imgui.h>

#include "app/hud/GlyphOutline.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/FloatingText.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Preferred first. Each list names files that ship in common distribution packages.
constexpr std::string_view kRegularNames[] = {"DejaVuSans.ttf", "NotoSans-Regular.ttf", "LiberationSans-Regular.ttf",
                                              "FreeSans.ttf"};
constexpr std::string_view kBoldNames[] = {"DejaVuSans-Bold.ttf", "NotoSans-Bold.ttf", "LiberationSans-Bold.ttf",
                                           "FreeSansBold.ttf"};
constexpr std::string_view kChineseNames[] = {"wqy-microhei.ttc", "wqy-zenhei.ttc", "NotoSansCJK-Regular.ttc",
                                              "NotoSansSC-Regular.otf", "DroidSansFallbackFull.ttf",
                                              "wqy-microhei.ttf"};  // the page's cut-down copy

// Latin, Latin-1, Cyrillic, general punctuation and the currency signs: what DejaVu covers and the game
// needs from the first frame.
constexpr uint16_t kBase[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x045F, 0x2010, 0x2027,
                              0x2030, 0x203A, 0x20AC, 0x20AC, 0x2190, 0x2193, 0x2212, 0x2212};

// Index of every file under the folders by name, first folder wins.
template <size_t N>
fs::path FindFirst(const std::vector<fs::path>& folders, const std::string_view (&names)[N]) {
    // Names are the outer loop, so a preferred name in the last folder beats a lesser name in the
    // first one; folder order only decides between copies of the same name.
    for (std::string_view name : names) {
        for (const fs::path& folder : folders) {
            // The error_code overloads keep a missing or unreadable folder from throwing; the
            // search just moves on.
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) continue;
            // A direct hit spares the recursive walk, which otherwise visits the folder's whole
            // tree for each name that is not there.
            if (fs::is_regular_file(folder / name, ec)) return folder / name;
            for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
                 !ec && it != end; it.increment(ec)) {
                if (it->path().filename() == name && it->is_regular_file(ec)) return it->path();
            }
        }
    }
    return {};
}

// An empty file counts as unreadable, so a true result means there is at least one byte to hand to
// the atlas.
bool ReadAll(const fs::path& path, std::vector<char>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out->empty();
}

// The table is read as pairs of first and last character, both inclusive; a single character is a
// pair of equal values.
bool InBase(uint32_t cp) {
    for (size_t i = 0; i < std::size(kBase); i += 2)
        if (cp >= kBase[i] && cp <= kBase[i + 1]) return true;
    return false;
}

}  // namespace

// The order of the list is the search priority: the override folder, then the user's folders, then
// the system's. A variable that is set but empty is treated like an unset one.
std::vector<fs::path> DefaultFontFolders() {
    std::vector<fs::path> folders;
    if (const char* own = std::getenv("BOXER_FONT_DIR"); own && *own) folders.emplace_back(own);
    const char* home = std::getenv("HOME");
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        folders.push_back(fs::path(dataHome) / "fonts");
    else if (home && *home)
        folders.push_back(fs::path(home) / ".local/share/fonts");
    if (home && *home) folders.push_back(fs::path(home) / ".fonts");
    std::string dataDirs = "/usr/local/share:/usr/share";
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) dataDirs = dirs;
    // Splits at colons and skips empty parts: "/a::/b" gives "/a/fonts", an empty piece at 3 that
    // is dropped, then "/b/fonts". After the last piece start becomes size + 1, which ends the
    // loop.
    for (size_t start = 0; start <= dataDirs.size();) {
        size_t cut = dataDirs.find(':', start);
        if (cut == std::string::npos) cut = dataDirs.size();
        if (cut > start) folders.push_back(fs::path(dataDirs.substr(start, cut - start)) / "fonts");
        start = cut + 1;
    }
    return folders;
}

// Writes *out only on success and *error only on failure. A missing Chinese font is no failure;
// its path just stays empty.
bool FindFonts(const std::vector<fs::path>& folders, FontPaths* out, std::string* error) {
    FontPaths found;
    found.regular = FindFirst(folders, kRegularNames);
    found.bold = FindFirst(folders, kBoldNames);
    found.chinese = FindFirst(folders, kChineseNames);
    // Either weight can stand in for the other. After these two lines both paths are set or both
    // are empty, so testing one is enough.
    if (found.regular.empty()) found.regular = found.bold;
    if (found.bold.empty()) found.bold = found.regular;
    if (found.regular.empty()) {
        std::string where;
        for (const fs::path& f : folders) where += (where.empty() ? "" : ", ") + f.string();
        *error = "no font for Latin and Cyrillic text found (looked for DejaVuSans.ttf and others in " + where +
                 "); install the package fonts-dejavu-core, or point BOXER_FONT_DIR at a folder with DejaVuSans.ttf";
        return false;
    }
    *out = found;
    return true;
}

// Reads one code point at *index, which must be inside the text, and moves *index forward by at
// least one byte, so a loop over any input ends. Example: E2 82 AC has length 3; the lead byte
// leaves 2, then 2<<6|2 = 0x82, then 0x82<<6|0x2C = 0x20AC.
uint32_t DecodeCodePoint(std::string_view s, size_t* index) {
    size_t i = *index;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the text
    // uses up one byte only; the bytes after it are then judged on their own.
    if (length == 0 || i + length > s.size()) {
        *index = i + 1;
        return 0xFFFD;
    }
    // The mask drops the length marker of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    uint32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        // Stops at the offending byte without consuming it, so in C3 41 the C3 becomes U+FFFD and
        // the 'A' is still decoded next.
        if ((b & 0xC0) != 0x80) {
            *index = i + k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    *index = i + length;
    // The smallest value each length may encode, indexed by length. It rejects overlong forms: C0
    // 80 decodes to 0, below 0x80, and so gives U+FFFD. Surrogates and values past U+10FFFF are
    // rejected as well.
    static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

FontSet::FontSet() = default;
FontSet::~FontSet() = default;
// Defined here because the header only forward-declares ImFont, and delete needs the complete type
// to run its destructor.
void FontSet::FontDeleter::operator()(ImFont* font) const { delete font; }

bool FontSet::Load(const FontPaths& fontPaths, std::string* error) {
    paths = fontPaths;
    if (!ReadAll(paths.regular, &regularData) || !ReadAll(paths.bold, &boldData)) {
        *error = "cannot read the font file " + paths.regular.string();
        return false;
    }
    // The Chinese face is optional: a failed read warns and leaves its buffer empty, which Build
    // takes as "no Chinese face". The second warning needs an empty path, so the two never appear
    // together.
    if (!paths.chinese.empty() && !ReadAll(paths.chinese, &chineseData)) {
        engine::Log::Warning("Cannot read the font " + paths.chinese.string() + "; Chinese text shows as '?'");
        chineseData.clear();
    }
    if (chineseData.empty() && paths.chinese.empty())
        engine::Log::Warning("No Chinese font found (install fonts-wqy-microhei); Chinese text shows as '?'");
    known.reset();
    for (size_t i = 0; i < std::size(kBase); i += 2)
        for (uint32_t cp = kBase[i]; cp <= kBase[i + 1]; ++cp) known.set(cp);
    // BaseRanges always adds the replacement character too, so it must count as known or malformed
    // text would request it again.
    known.set(0xFFFD);
    dirty = true;
    return true;
}

// The known set filters repeats, so each character is inserted at most once and the list stays
// sorted and free of duplicates.
bool FontSet::AddGlyphText(std::string_view utf8) {
    bool added = false;
    ForEachCodePoint(utf8, [&](uint32_t cp) {
        if (cp > 0xFFFF || known.test(cp)) return;  // the atlas holds 16-bit characters only
        known.set(cp);
        // Control characters are remembered as known but never requested. This also keeps 0 out of
        // the list, where it would end the atlas ranges early.
        if (cp < 0x20 || InBase(cp)) return;
        extra.insert(std::lower_bound(extra.begin(), extra.end(), static_cast<uint16_t>(cp)),
                     static_cast<uint16_t>(cp));
        added = true;
    });
    // Or-ing keeps an earlier request pending when this text brings nothing new.
    dirty |= added;
    return added;
}

void FontSet::AddSceneText(const engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        // Texts on inactive objects are left out, so a later call has to pick them up once the
        // object is active.
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& c : object->Components()) {
            if (auto* t = dynamic_cast<const engine::Text*>(c.get()))
                AddGlyphText(t->text);
            else if (auto* t3 = dynamic_cast<const engine::Text3D*>(c.get()))
                AddGlyphText(t3->text);
            else if (auto* f = dynamic_cast<const engine::FloatingText*>(c.get()))
                AddGlyphText(f->text);
        }
    }
}

// ImGui's range format: inclusive first/last pairs closed by a 0. The requested characters are
// offered to the Latin faces as well, so one they do have comes from them and the Chinese face
// fills in the rest.
std::vector<uint16_t> FontSet::BaseRanges() const {
    std::vector<uint16_t> r(std::begin(kBase), std::end(kBase));
    r.push_back(0xFFFD);
    r.push_back(0xFFFD);
    for (uint16_t cp : extra) {
        r.push_back(cp);
        r.push_back(cp);
    }
    r.push_back(0);
    return r;
}

std::vector<uint16_t> FontSet::ExtraRanges() const {
    std::vector<uint16_t> r;
    for (uint16_t cp : extra) {
        r.push_back(cp);
        r.push_back(cp);
    }
    r.push_back(0);
    return r;
}

void FontSet::Build() {
    // The range vectors are passed to ImGui through a reinterpret_cast, which only works while
    // both character types are 16 bits wide.
    static_assert(sizeof(ImWchar) == sizeof(uint16_t), "the atlas ranges are 16-bit");
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    for (auto& font : outlined) font.reset();  // they point into the atlas's configuration
    atlas.Clear();
    // Kept in members because ImGui stores the pointers and reads the ranges only in
    // atlas.Build().
    baseRanges = BaseRanges();
    extraRanges = ExtraRanges();
    const auto add = [&](std::vector<char>& data, float pixels, bool merge, const std::vector<uint16_t>& ranges,
                         int oversample) {
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = false;  // the data lives in this object
        cfg.MergeMode = merge;
        cfg.OversampleH = oversample;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = false;
        return atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), pixels, &cfg,
                                          reinterpret_cast<const ImWchar*>(ranges.data()));
    };
    // The Chinese face supplies requested characters only, so without any there is nothing to
    // merge.
    const bool withChinese = !chineseData.empty() && !extra.empty();
    // The first font is ImGui's default: the menu face.
    regular = add(regularData, 20.0f, false, baseRanges, 2);
    // Merging goes into the font added last, so each Chinese face must directly follow the face it
    // completes. ImGui keeps glyphs already present, so the Latin face wins where both have a
    // character.
    if (withChinese) add(chineseData, 20.0f, true, extraRanges, 1);
    for (int i = 0; i < kSizeCount; ++i) {
        // Only the smallest bold face is oversampled horizontally; the larger ones would need
        // twice the texture width per glyph.
        bold[i] = add(boldData, boldSizes[i], false, baseRanges, i == 0 ? 2 : 1);
        if (withChinese) add(chineseData, boldSizes[i], true, extraRanges, 1);
    }
    atlas.Build();
    // Must follow atlas.Build(), since it copies finished glyphs out of the texture and reads
    // their coordinates.
    BakeOutlines();
    dirty = false;
    for (uint16_t cp : extra) {
        // All bold faces are built from the same files and ranges, so the first one answers for
        // the others. The reported set outlives rebuilds, which keeps the warning from repeating.
        if (bold[0]->FindGlyphNoFallback(cp) || reportedMissing.test(cp)) continue;
        reportedMissing.set(cp);
        char line[96];
        std::snprintf(line, sizeof line, "No installed font has the character U+%04X; it shows as '?'", cp);
        engine::Log::Warning(line);
    }
}

// Works in four steps: collect the glyphs, pack their enlarged boxes, grow the texture downwards
// and bake into the new part, then copy the bold faces and point the copies' glyphs at the baked
// boxes. An early return leaves the outlined faces null, as Build reset them.
void FontSet::BakeOutlines() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    if (!coverage || width <= 0 || height <= 0) return;
    struct Job {
        int font, glyph;
        int x, y, w, h;  // the glyph's texels in the atlas
        GlyphRim rim;
    };
    // jobs and rects run in parallel: entry k of one belongs to entry k of the other, through
    // packing and both later loops.
    std::vector<Job> jobs;
    std::vector<PackedRect> rects;
    for (int i = 0; i < kSizeCount; ++i) {
        const ImFont& face = *bold[i];
        // Full-size text's rim, in the face's own pixels: the same at every scale it is drawn at.
        const float rim = face.FontSize * kRimPerPixel;
        for (int g = 0; g < face.Glyphs.Size; ++g) {
            const ImFontGlyph& glyph = face.Glyphs[g];
            if (!glyph.Visible || glyph.X1 <= glyph.X0 || glyph.Y1 <= glyph.Y0) continue;
            if (i == kAsciiOnlyFace && glyph.Codepoint >= 0x80) continue;
            Job job{i, g, 0, 0, 0, 0, {}};
            // Texture coordinates are texel positions divided by the atlas size; rounding recovers
            // the whole number where plain truncation could land one texel short.
            job.x = static_cast<int>(std::lround(glyph.U0 * static_cast<float>(width)));
            job.y = static_cast<int>(std::lround(glyph.V0 * static_cast<float>(height)));
            job.w = static_cast<int>(std::lround(glyph.U1 * static_cast<float>(width))) - job.x;
            job.h = static_cast<int>(std::lround(glyph.V1 * static_cast<float>(height))) - job.y;
            if (job.w <= 0 || job.h <= 0) continue;
            // Texels per pixel differ by axis and face (oversampling).
            job.rim.offsetX = rim * static_cast<float>(job.w) / (glyph.X1 - glyph.X0);
            job.rim.offsetY = rim * static_cast<float>(job.h) / (glyph.Y1 - glyph.Y0);
            jobs.push_back(job);
            rects.push_back({job.w + 2 * RimMargin(job.rim.offsetX), job.h + 2 * RimMargin(job.rim.offsetY), 0, 0});
        }
    }
    const int used = PackShelves(rects, width, 1);
    if (used < 0) {
        engine::Log::Warning("Font atlas too narrow for outlined glyphs; outlines are drawn as copies");
        return;
    }
    // The outlined glyphs go below the atlas, one free row apart, in the same texture: the HUD's panels,
    // shapes and texts stay one draw.
    const int top = height + 1, newHeight = top + used;
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(newHeight);
    // ImGui's allocator is required, because the atlas takes over both buffers and frees them
    // itself.
    auto* alpha = static_cast<unsigned char*>(IM_ALLOC(texels));
    auto* rgba = static_cast<unsigned int*>(IM_ALLOC(texels * 4));
    std::memset(alpha, 0, texels);
    std::memcpy(alpha, coverage, static_cast<size_t>(width) * static_cast<size_t>(height));
    // Existing glyphs become white with their coverage as alpha. The atlas needs this colour
    // version, since one expanded from alpha alone would lose the dark rims.
    for (size_t t = 0; t < texels; ++t) rgba[t] = IM_COL32(255, 255, 255, alpha[t]);
    for (size_t k = 0; k < jobs.size(); ++k) {
        const Job& job = jobs[k];
        const PackedRect& r = rects[k];
        auto* out = reinterpret_cast<uint8_t*>(rgba + static_cast<size_t>(top + r.y) * width + r.x);
        BakeOutlinedGlyph(coverage + static_cast<size_t>(job.y) * width + job.x, job.w, job.h, width, job.rim, out,
                          width * 4);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                // Copies the baked alpha back, so the alpha-only texture shows the same shapes as
                // the colour one.
                const size_t t = static_cast<size_t>(top + r.y + y) * width + r.x + x;
                alpha[t] = static_cast<unsigned char>(rgba[t] >> IM_COL32_A_SHIFT);
            }
    }
    // The coverage pointer refers to this buffer, so it may be freed only after the last glyph is
    // baked.
    IM_FREE(atlas.TexPixelsAlpha8);
    IM_FREE(atlas.TexPixelsRGBA32);  // null until asked for: freeing null is fine
    atlas.TexPixelsAlpha8 = alpha;
    atlas.TexPixelsRGBA32 = rgba;
    // The texture grew downwards: every texture coordinate the atlas handed out shrinks in v.
    const float shrink = static_cast<float>(height) / static_cast<float>(newHeight);
    for (ImFont* font : atlas.Fonts)
        for (ImFontGlyph& glyph : font->Glyphs) {
            glyph.V0 *= shrink;
            glyph.V1 *= shrink;
        }
    atlas.TexUvWhitePixel.y *= shrink;
    // Each entry holds u0, v0, u1, v1, so only y and w change; the width, and with it u, stays the
    // same.
    for (ImVec4& line : atlas.TexUvLines) {
        line.y *= shrink;
        line.w *= shrink;
    }
    atlas.TexHeight = newHeight;
    atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(newHeight));

    for (int i = 0; i < kSizeCount; ++i) {
        // Copied after the shrink, so glyphs without a baked rim, such as non-ASCII ones in the
        // largest face, keep valid coordinates to their plain image.
        outlined[i].reset(new ImFont(*bold[i]));
        ImFont& face = *outlined[i];
        // The copied pointer would still aim into the bold face's glyph array, so it is turned
        // into an index and pointed at the copy's own array.
        const ptrdiff_t fallback = bold[i]->FallbackGlyph ? bold[i]->FallbackGlyph - bold[i]->Glyphs.Data : -1;
        face.FallbackGlyph = fallback >= 0 && fallback < face.Glyphs.Size ? &face.Glyphs[static_cast<int>(fallback)] : nullptr;
    }
    for (size_t k = 0; k < jobs.size(); ++k) {
        const Job& job = jobs[k];
        const PackedRect& r = rects[k];
        ImFontGlyph& glyph = outlined[job.font]->Glyphs[job.glyph];
        // The quad grows by the margin, in pixels of the face.
        const float mx = static_cast<float>((r.w - job.w) / 2) * (glyph.X1 - glyph.X0) / static_cast<float>(job.w);
        const float my = static_cast<float>((r.h - job.h) / 2) * (glyph.Y1 - glyph.Y0) / static_cast<float>(job.h);
        glyph.X0 -= mx;
        glyph.X1 += mx;
        glyph.Y0 -= my;
        glyph.Y1 += my;
        glyph.U0 = static_cast<float>(r.x) / static_cast<float>(width);
        glyph.U1 = static_cast<float>(r.x + r.w) / static_cast<float>(width);
        glyph.V0 = static_cast<float>(top + r.y) / static_cast<float>(newHeight);
        glyph.V1 = static_cast<float>(top + r.y + r.h) / static_cast<float>(newHeight);
    }
}

ImFont* FontSet::Outlined(float pixels, std::string_view text) const {
    if (pixels < kBakedRimFrom) return nullptr;
    const ImFont* face = Bold(pixels);
    // Finds the index of the face Bold chose, since the outlined faces sit at the same indices.
    for (int i = 0; i < kSizeCount; ++i) {
        if (bold[i] != face) continue;
        // Every byte of a non-ASCII character in UTF-8 has its high bit set, so a byte test is
        // enough without decoding.
        if (i == kAsciiOnlyFace &&
            std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return nullptr;
        return outlined[i].get();
    }
    return nullptr;
}

// Allows ten percent of enlargement before moving up: 24 pixels still uses the 22 face (limit
// 24.2), while 25 goes to 44. Anything above the last limit gets the largest face.
ImFont* FontSet::Bold(float pixels) const {
    for (int i = 0; i < kSizeCount; ++i)
        if (pixels <= boldSizes[i] * 1.1f) return bold[i];
    return bold[kSizeCount - 1];
}

}  // namespace app
