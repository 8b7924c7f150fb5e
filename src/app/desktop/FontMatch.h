#pragma once
// The HUD's faces from the system's font configuration, by the scripts the game writes in: a sans face
// for Latin and Cyrillic (regular and bold) and one for Chinese. Whatever it cannot name is looked for
// by file name in the usual folders (FindFonts), as before.
#include <string>

#include "app/hud/FontSet.h"

namespace app {

// $BOXER_FONT_DIR, when set, is searched by file name only (a chosen folder wins over the system's
// choice). false (and what to install in *error) when there is no face for Latin and Cyrillic at all.
bool FindSystemFonts(FontPaths* out, std::string* error);

// The system's choice for a fontconfig pattern such as "sans-serif:lang=zh-cn", kept only when the face
// covers `lang`, is a TrueType or CFF file the glyph baker reads and is the file's first face; with
// `bold`, only a bold face counts. Empty otherwise.
std::filesystem::path MatchFont(const std::string& pattern, const std::string& lang, bool bold);

}  // namespace app
