#pragma once
// What the game learned about the device at start-up.
#include <string>

struct JsonEnvironmentData {
    // "ru" for a Russian system, "en" for every other; empty until the load sequence has run.
    std::string language;
};
