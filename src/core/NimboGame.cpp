#include "core/NimboGame.h"

#include <cctype>
#include <exception>
#include <optional>
#include <string>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "core/GameLanguage.h"

using engine::FileResult;
using engine::Log;

namespace {

constexpr const char* kFirstGameKey = "FirstGame";

// The current file becomes the backup without copying it: a hard link to it is renamed over the old
// backup. The save that follows renames a new file over the progress file, which leaves the linked
// data to the backup alone. Where hard links are not supported the file is copied instead.
FileResult KeepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    const std::filesystem::path link = backup.parent_path() / ("." + backup.filename().string() + ".link");
    std::error_code ec;
    std::filesystem::create_hard_link(file, link, ec);
    if (ec) {
        if (ec == std::errc::file_exists) {  // a leftover of an interrupted save
            std::filesystem::remove(link, ec);
            std::filesystem::create_hard_link(file, link, ec);
        }
        if (ec) return engine::CopyFileReplacing(file, backup);
    }
    std::filesystem::rename(link, backup, ec);
    if (!ec) return FileResult::Success();
    const std::string why = ec.message();
    std::filesystem::remove(link, ec);
    return FileResult::Failure("cannot replace " + backup.string() + ": " + why);
}

std::filesystem::path BackupOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

// Reads and parses one file; nullopt with the reason when it is missing, unreadable or not a record.
std::optional<SavesNBLoad> ReadRecord(const std::filesystem::path& file, std::string* why) {
    std::optional<std::string> text = engine::ReadWholeFile(file, why);
    if (!text) return std::nullopt;
    SavesNBLoad load = SavesNB::FromFileText(*text);
    if (!load.parsed) {
        *why = file.string() + ": " + load.problems.front();
        return std::nullopt;
    }
    return load;
}

void LogMemberProblems(const SavesNBLoad& load) {
    for (const std::string& line : load.problems) Log::Warning(line);
}

}  // namespace

NimboGame::NimboGame() { executionOrder = -100; }

std::filesystem::path NimboGame::ProgressFilePath() {
    return std::filesystem::path(engine::DataFolder().string() + PATH_SAVES_EDITOR);
}

std::filesystem::path NimboGame::ProgressBackupPath() { return BackupOf(ProgressFilePath()); }

void NimboGame::Awake() {
    // 1. The service object lives at the scene root under a fixed name.
    if (transform().Parent()) transform().SetParent(nullptr, true);
    gameObject().name = "NimboGame";

    // 2. Registration; with `singleton`, a second service object removes itself.
    NimboGame* live = instance.Get();
    const bool anotherIsLive = live && live != this && !live->IsDestroyPending();
    if (!singleton) {
        instance.Reset(this);
    } else if (anotherIsLive) {
        scene().Destroy(gameObject());
    } else {
        instance.Reset(this);
        gameObject().dontDestroyOnLoad = true;
    }

    // 3. Always: a duplicate still reloads the record from the file.
    LoadEditor();
}

void NimboGame::LoadEditor() {
    engine::SettingsStore& settings = engine::Platform::Current().Settings();
    if (settings.GetInt(kFirstGameKey, 0) == 0) {
        ResetSaveProgress();
        settings.SetInt(kFirstGameKey, 1);
        Log::Info("FirstGame");
    }

    Log::Info("LoadProgress");
    try {
        const std::filesystem::path file = ProgressFilePath();
        if (engine::FileExists(file)) {
            LoadFile(file);
        } else {
            SaveProgress();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception: ") + e.what());
    }

    EnvironmentData.language = GameLanguage();
}

// The file, else its backup, else a new record. An unusable file is left on disk untouched: the next
// successful save replaces it, and until then it must not become the backup.
void NimboGame::LoadFile(const std::filesystem::path& file) {
    std::string why;
    if (std::optional<SavesNBLoad> load = ReadRecord(file, &why)) {
        LogMemberProblems(*load);
        savesData = std::move(load->record);
        knownGoodFile = file;
        return;
    }
    Log::Error("LoadProgress: progress file unusable: " + why);
    knownGoodFile.clear();

    const std::filesystem::path backup = BackupOf(file);
    std::string backupWhy;
    if (std::optional<SavesNBLoad> load = ReadRecord(backup, &backupWhy)) {
        LogMemberProblems(*load);
        savesData = std::move(load->record);
        Log::Warning("LoadProgress: progress restored from the backup " + backup.string());
        return;
    }
    savesData = SavesNB{};
    Log::Warning("LoadProgress: no usable backup (" + backupWhy + "); starting from a new record");
}

void NimboGame::SaveProgress() {
    Log::Info("SaveProgress");
    try {
        const std::filesystem::path file = ProgressFilePath();
        if (FileResult made = engine::CreateFolders(file.parent_path()); !made) {
            Log::Error("IOException: " + made.error);
            return;
        }
        const std::string text = savesData.ToFileText();
        if (knownGoodFile == file && engine::FileExists(file)) {
            // Losing the backup is no reason to lose this save.
            if (FileResult kept = KeepBackup(file, BackupOf(file)); !kept)
                Log::Warning("SaveProgress: backup not kept: " + kept.error);
        }
        if (FileResult written = engine::WriteFileAtomic(file, text); !written) {
            Log::Error("IOException: " + written.error);
            return;
        }
        knownGoodFile = file;
    } catch (const std::filesystem::filesystem_error& e) {
        Log::Error(std::string("IOException: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception: ") + e.what());
    }
}

void NimboGame::ResetSaveProgress() {
    try {
        const std::filesystem::path file = ProgressFilePath();
        savesData = SavesNB{};
        savesData.isFirstSession = false;
        knownGoodFile.clear();

        if (engine::FileExists(file)) {
            if (FileResult removed = engine::RemoveFile(file); removed) {
                Log::Info("File deleted successfully.");
            } else {
                Log::Error("IOException: " + removed.error);
            }
        } else {
            Log::Warning("File does not exist.");
        }
        // The reset progress must not come back later through the backup.
        if (FileResult removed = engine::RemoveFile(BackupOf(file)); !removed)
            Log::Error("IOException: " + removed.error);
    } catch (const std::filesystem::filesystem_error& e) {
        Log::Error(std::string("IOException: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception: ") + e.what());
    }
}
