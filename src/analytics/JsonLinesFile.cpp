#include "analytics/JsonLinesFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/DamagedFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

std::filesystem::path JsonLinesFile::InDataFolder(std::string_view fileName) {
    return engine::DataFolder() / std::filesystem::path(fileName);
}

namespace {

engine::FileResult Failure(std::string_view what, const std::filesystem::path& file, int errorNumber) {
    return engine::FileResult::Failure(
        std::string(what) + " " + file.string() + ": " + std::generic_category().message(errorNumber), errorNumber);
}

// Files repaired by this process; appends to them need no further check.
bool FirstUse(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> seen;
    std::lock_guard lock(mutex);
    // The second member is true only when the path was newly added. Paths are compared as spelled,
    // so two spellings of one file each count as a first use.
    return seen.insert(file).second;
}

}  // namespace

engine::FileResult JsonLinesFile::Repair(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? engine::FileResult::Success() : Failure("cannot open", file, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) {
        ::close(fd);
        return engine::FileResult::Success();
    }
    // Back from the end to the last line break, a block at a time, but no further than the tail: an
    // event is a few hundred bytes, and a file that size must not cost its whole read at start.
    char buffer[4096];
    const off_t tailStart = info.st_size > kRepairTailBytes ? info.st_size - kRepairTailBytes : 0;
    off_t end = info.st_size;
    off_t keep = -1;
    while (end > tailStart && keep < 0) {
        const off_t from = std::max(tailStart, end - static_cast<off_t>(sizeof buffer));
        const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(end - from), from);
        if (n <= 0) break;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                keep = from + i + 1;
                break;
            }
        end = from;
    }
    if (keep < 0 && tailStart > 0) {
        // No line in the whole tail: no event is that long, so the file is damaged. Kept aside unread;
        // the next event starts a new file.
        ::close(fd);
        std::string error;
        if (std::optional<std::filesystem::path> aside = engine::SetAsideDamaged(file, &error)) {
            engine::Log::Warning("Analytics file " + file.string() + " has no line break in its last " +
                                 std::to_string(kRepairTailBytes) + " bytes: damaged, kept as " + aside->string() +
                                 "; a new one is started");
            return engine::FileResult::Success();
        }
        return engine::FileResult::Failure("cannot repair " + file.string() + ": no line break in its last " +
                                           std::to_string(kRepairTailBytes) + " bytes, and " + error);
    }
    if (keep < 0) keep = 0;  // a small file that is one torn line
    if (keep != info.st_size && ::ftruncate(fd, keep) != 0) {
        engine::FileResult failure = Failure("cannot repair", file, errno);
        ::close(fd);
        return failure;
    }
    ::close(fd);
    return engine::FileResult::Success();
}

engine::FileResult JsonLinesFile::Append(const std::filesystem::path& file, std::string_view line) {
    if (FirstUse(file)) {
        if (engine::FileResult repaired = Repair(file); !repaired) return repaired;
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return Failure("cannot open", file, errno);
    struct stat info {};
    // -1 marks an unknown size; the rollback below is then skipped, as there is no length to
    // return to.
    const off_t start = ::fstat(fd, &info) == 0 ? info.st_size : -1;
    std::string whole(line);
    whole += '\n';
    size_t written = 0;
    while (written < whole.size()) {
        ssize_t n = ::write(fd, whole.data() + written, whole.size() - written);
        // Interrupted before any byte was written, so the same write is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            engine::FileResult failure = Failure("cannot write", file, errno);
            // Whatever part of the line landed comes off again (one writer per data folder: the lock).
            if (written > 0 && start >= 0) (void)!::ftruncate(fd, start);
            ::close(fd);
            return failure;
        }
        written += static_cast<size_t>(n);
    }
    // An interrupted close is not reported as a failure: the bytes were already handed over by
    // write.
    if (::close(fd) != 0 && errno != EINTR) return Failure("cannot close", file, errno);
    return engine::FileResult::Success();
}

long long JsonLinesFile::NowUnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
}
