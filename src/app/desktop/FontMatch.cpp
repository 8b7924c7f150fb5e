/*
 * Picks font files for the HUD in two passes: fontconfig is asked first, unless BOXER_FONT_DIR is
 * set, then FindFonts fills the gaps by file name. MatchFont vets each fontconfig answer, and an
 * empty path marks a gap. A missing bold falls back to regular and a missing Chinese face is
 * tolerated, so failure means no regular face.
 */
#include "app/desktop/FontMatch.h"

#include <cstdlib>

#include <fontconfig/fontconfig.h>

#include "engine/platform/Log.h"

namespace app {

std::filesystem::path MatchFont(const std::string& pattern, const std::string& lang, bool bold) {
    std::filesystem::path found;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) return found;
    // Both substitutions must precede FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    if (!match) return found;
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    FcLangSet* langs = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    // FcFontMatch returns the nearest face even when it fits badly, so the answer is vetted. A
    // missing format or index passes; a missing file, language set or wanted weight does not.
    const bool usable =
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang.c_str())) != FcLangDifferentLang &&
        (FcPatternGetString(match, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
         std::string(reinterpret_cast<const char*>(format)) == "TrueType" ||
         std::string(reinterpret_cast<const char*>(format)) == "CFF") &&
        (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch || index == 0) &&
        (!bold || (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD));
    // The string belongs to match, so it is copied before match is destroyed.
    if (usable) found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    return found;
}

bool FindSystemFonts(FontPaths* out, std::string* error) {
    const char* own = std::getenv("BOXER_FONT_DIR");
    FontPaths matched;
    if (!(own && *own) && FcInit()) {
        matched.regular = MatchFont("sans-serif:lang=ru", "ru", false);
        matched.bold = MatchFont("sans-serif:lang=ru:weight=bold", "ru", true);
        matched.chinese = MatchFont("sans-serif:lang=zh-cn", "zh-cn", false);
    }
    // By file name for what the configuration did not give.
    FontPaths named;
    std::string namedError;
    const bool haveNamed = FindFonts(DefaultFontFolders(), &named, &namedError);
    if (matched.regular.empty()) matched.regular = named.regular;
    // Regular must be settled first, since bold may borrow it.
    if (matched.bold.empty()) matched.bold = haveNamed && !named.bold.empty() ? named.bold : matched.regular;
    if (matched.chinese.empty()) matched.chinese = named.chinese;
    if (matched.regular.empty()) {
        *error = namedError;
        return false;
    }
    engine::Log::Debug("Fonts: " + matched.regular.string() + ", " + matched.bold.string() + ", " +
                       (matched.chinese.empty() ? std::string("no Chinese face") : matched.chinese.string()));
    *out = matched;
    return true;
}

}  // namespace app
