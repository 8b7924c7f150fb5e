#include "engine/platform/SettingsStore.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/DamagedFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {  // JSON has one number type: 1.0 is the integer 1
        const double d = value.get<double>();
        if (d == std::trunc(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file(std::move(file)) {}

std::filesystem::path SettingsStore::BackupFile() const {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

SettingsStore SettingsStore::LoadFrom(std::filesystem::path file) {
    SettingsStore store(std::move(file));
    RemoveStaleTemporaries(store.file);
    RemoveStaleTemporaries(store.BackupFile());
    const FileRead main = ReadFileStatus(store.file, kMaxFileBytes);
    std::string problem;
    if (main.status == FileRead::Status::Ok && store.ReadText(store.file, main.text, &problem)) {
        store.fileKnownGood = true;
        store.origin = Origin::File;
        return store;
    }
    // Read but not a settings object, or too large to read: damaged, and set aside.
    const bool mainDamaged = main.status == FileRead::Status::Ok || main.status == FileRead::Status::TooLarge;
    if (main.status == FileRead::Status::TooLarge) problem = main.error;
    std::string backupProblem;
    const FileRead backup = ReadFileStatus(store.BackupFile(), kMaxFileBytes);
    const bool backupUsable =
        backup.status == FileRead::Status::Ok && store.ReadText(store.BackupFile(), backup.text, &backupProblem);
    if (!backupUsable) store.values.clear();

    if (main.status == FileRead::Status::Unreadable || backup.status == FileRead::Status::Unreadable) {
        store.savingBlocked = true;
        store.origin = Origin::Unreadable;
        SaveHealth::Settings().Block(SaveProblem::Unreadable);
        const std::string& why = main.status == FileRead::Status::Unreadable ? main.error : backup.error;
        Log::Warning("Settings file " + why + "; left as it is, settings will not be saved this session");
        return store;
    }
    std::string outcome = backupUsable ? "restored from the backup" : "starting with empty settings";
    if (mainDamaged) {
        std::string error;
        if (std::optional<std::filesystem::path> aside = SetAsideDamaged(store.file, &error))
            outcome = "kept as " + aside->string() + "; " + outcome;
        else
            outcome = error + "; " + outcome;
        Log::Warning("Settings file " + problem + "; " + outcome);
    } else if (backupUsable) {
        Log::Warning("Settings file " + store.file.string() + " is missing; restored from the backup");
    }
    store.origin = backupUsable ? Origin::Backup : mainDamaged ? Origin::Damaged : Origin::New;
    return store;
}

// Fills `values` from one file, or leaves them empty and says why. Wrong-typed entries are dropped
// (and counted in the problem text) without failing the whole file.
bool SettingsStore::ReadText(const std::filesystem::path& path, const std::string& text, std::string* problem) {
    values.clear();
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        *problem = path.string() + " is not a settings object";
        return false;
    }
    size_t skipped = 0;
    for (const auto& [key, value] : root.items()) {
        if (std::optional<int> number = AsInt(value)) {
            values.emplace(key, *number);
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) Log::Warning("Settings file " + path.string() + ": skipped " + std::to_string(skipped) +
                                  " entries that are neither a 32-bit integer nor a text");
    return true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = values.find(key);
    if (it != values.end() && it->second == Value(value)) return;  // unchanged: no write
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    SaveAfterChange();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it != values.end()) {
        const std::string* text = std::get_if<std::string>(&it->second);
        if (text && *text == value) return;  // unchanged: no write
        it->second = std::string(value);
    } else {
        values.emplace(std::string(key), std::string(value));
    }
    SaveAfterChange();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    SaveAfterChange();
}

void SettingsStore::DeleteAll() {
    values.clear();
    SaveAfterChange();
    if (savingBlocked) return;
    SaveWriter::Instance().Flush();  // the old file must not be copied to the backup after this
    // The old keys must not come back through the backup after a full reset.
    FileResult removed = RemoveFile(BackupFile());
    if (!removed) Log::Warning("Settings backup not removed: " + removed.error);
}

namespace {

// Said once until a backup is written again; a save that fails too is reported by the caller.
std::atomic<bool> backupWarned{false};

FileResult WriteSettings(const std::filesystem::path& file, const std::filesystem::path& backup, bool knownGood,
                         const std::string& text) {
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        if (FileResult made = CreateFolders(folder); !made) return made;
    }
    if (knownGood && FileExists(file)) {
        FileResult backedUp = CopyFileReplacing(file, backup);
        if (!backedUp && !backupWarned && !SaveHealth::Failing())
            Log::Warning("Settings backup not written: " + backedUp.error);
        backupWarned = !backedUp;
    }
    return WriteFileAtomic(file, text);
}

}  // namespace

void SettingsStore::SaveAfterChange() {
    if (savingBlocked) return;  // said once at load
    // Serialised now, written by the save writer (at once when it is not running).
    SaveWriter::Instance().Submit(
        "settings:" + file.string(), Serialize(),
        [file = file, backup = BackupFile(), knownGood = fileKnownGood](const std::string& text) {
            FileResult result = WriteSettings(file, backup, knownGood, text);
            if (result)
                SaveHealth::Settings().Succeeded();
            else
                SaveHealth::Settings().Failed(result, "Settings not saved: ");
        });
    // The file on disk is now one this store wrote, or (if the write fails) the one it read.
    fileKnownGood = true;
}

std::string SettingsStore::Serialize() const {
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            root[key] = *number;
        } else {
            root[key] = std::get<std::string>(value);
        }
    }
    // Bytes that are not UTF-8 are replaced rather than thrown on; the game stores only plain texts.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

FileResult SettingsStore::Save() {
    if (savingBlocked)
        return FileResult::Failure("settings not saved: " + file.string() + " could not be read at start", EACCES);
    SaveWriter::Instance().Flush();  // an older queued snapshot must not land after this one
    FileResult written = WriteSettings(file, BackupFile(), fileKnownGood, Serialize());
    if (written) fileKnownGood = true;
    return written;
}

}  // namespace engine
