#include "analytics/JsonLinesFile.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/DataFolder.h"
#include "engine/WallClock.h"

std::filesystem::path JsonLinesFile::InDataFolder(std::string_view fileName) {
    return engine::DataFolder() / std::filesystem::path(fileName);
}

engine::FileResult JsonLinesFile::Append(const std::filesystem::path& file, std::string_view line) {
    const auto fail = [&](std::string_view what) {
        return engine::FileResult::Failure(std::string(what) + " " + file.string() + ": " +
                                           std::generic_category().message(errno));
    };
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open");
    std::string whole(line);
    whole += '\n';
    size_t written = 0;
    while (written < whole.size()) {
        ssize_t n = ::write(fd, whole.data() + written, whole.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            engine::FileResult failure = fail("cannot write");
            ::close(fd);
            return failure;
        }
        written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) return fail("cannot close");
    return engine::FileResult::Success();
}

long long JsonLinesFile::NowUnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
}
