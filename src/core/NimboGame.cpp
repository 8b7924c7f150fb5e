#include "core/NimboGame.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <system_error>

#include "core/GameLanguage.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/DamagedFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"

using engine::FileResult;
using engine::Log;

// Defined here, not inline in the header, so the files that include NimboGame.h do not each emit their
// construction and destruction.
SavesNB NimboGame::savesData;
JsonEnvironmentData NimboGame::EnvironmentData;
engine::Event<int> NimboGame::RewardVideoEvent;
engine::Ref<NimboGame> NimboGame::instance;
std::filesystem::path NimboGame::knownGoodFile;

namespace {

constexpr const char* kFirstGameKey = "FirstGame";

// The current file becomes the backup without copying it: a hard link to it is renamed over the old
// backup. The save that follows renames a new file over the progress file, which leaves the linked
// data to the backup alone. Where hard links are not supported the file is copied instead.
FileResult KeepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    const std::filesystem::path link = backup.parent_path() / ("." + backup.filename().string() + ".link");
    std::error_code ec;
    // Already one file (the last save found no room for its new copy): renaming a link onto its own
    // twin does nothing and would leave the link behind.
    if (std::filesystem::equivalent(file, backup, ec)) return FileResult::Success();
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

}  // namespace

// One copy of the record on disk, as found at start.
struct ProgressCopy {
    enum class State { Missing, Unreadable, Damaged, Degraded, Clean };
    std::filesystem::path path;
    State state = State::Missing;
    SavesNBLoad load;
    std::string why;  // what is wrong with it

    bool Exists() const { return state != State::Missing; }
};

