#pragma once
// Appending whole lines to a log file in the data folder, for the default analytics services.
#include <filesystem>
#include <string_view>

#include "engine/FileIo.h"

class JsonLinesFile {
public:
    // DataFolder() / fileName.
    static std::filesystem::path InDataFolder(std::string_view fileName);
    // Appends `line` and a line break in one write, so a crash leaves at most a cut last line and a
    // reader can skip it. Creates the file when missing.
    static engine::FileResult Append(const std::filesystem::path& file, std::string_view line);
    // Milliseconds since 1970 on the game's wall clock (which tests can set).
    static long long NowUnixMilliseconds();
};
