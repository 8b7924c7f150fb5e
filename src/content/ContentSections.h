#pragma once
// The section readers of the content file that live outside ContentLoader.cpp, one file each
// (ContentLoader<Section>.cpp). ReadDocument calls them in order; each reads its member of the root and
// checks its own rules with the tools of ContentReader.h.
#include "content/ContentReader.h"

namespace content {

// "strings": { "<key>": { "en": "...", "ru": "..." }, ... } — both languages, non-empty.
void ReadStrings(ObjectReader& root, StringTable& out);

// "boosts", "gifts", "wheel": the three boost buttons and what offers them, the gift row, the wheel's
// sectors. Pet rewards name a catalogue position below petCount.
void ReadRewards(ObjectReader& root, size_t petCount, RewardsDef& out);

}  // namespace content
