#pragma once
// The persistent key-value store for small flags: typed integer and text keys in one JSON file.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/FileIo.h"

namespace engine {

// Every Set/Delete writes the whole file at once (atomically, the previous good file kept as
// "<file>.bak"), so nothing is lost if the process dies; Save() is there to retry after a failure.
// A failed automatic save is logged as an error and the value stays in memory.
// Keys are typed: an integer key read as text gives the default, and the other way round.
class SettingsStore {
public:
    // An empty store that will save to `file`; reads nothing. Use LoadFrom to read an existing file.
    explicit SettingsStore(std::filesystem::path file);

    // Reads `file`. Missing: empty, silently (first run). Unreadable or not a settings object: the backup
    // is tried, else the store starts empty; either way one warning. Entries of a wrong type are skipped.
    static SettingsStore LoadFrom(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;  // of either type
    void DeleteKey(std::string_view key);
    void DeleteAll();  // also on disk: the file is rewritten empty and the backup removed

    FileResult Save();

    const std::filesystem::path& File() const { return file; }
    std::filesystem::path BackupFile() const;
    size_t KeyCount() const { return values.size(); }

private:
    using Value = std::variant<int, std::string>;

    void SaveAfterChange();
    bool ReadFile(const std::filesystem::path& path, std::string* problem);

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    // The file on disk is one this store read or wrote, so it may become the backup.
    bool fileKnownGood = false;
};

}  // namespace engine
