#pragma once
// The language the game shows: "ru" when the device's language is Russian, "en" otherwise (the game has
// texts in those two only). NimboGame stores it in EnvironmentData; scene builders read it here, before
// the progress record is loaded.
#include <string>

std::string GameLanguage();
