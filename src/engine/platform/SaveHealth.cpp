/*
 * Turns the results of file saves into a few log lines and a state that can be polled. Failed()
 * and Succeeded() move a log between failing and working; after Block() both return without
 * effect. The three logs live in one heap object that a reset replaces whole, so references taken
 * before it dangle.
 */
#include "engine/platform/SaveHealth.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace engine {

std::string_view SaveProblemKey(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None: return "none";
        case SaveProblem::DiskFull: return "diskFull";
        case SaveProblem::ReadOnly: return "readOnly";
        case SaveProblem::NoPermission: return "noPermission";
        case SaveProblem::Unreadable: return "unreadable";
        case SaveProblem::Other: return "other";
    }
    return "other";
}

SaveProblem SaveProblemOf(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT: return SaveProblem::DiskFull;
        case EROFS: return SaveProblem::ReadOnly;
        case EACCES:
        case EPERM: return SaveProblem::NoPermission;
        default: return SaveProblem::Other;
    }
}

SaveFailureLog::SaveFailureLog(std::string subject) : subject(std::move(subject)) {}

void SaveFailureLog::Failed(const FileResult& result, std::string_view linePrefix) {
    const std::string prefix(linePrefix);
    std::lock_guard lock(mutex);
    if (blocked) return;
    const auto now = WallClock::Now();
    ++failuresInRun;
    // Updated on every failure, also those that print nothing, so Problem() gives the latest
    // reason.
    problem = SaveProblemOf(result.errorNumber);
    if (!failing) {
        failing = true;
        failuresSinceLine = 0;
        lastLine = now;
        Log::Error(prefix + result.error + " (not saving the " + subject + "; retrying on the next change)");
        return;
    }
    ++failuresSinceLine;
    // The current failure is already counted: with failures at 0, 20, 40 and 60 s, the first
    // prints at once and the one at 60 s reports 3 more.
    if (now - lastLine < kRepeatEvery) return;
    Log::Error(prefix + "still failing, " + std::to_string(failuresSinceLine) + " more " + subject +
               " saves not written: " + result.error);
    failuresSinceLine = 0;
    lastLine = now;
}

void SaveFailureLog::Succeeded() {
    std::lock_guard lock(mutex);
    // Without the failing test, every ordinary save would print the line below.
    if (!failing || blocked) return;
    Log::Warning("Saving " + subject + " works again (" + std::to_string(failuresInRun) + " failed saves before)");
    failing = false;
    failuresInRun = 0;
    problem = SaveProblem::None;
}

void SaveFailureLog::Block(SaveProblem why) {
    std::lock_guard lock(mutex);
    blocked = true;
    problem = why;
}

namespace {

struct Logs {
    SaveFailureLog saves{"progress"};
    SaveFailureLog settings{"settings"};
    SaveFailureLog analytics{"analytics"};
};

std::unique_ptr<Logs>& Current() {
    static std::unique_ptr<Logs> logs = std::make_unique<Logs>();
    return logs;
}

}  // namespace

SaveFailureLog& SaveHealth::Saves() { return Current()->saves; }
SaveFailureLog& SaveHealth::Analytics() { return Current()->analytics; }
SaveFailureLog& SaveHealth::Settings() { return Current()->settings; }

// Progress comes before settings when both fail. Analytics is left out, so its failures reach the
// log but not this result.
const SaveFailureLog* SaveHealth::Failing() {
    if (Saves().Failing()) return &Saves();
    if (Settings().Failing()) return &Settings();
    return nullptr;
}

void SaveHealth::CheckFolderWritable(const std::filesystem::path& folder) {
    // Creating a file in a folder needs search permission (X_OK) as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return;
    // Copied at once, because building the message below makes calls that may change errno.
    const int errorNumber = errno;
    Saves().Failed(FileResult::Failure("the data folder " + folder.string() + " cannot be written: " +
                                           std::generic_category().message(errorNumber),
                                       errorNumber));
}

void SaveHealth::ResetForTesting() { Current() = std::make_unique<Logs>(); }

}  // namespace engine
