#include "engine/platform/DataFolder.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <stdlib.h>  // mkdtemp

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path> dataFolderOverride;

// An environment variable that names an absolute folder; the base-directory convention says a
// relative value is invalid and must be ignored, not resolved against whatever the working folder is.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path DefaultDataFolder() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / "boxer";
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "boxer";
    std::error_code ec;
    std::filesystem::path local = std::filesystem::absolute("boxer-data", ec);
    return ec ? std::filesystem::path("boxer-data") : local;
}

}  // namespace

std::filesystem::path DataFolder() {
    std::filesystem::path folder = dataFolderOverride ? *dataFolderOverride : DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Said once per folder: this is asked for on every save, and a folder that cannot be made stays so.
    static std::filesystem::path told;
    if (ec && told != folder) {
        told = folder;
        Log::Warning("Cannot create the data folder " + folder.string() + ": " + ec.message());
    }
    return folder;
}

void SetDataFolderOverride(std::optional<std::filesystem::path> folder) { dataFolderOverride = std::move(folder); }

std::optional<std::filesystem::path> DataFolderOverride() { return dataFolderOverride; }

ScopedDataFolder::ScopedDataFolder() : previous(dataFolderOverride) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "boxer-data-XXXXXX").string();
    // mkdtemp picks a name nobody else has and creates the folder in one step (mode 0700).
    const char* made = mkdtemp(pattern.data());
    assert(made && "ScopedDataFolder: cannot create a temporary folder");
    if (!made) Log::Error("ScopedDataFolder: cannot create " + pattern + ": " + std::generic_category().message(errno));
    path = pattern;
    dataFolderOverride = path;
}

ScopedDataFolder::~ScopedDataFolder() {
    dataFolderOverride = previous;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace engine
