#include "engine/platform/DamagedFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/platform/FileIo.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

std::string DateTimeNow() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& file, std::string* error) {
    const std::string prefix = file.filename().string() + ".damaged-";
    const std::filesystem::path base = file.parent_path() / (prefix + DateTimeNow());
    std::filesystem::path target = base;
    std::error_code ec;
    // Two in the same second (a damaged file and its damaged backup share no name, but repeated starts may).
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = base.string() + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) {
        if (error) *error = "cannot move " + file.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    // Oldest first by name: the date-time sorts as text, and a "-N" suffix after its plain twin.
    std::vector<std::filesystem::path> copies;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) copies.push_back(it->path());
    std::sort(copies.begin(), copies.end());
    while (copies.size() > static_cast<size_t>(kDamagedCopiesKept)) {
        std::filesystem::remove(copies.front(), ec);
        copies.erase(copies.begin());
    }
    return target;
}

}  // namespace engine
