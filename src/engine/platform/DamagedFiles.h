#pragma once
// A file that was found damaged is never deleted or written over: it is renamed aside as
// "<name>.damaged-<UTC date-time>", so someone can still look at it, and only the newest few are kept.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

constexpr int kDamagedCopiesKept = 3;

// Renames `file` aside and drops the oldest set-aside copies of it beyond kDamagedCopiesKept. Returns the
// new path, or nullopt with the reason (the file then stays where it was).
std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& file, std::string* error);

}  // namespace engine
