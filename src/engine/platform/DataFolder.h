#pragma once
// The game's private data folder: where the progress file, the settings and the analytics logs live.
#include <filesystem>
#include <optional>

namespace engine {

// $XDG_DATA_HOME/boxer, else $HOME/.local/share/boxer, else ./boxer-data (made absolute), or the override.
// Created on demand; if that fails the path is still returned (and a warning logged), so the caller's
// own write reports the real error.
std::filesystem::path DataFolder();

// For --data-dir and tests. std::nullopt returns to the default location.
void SetDataFolderOverride(std::optional<std::filesystem::path> folder);
std::optional<std::filesystem::path> DataFolderOverride();

// Test helper: a fresh, unique, empty temporary folder used as the data folder while alive.
// On destruction the folder and everything in it is removed and the previous override restored.
class ScopedDataFolder {
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    std::optional<std::filesystem::path> previous;
};

}  // namespace engine
