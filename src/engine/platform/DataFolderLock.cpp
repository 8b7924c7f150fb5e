/*
 * Takes an exclusive flock on a file in the folder and ties it to one descriptor: the object that
 * owns the descriptor holds the lock, a move hands it over, and closing it lets go.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}

// The source is left at -1, so its destructor closes nothing and the lock survives the move.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

// flock belongs to the open file, not to the process: a second Acquire on the same folder by a
// holder reports Busy, and its first lock stays.
DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path file = folder / kFileName;
    int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A folder that takes no new file may still hold the lock file of an earlier run: a read-only
    // descriptor can carry the lock just as well.
    if (opened < 0) opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        if (error) *error = "cannot open " + file.string() + ": " + std::generic_category().message(errno);
        return Outcome::Unavailable;
    }
    int result;
    do {
        result = ::flock(opened, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first because close may change errno.
        const int why = errno;
        ::close(opened);
        if (why == EWOULDBLOCK) return Outcome::Busy;
        if (error) *error = "cannot lock " + file.string() + ": " + std::generic_category().message(why);
        return Outcome::Unavailable;
    }
    if (fd >= 0) ::close(fd);
    fd = opened;
    return Outcome::Held;
}

}  // namespace engine
