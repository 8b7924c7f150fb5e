/*
 * Reads and replaces whole files through POSIX descriptors, turning errno into results that carry
 * a message. A write fills a temporary beside the target, flushes it and then renames it into
 * place; the order matters, since a rename before the flush could leave an empty or partial file
 * after a power loss. Copying is a full read followed by such a write. The cleanup of leftovers
 * relies on how temporaries are named, so the two must change together. The test fault and the
 * name counter are shared by the whole process and atomic.
 */
#include "engine/platform/FileIo.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::atomic<AtomicWriteFault> writeFault{AtomicWriteFault::None};
// Shared by all threads, so two writers of one file in this process still get different
// temporaries.
std::atomic<unsigned> temporaryCounter{0};

std::string Reason(int errorNumber) { return std::generic_category().message(errorNumber); }

std::string Describe(std::string_view what, const std::filesystem::path& path, int errorNumber) {
    return std::string(what) + " " + path.string() + ": " + Reason(errorNumber);
}

FileResult Failed(std::string_view what, const std::filesystem::path& path, int errorNumber) {
    return FileResult::Failure(Describe(what, path, errorNumber), errorNumber);
}

// Retries calls cut short by a signal.
template <class F>
auto RetryOnInterrupt(F call) {
    // Takes its type from the call, so it serves both int and ssize_t results; errno is left as
    // the last call set it.
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

bool WriteAll(int fd, std::string_view text, int* errorNumber) {
    size_t written = 0;
    while (written < text.size()) {
        // write may take less than asked: of 10 bytes the first call may accept 4, and the next
        // starts at offset 4 with 6 left. Empty text skips the loop and succeeds.
        ssize_t n = RetryOnInterrupt([&] { return ::write(fd, text.data() + written, text.size() - written); });
        if (n < 0) {
            *errorNumber = errno;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare name like save.dat has an empty parent, which can be neither opened nor listed, so it
    // becomes the current folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A hidden sibling with a name no other writer uses: process id plus a per-process counter, and
// O_EXCL so an existing file (a crash's leftover, another process) is never reused.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path* temporary, int* errorNumber) {
    const std::string stem = "." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = FolderOf(file) / (stem + std::to_string(temporaryCounter.fetch_add(1)));
        int fd = RetryOnInterrupt(
            [&] { return ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd >= 0) return fd;
        // Only a taken name is worth another number; a missing folder or denied access would fail
        // the same way again.
        if (errno != EEXIST) break;
    }
    *errorNumber = errno;
    return -1;
}

// The rename is only durable once the folder entry is on disk. Some file systems cannot sync a folder;
// by then the new content is in place, so that is not reported as a failed write.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = RetryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A replaced file keeps its permission bits, so a file someone made private stays private; but the
// owner can always read and write it, so a broken mode (000) is never carried over to the new file.
void KeepPermissions(const std::filesystem::path& file, int fd) {
    // The new file starts as 0666 less the umask. An old mode of 0400 becomes 0600 and 0640 stays
    // 0640; with no old regular file the starting mode remains.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd, (info.st_mode & 07777) | S_IRUSR | S_IWUSR);
}

// Callers build the failure first, as an argument, so the close and unlink here cannot disturb the
// errno in it. Pass -1 once the descriptor is closed.
FileResult Abandon(int fd, const std::filesystem::path& temporary, FileResult failure) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return failure;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
    FileRead read = ReadFileStatus(file);
    if (read.status != FileRead::Status::Ok) {
        if (error) *error = read.error;
        return std::nullopt;
    }
    if (error) error->clear();
    return std::move(read.text);
}

FileRead ReadFileStatus(const std::filesystem::path& file, uint64_t maxBytes) {
    FileRead read;
    auto fail = [&](std::string_view what, int errorNumber) {
        // ENOTDIR counts as missing too: a/b cannot exist when a is a plain file.
        read.status = errorNumber == ENOENT || errorNumber == ENOTDIR ? FileRead::Status::Missing
                                                                      : FileRead::Status::Unreadable;
        read.error = Describe(what, file, errorNumber);
        read.errorNumber = errorNumber;
        return read;
    };
    int fd = RetryOnInterrupt([&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return fail("cannot open", errno);
    struct stat info {};
    int statusError = ::fstat(fd, &info) != 0 ? errno : 0;
    // A folder can be opened read-only, so the type has to be checked here rather than left to
    // open.
    if (statusError == 0 && !S_ISREG(info.st_mode)) statusError = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (statusError != 0) {
        ::close(fd);
        return fail("cannot read", statusError);
    }
    auto tooLarge = [&](uint64_t size) {
        ::close(fd);
        read.text.clear();
        read.status = FileRead::Status::TooLarge;
        read.size = size;
        read.error = file.string() + " is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " it may hold";
        return read;
    };
    // Checked before the reserve, so an oversized file costs no memory. A size equal to maxBytes
    // passes: with a limit of 100, 100 bytes are read and 101 are refused.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return tooLarge(static_cast<uint64_t>(info.st_size));
    std::string& text = read.text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    // Reads to the end rather than to st_size, since the size can change after fstat.
    for (;;) {
        ssize_t n = RetryOnInterrupt([&] { return ::read(fd, buffer, sizeof buffer); });
        if (n < 0) {
            int errorNumber = errno;
            ::close(fd);
            return fail("cannot read", errorNumber);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > maxBytes) return tooLarge(text.size());  // it grew while being read
    }
    ::close(fd);
    read.status = FileRead::Status::Ok;
    return read;
}

FileResult WriteFileAtomic(const std::filesystem::path& file, std::string_view text) {
    if (file.filename().empty()) return FileResult::Failure("cannot write " + file.string() + ": no file name");
    // Read once, so a change of the fault during the write does not affect this call.
    const AtomicWriteFault fault = writeFault.load();
    std::filesystem::path temporary;
    int errorNumber = 0;
    int fd = CreateTemporary(file, &temporary, &errorNumber);
    if (fd < 0) return Failed("cannot create a temporary file beside", file, errorNumber);

    // Returns without Abandon, which would delete the leftover this fault is meant to produce; of
    // 5 bytes, 2 are written.
    if (fault == AtomicWriteFault::StopMidWrite) {
        (void)WriteAll(fd, text.substr(0, text.size() / 2), &errorNumber);
        ::close(fd);
        return FileResult::Failure("write to " + file.string() + " interrupted mid-write (test fault)");
    }
    // Done before the first byte, so private text does not sit in a temporary with wider
    // permissions. The open descriptor stays writable whatever the new mode.
    KeepPermissions(file, fd);
    if (!WriteAll(fd, text, &errorNumber))
        return Abandon(fd, temporary, Failed("cannot write", temporary, errorNumber));
    if (RetryOnInterrupt([&] { return ::fsync(fd); }) != 0)
        return Abandon(fd, temporary, Failed("cannot flush", temporary, errno));
    // close() can report a deferred write error (network file systems), so it is checked too.
    if (::close(fd) != 0 && errno != EINTR) return Abandon(-1, temporary, Failed("cannot close", temporary, errno));

    if (fault == AtomicWriteFault::StopBeforeRename)
        return FileResult::Failure("write to " + file.string() + " interrupted before rename (test fault)");
    if (fault == AtomicWriteFault::FailBeforeRename)
        return Abandon(-1, temporary, FileResult::Failure(Describe("cannot replace", file, EIO) + " (test fault)", EIO));

    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return Abandon(-1, temporary, Failed("cannot replace", file, errno));
    SyncFolder(FolderOf(file));
    return FileResult::Success();
}

// An existing target keeps its own permission bits, not those of the source. The whole source is
// held in memory, and a failed read leaves the target alone.
FileResult CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    FileRead read = ReadFileStatus(from);
    if (read.status != FileRead::Status::Ok) return FileResult::Failure(read.error, read.errorNumber);
    return WriteFileAtomic(to, read.text);
}

FileResult CreateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return FileResult::Success();
    std::filesystem::create_directories(folder, ec);
    if (ec) return FileResult::Failure("cannot create folder " + folder.string() + ": " + ec.message(), ec.value());
    // create_directories can succeed without making anything when the path names an existing non-folder.
    if (!std::filesystem::is_directory(folder, ec)) return Failed("cannot create folder", folder, ENOTDIR);
    return FileResult::Success();
}

FileResult RemoveFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return FileResult::Success();
    return Failed("cannot delete", file, errno);
}

int RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string stem = "." + file.filename().string() + ".tmp-";
    // The trailing dash matters: for process 12 the prefix ends in 12-, which does not match the
    // files of process 123.
    const std::string own = stem + std::to_string(::getpid()) + "-";
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be listed ends the loop at once and gives 0; a file that cannot be
    // deleted is just not counted.
    for (std::filesystem::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(stem) || name.starts_with(own)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool FileExists(const std::filesystem::path& file) {
    std::error_code ec;
    // An error while looking, such as no access to the folder, also gives false.
    return std::filesystem::is_regular_file(file, ec);
}

void SetAtomicWriteFaultForTesting(AtomicWriteFault fault) { writeFault.store(fault); }

}  // namespace engine
