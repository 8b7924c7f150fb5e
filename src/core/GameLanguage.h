#pragma once
// The language the game shows: "ru" when the device's language is Russian, "en" otherwise (the game has
// texts in those two only). NimboGame stores it in EnvironmentData; scene builders read it here, before
// the progress record is loaded.
#include <string>
#include <string_view>

std::string GameLanguage();

// The language of the content's own captions (the string table): "ru", "zh" or "en"; every other
// language reads English. The game's fixed texts keep following GameLanguage().
std::string CaptionLanguage();
// Whether the string table has captions in `code` (an ISO code such as "zh" or a locale "zh_CN").
bool HasCaptions(std::string_view code);