namespace {

using Copy = ProgressCopy;

// A record with every pet, glove, trail and skin is some tens of KB; a file far past that was not
// written by the game, and reading it whole would hold up the start for seconds.
constexpr uint64_t kMaxProgressBytes = 8u << 20;

ProgressCopy Inspect(const std::filesystem::path& path) {
    ProgressCopy copy;
    copy.path = path;
    engine::FileRead read = engine::ReadFileStatus(path, kMaxProgressBytes);
    if (read.status == engine::FileRead::Status::Missing) return copy;
    if (read.status == engine::FileRead::Status::TooLarge) {  // damaged: set aside unread
        copy.state = Copy::State::Damaged;
        copy.why = "too large: " + std::to_string(read.size) + " bytes, at most " + std::to_string(kMaxProgressBytes);
        return copy;
    }
    if (read.status == engine::FileRead::Status::Unreadable) {
        copy.state = Copy::State::Unreadable;
        copy.why = read.error;
        return copy;
    }
    copy.load = SavesNB::FromFileText(read.text);
    if (copy.load.parsed)
        for (std::string& problem : copy.load.record.NestedTextProblems()) copy.load.problems.push_back(std::move(problem));
    if (!copy.load.parsed) {
        copy.state = Copy::State::Damaged;
        copy.why = copy.load.problems.front();
    } else if (!copy.load.Clean()) {
        copy.state = Copy::State::Degraded;
        copy.why = copy.load.problems.empty() ? std::to_string(copy.load.membersMissing) + " members missing"
                                              : copy.load.problems.front();
    } else {
        copy.state = Copy::State::Clean;
    }
    return copy;
}

// The better of the two copies: a clean one, the file first (it is the newer); else one that parsed.
Copy* Better(Copy& file, Copy& backup) {
    for (Copy::State wanted : {Copy::State::Clean, Copy::State::Degraded})
        for (Copy* copy : {&file, &backup})
            if (copy->state == wanted) return copy;
    return nullptr;
}

void LogMemberProblems(const SavesNBLoad& load) {
    for (const std::string& line : load.problems) Log::Warning(line);
}

// "FirstGame" as the integer it means, also when stored as the text "1" (1.0 reads as 1 already).
int FirstGameValue(const engine::SettingsStore& settings) {
    if (int value = settings.GetInt(kFirstGameKey, 0); value != 0) return value;
    const std::string text = settings.GetString(kFirstGameKey);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

NimboGame::NimboGame() { executionOrder = -100; }

void NimboGame::Update() {
    // Hands the latest save to the writer when due (at most one write per interval of play).
    if (instance.Get() == this) engine::SaveWriter::Instance().Pump(scene().time.realtimeSinceStartup);
}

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
    engine::SaveWriter::Instance().Flush();  // the files as this process last saved them
    engine::SettingsStore& settings = engine::Platform::Current().Settings();
    const std::filesystem::path path = ProgressFilePath();
    engine::RemoveStaleTemporaries(path);
    engine::RemoveStaleTemporaries(BackupOf(path));
    (void)engine::RemoveFile(path.parent_path() / ("." + BackupOf(path).filename().string() + ".link"));
    Copy file = Inspect(path);
    Copy backup = Inspect(BackupOf(path));

    // A first run is one with no progress at all: settings that were lost or damaged never cost the
    // player a progress file.
    if (FirstGameValue(settings) == 0) {
        if (!file.Exists() && !backup.Exists()) {
            ResetSaveProgress();
            Log::Debug("FirstGame");
        } else {
            Log::Warning("Settings have no \"" + std::string(kFirstGameKey) + "\" but " + path.string() +
                         (file.Exists() ? "" : ".bak") + " exists: not a first run, the progress is kept");
        }
        settings.SetInt(kFirstGameKey, 1);
    }

    Log::Debug("LoadProgress");
    try {
        LoadCopies(file, backup);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception: ") + e.what());
    }

    EnvironmentData.language = GameLanguage();
}

void NimboGame::LoadCopies(Copy& file, Copy& backup) {
    savingBlocked = false;
    // A file that cannot be read is not damaged: it may be perfectly good. Nothing is written over it.
    if (file.state == Copy::State::Unreadable || backup.state == Copy::State::Unreadable) {
        const Copy& unreadable = file.state == Copy::State::Unreadable ? file : backup;
        savingBlocked = true;
        engine::SaveHealth::Saves().Block(engine::SaveProblem::Unreadable);
        Copy* best = Better(file, backup);
        savesData = best ? best->load.record : SavesNB{};
        knownGoodFile.clear();
        Log::Error("LoadProgress: " + unreadable.why + "; the files are left as they are and progress is not saved" +
                   " this session (fix the file's permissions and start again)");
        return;
    }

    Copy* chosen = Better(file, backup);
    const bool anyExisted = file.Exists() || backup.Exists();
    // A copy that is not used is never written over by a worse record: damaged ones are moved aside.
    for (Copy* copy : {&file, &backup}) {
        if (copy == chosen || !copy->Exists() || copy->state == Copy::State::Clean) continue;
        std::string error;
        if (std::optional<std::filesystem::path> aside = engine::SetAsideDamaged(copy->path, &error)) {
            Log::Warning("LoadProgress: " + copy->path.string() + " is damaged (" + copy->why + "); kept as " +
                         aside->string());
        } else {
            // It stays where it is; saving would replace it, so saving waits for the player to look.
            Log::Error("LoadProgress: " + copy->path.string() + " is damaged (" + copy->why + ") and " + error);
        }
        copy->state = Copy::State::Missing;
    }

    if (chosen) {
        LogMemberProblems(chosen->load);
        savesData = std::move(chosen->load.record);
        knownGoodFile = chosen == &file ? file.path : std::filesystem::path();
        if (chosen == &backup)
            Log::Warning("LoadProgress: progress restored from the backup " + backup.path.string());
    } else {
        if (anyExisted) {
            savesData = SavesNB{};
            Log::Warning("LoadProgress: no usable copy of the progress; starting from a new record");
        }
        knownGoodFile.clear();
    }
    // No progress file: written from the record (a new one, or the restored backup's).
    if (!engine::FileExists(file.path)) SaveProgress();
}

void NimboGame::SaveProgress() {
    Log::Debug("SaveProgress");
    if (savingBlocked) return;  // said once at load
    // The record is taken now; the disk work happens on the writer thread (at once in unit tests).
    std::filesystem::path file = ProgressFilePath();
    engine::SaveWriter::Instance().Submit(kProgressKey, savesData.ToFileText(),
                                          [file](const std::string& text) { WriteProgress(file, text); });
}

void NimboGame::WriteProgress(const std::filesystem::path& file, const std::string& text) {
    engine::SaveFailureLog& health = engine::SaveHealth::Saves();
    try {
        if (FileResult made = engine::CreateFolders(file.parent_path()); !made) {
            health.Failed(made);
            return;
        }
        if (knownGoodFile == file && engine::FileExists(file)) {
            // Losing the backup is no reason to lose this save.
            // Said once until a backup is kept again: a folder that takes no backup takes no save either,
            // and that is reported (and throttled) below.
            static bool told = false;
            FileResult kept = KeepBackup(file, BackupOf(file));
            if (!kept && !told && !engine::SaveHealth::Failing())
                Log::Warning("SaveProgress: backup not kept: " + kept.error);
            told = !kept;
        }
        if (FileResult written = engine::WriteFileAtomic(file, text); !written) {
            health.Failed(written);
            return;
        }
        knownGoodFile = file;
        health.Succeeded();
    } catch (const std::filesystem::filesystem_error& e) {
        health.Failed(FileResult::Failure(e.what(), e.code().value()));
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception: ") + e.what());
    }
}

void NimboGame::ResetSaveProgress() {
    engine::SaveWriter::Instance().Flush();  // no earlier save may land after the files are gone
    try {
        const std::filesystem::path file = ProgressFilePath();
        savesData = SavesNB{};
        savesData.isFirstSession = false;
        knownGoodFile.clear();

        if (engine::FileExists(file)) {
            if (FileResult removed = engine::RemoveFile(file); removed) {
                Log::Debug("File deleted successfully.");
            } else {
                Log::Error("IOException: " + removed.error);
            }
        } else {
            Log::Debug("File does not exist.");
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
