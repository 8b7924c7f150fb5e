#pragma once
// The section readers of the content file that live outside ContentLoader.cpp, one file each
// (ContentLoader<Section>.cpp). ReadDocument calls them in order; each reads its member of the root and
// checks its own rules with the tools of ContentReader.h.
#include "content/ContentReader.h"

namespace content {

// "strings": { "<key>": { "en": "...", "ru": "..." }, ... } — both languages, non-empty.
void ReadStrings(ObjectReader& root, StringTable& out);

// "rivals": { "agents": [ {name, position, yawDegrees, initialState, displayAvatar, speed, stoppingDistance,
// shorts, gloves}, ... ], "perLevel": [one count per level] }.
void ReadRivals(ObjectReader& root, size_t levelCount, RivalsDef& out);

// "gloves", "trails", "skins", "sceneries" (lists) and "shopZones": the cosmetic shops (ContentShops.h).
void ReadShops(ObjectReader& root, ShopsContent& out);

}  // namespace content
