#pragma once
// Whether the game's files are being saved, and the log lines about it. A save that fails is said once,
// then at most once a minute while it keeps failing, and once more when saving works again; the HUD
// shows a notice while Failing(). A log line per failed save would be thousands an hour on a full disk.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/FileIo.h"

namespace engine {

// What the player is told, by key of the caption table ("saves.reason.<key>").
enum class SaveProblem { None, DiskFull, ReadOnly, NoPermission, Unreadable, Other };
std::string_view SaveProblemKey(SaveProblem problem);  // "diskFull", "readOnly", ...
SaveProblem SaveProblemOf(int errorNumber);

class SaveFailureLog {
public:
    static constexpr std::chrono::seconds kRepeatEvery{60};

    // `subject` names what is saved ("progress"), in the lines.
    explicit SaveFailureLog(std::string subject);

    // `linePrefix` starts the line ("IOException: "). Wall-clock time (WallClock, which tests set)
    // decides when a repeated failure is said again.
    void Failed(const FileResult& result, std::string_view linePrefix = "IOException: ");
    void Succeeded();
    // Saving is off on purpose for the rest of the session (a file that cannot be read must not be
    // written over): said once by the caller; the notice stays up and nothing more is logged.
    void Block(SaveProblem why);

    // Safe from any thread: the writer thread reports, the HUD reads.
    bool Failing() const {
        std::lock_guard lock(mutex);
        return failing || blocked;
    }
    bool Blocked() const {
        std::lock_guard lock(mutex);
        return blocked;
    }
    SaveProblem Problem() const {
        std::lock_guard lock(mutex);
        return problem;
    }

private:
    mutable std::mutex mutex;
    std::string subject;
    bool failing = false;
    bool blocked = false;
    SaveProblem problem = SaveProblem::None;
    int64_t failuresSinceLine = 0;
    int64_t failuresInRun = 0;
    std::chrono::system_clock::time_point lastLine{};
};

// The process-wide logs: the progress file, the settings, and the analytics files. Each has its own
// state, so one that works is not taken as the other working again.
class SaveHealth {
public:
    static SaveFailureLog& Saves();
    static SaveFailureLog& Settings();
    // Either the progress or the settings are not being saved: the notice is up, for the first's reason.
    static const SaveFailureLog* Failing();
    static SaveFailureLog& Analytics();
    // The data folder cannot take files at all: said once at start, and the notice is up from the start.
    static void CheckFolderWritable(const std::filesystem::path& folder);
    static void ResetForTesting();
};

}  // namespace engine
