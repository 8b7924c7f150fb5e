/*
 * Picks the folder for display and control choices from the environment, falling back to the data
 * folder, and moves a file that still sits in the data folder over when it is first looked up.
 */
#include "engine/platform/ConfigFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

std::filesystem::path DefaultConfigFolder() {
    // As for the data folder, a relative value is invalid and ignored.
    for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || !std::filesystem::path(value).is_absolute()) continue;
        // HOME=/home/player gives /home/player/.config/boxer, while XDG_CONFIG_HOME=/cfg gives
        // /cfg/boxer.
        return name[0] == 'X' ? std::filesystem::path(value) / "boxer"
                              : std::filesystem::path(value) / ".config" / "boxer";
    }
    return DataFolder();
}

}  // namespace

std::filesystem::path ConfigFolder() {
    if (DataFolderOverride()) return DataFolder();
    std::filesystem::path folder = DefaultConfigFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::filesystem::path ConfigFile(const std::string& name, std::string* warning) {
    const std::filesystem::path file = ConfigFolder() / name;
    const std::filesystem::path old = DataFolder() / name;
    std::error_code ec;
    // Equal paths mean both folders are the same, so there is nothing to move; a file already in
    // the config folder wins over an old one.
    if (file == old || std::filesystem::exists(file, ec) || !std::filesystem::exists(old, ec)) return file;
    std::filesystem::rename(old, file, ec);
    if (ec) {
        // Another file system: a copy, then the old one goes.
        std::error_code copyError;
        std::filesystem::copy_file(old, file, copyError);
        if (copyError) {
            if (warning) *warning = "cannot move " + old.string() + " to " + file.string() + ": " + copyError.message();
            return old;
        }
        // A failed removal is ignored: the next call finds the copy in the config folder first.
        std::filesystem::remove(old, ec);
    }
    return file;
}

}  // namespace engine
