#pragma once
// The persistent key-value store for small flags: typed integer and text keys in one JSON file.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/FileIo.h"

namespace engine {

// Every Set/Delete saves the whole file (atomically, the previous good file kept as "<file>.bak")
// through engine::SaveWriter: at once when it is not running, else within its interval. Save() writes
// at once and says how it went, to retry after a failure. A failed automatic save goes to
// SaveHealth::Settings() and the value stays in memory.
// Keys are typed: an integer key read as text gives the default, and the other way round.
class SettingsStore {
public:
    // An empty store that will save to `file`; reads nothing. Use LoadFrom to read an existing file.
    explicit SettingsStore(std::filesystem::path file);

    // Reads `file`. Missing: empty, silently (first run). Not a settings object, or over kMaxFileBytes
    // (not read at all): the file is set aside as "<file>.damaged-<date-time>", the backup (under the
    // same cap) is tried, else the store starts empty; one warning.
    // A file that exists but cannot be read (permissions, I/O) is left alone: the backup's values are
    // used if it reads, and this store never saves, so it cannot write over it; one warning.
    // Entries of a wrong type are skipped; a number such as 1.0 reads as the integer it is.
    // Stale temporaries of earlier processes beside the file are removed first.
    static SettingsStore LoadFrom(std::filesystem::path file);
    // The game keeps a few dozen small keys; a file far past that was not written by it.
    static constexpr uint64_t kMaxFileBytes = 1u << 20;

    enum class Origin { New, File, Backup, Damaged, Unreadable };
    // Where the values came from: New (no file, no backup), File, Backup (the file was damaged or
    // missing), Damaged (nothing usable: empty), Unreadable (saving is off).
    Origin LoadedFrom() const { return origin; }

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
    std::string Serialize() const;
    bool ReadText(const std::filesystem::path& path, const std::string& text, std::string* problem);

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    // The file on disk is one this store read or wrote, so it may become the backup.
    bool fileKnownGood = false;
    Origin origin = Origin::New;
    bool savingBlocked = false;  // the file could not be read: never write over it
};

}  // namespace engine
