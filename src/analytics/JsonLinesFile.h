#pragma once
// Appending whole lines to a log file in the data folder, for the default analytics services.
#include <filesystem>
#include <string_view>

#include "engine/platform/FileIo.h"

class JsonLinesFile {
public:
    // DataFolder() / fileName.
    static std::filesystem::path InDataFolder(std::string_view fileName);
    // Appends `line` and a line break. A write that fails part-way (a full disk) is cut back off, so the
    // file only ever grows by whole lines; the first append to a file in this process also repairs it
    // (see Repair), so the next event is never glued onto a line an earlier crash tore. Creates the file.
    static engine::FileResult Append(const std::filesystem::path& file, std::string_view line);
    // Cuts a torn last line (one without its line break) off the end. A missing file is fine. Only the
    // last kRepairTailBytes are read: a larger file with no line break there is set aside as damaged
    // ("<name>.damaged-<date-time>", one warning), and the next append starts a new one.
    static engine::FileResult Repair(const std::filesystem::path& file);
    static constexpr long kRepairTailBytes = 64 * 1024;
    // Milliseconds since 1970 on the game's wall clock (which tests can set).
    static long long NowUnixMilliseconds();
};
