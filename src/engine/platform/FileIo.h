#pragma once
// Whole-file reads and crash-safe whole-file writes. Every failure comes back as a message fit for a log
// line (what was attempted, the path, the system's reason); nothing here throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct [[nodiscard]] FileResult {
    bool ok = true;
    std::string error;     // empty when ok
    int errorNumber = 0;   // the system's errno behind a failure, 0 when there was none

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {}; }
    static FileResult Failure(std::string message, int errorNumber = 0) {
        return {false, std::move(message), errorNumber};
    }
};

// A read that tells a missing file from one that exists but cannot be read (permissions, I/O errors):
// the first is a normal state, the second must never be taken for "no file" and written over.
// TooLarge: the file holds more than the caller's maxBytes, and nothing of it was read (a file of the
// game's own that size is damaged; reading it whole would cost seconds and the memory it takes).
struct FileRead {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string text;   // the content when Ok
    std::string error;  // the reason otherwise
    int errorNumber = 0;
    uint64_t size = 0;  // the file's size when TooLarge
};
FileRead ReadFileStatus(const std::filesystem::path& file, uint64_t maxBytes = UINT64_MAX);

// The whole content, or nullopt (and the reason in *error) when the file is missing, is a folder or
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Replaces `file` with `text` so that at every instant the file holds either the old or the new content:
// a uniquely named temporary in the same folder is written, flushed to disk, renamed over the target and
// the folder synced. On failure the temporary is removed and the old file is untouched. The folder must
// exist (see CreateFolders).
FileResult WriteFileAtomic(const std::filesystem::path& file, std::string_view text);

// Atomic copy (same guarantee as WriteFileAtomic for `to`); for keeping a backup of a good file.
FileResult CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates the folder and any missing parents; an existing folder is success.
FileResult CreateFolders(const std::filesystem::path& folder);

// Removes a file (not a folder). A file that is already absent is success: the goal state holds.
FileResult RemoveFile(const std::filesystem::path& file);

// Removes the temporaries that interrupted WriteFileAtomic calls of other processes left beside `file`
// (".<name>.tmp-PID-N"); this process's own are kept. Call only while holding the data folder's lock.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);

// True for an existing regular file (symbolic links followed); false for folders and missing paths.
bool FileExists(const std::filesystem::path& file);

// Test hook: makes atomic writes behave as if interrupted, to prove the old file survives.
enum class AtomicWriteFault {
    None,
    StopMidWrite,      // half the text reaches the temporary, then the "process dies": temporary left behind
    StopBeforeRename,  // the temporary is complete and synced, then the "process dies" before the rename
    FailBeforeRename,  // an I/O error right before the rename: reported, temporary removed
};
// Stays in force until set back to None. An interrupted write returns a failure so the caller (a test)
// knows the write did not land, but like a crash it leaves its temporary file behind.
void SetAtomicWriteFaultForTesting(AtomicWriteFault fault);

class ScopedAtomicWriteFault {
public:
    explicit ScopedAtomicWriteFault(AtomicWriteFault fault) { SetAtomicWriteFaultForTesting(fault); }
    ~ScopedAtomicWriteFault() { SetAtomicWriteFaultForTesting(AtomicWriteFault::None); }
    ScopedAtomicWriteFault(const ScopedAtomicWriteFault&) = delete;
    ScopedAtomicWriteFault& operator=(const ScopedAtomicWriteFault&) = delete;
};

}  // namespace engine
