#pragma once
// One game per data folder: two copies saving into the same files would each overwrite the other's
// progress. The lock is an flock on "<folder>/.lock", held while this object lives; the kernel drops it
// when the process ends, however it ends, so a crash never leaves a folder locked.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome {
        Held,         // this process has the folder
        Busy,         // another process holds it
        Unavailable,  // no lock file can be made or opened (a read-only folder): nothing can be saved
                      // there either, so play goes on without the lock
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting. `error` gets the reason for Unavailable.
    Outcome Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
    bool Held() const { return fd >= 0; }

    static constexpr const char* kFileName = ".lock";

private:
    int fd = -1;
};

}  // namespace engine
