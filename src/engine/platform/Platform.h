#pragma once
// The platform services the game reaches through static code: settings and the random generator.
// One documented, swappable current instance; tests install a fresh one with ScopedPlatform.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WallClock.h"

namespace engine {

class Platform {
public:
    static constexpr const char* kSettingsFileName = "settings.json";

    // Settings loaded from `settingsFile` (missing or corrupt files tolerated), generator seeded with `seed`.
    explicit Platform(std::filesystem::path settingsFile, uint64_t seed = 1);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    SettingsStore& Settings() { return settings; }
    Random& Rng() { return rng; }

    // The installed platform (innermost ScopedPlatform), else the default one, made on first use with
    // its settings in DataFolder()/settings.json.
    static Platform& Current();
    // Drops the default platform so the next Current() rebuilds it, e.g. after --data-dir changed the
    // data folder. References to the old one must not be kept across this call.
    static void Reset();

private:
    friend class ScopedPlatform;
    SettingsStore settings;
    Random rng;
};

// Test helper: a fresh temporary data folder, empty settings stored there and Random seeded 1, installed
// as Platform::Current() for its lifetime. On destruction the previous platform, data folder, wall-clock
// test time and language override are back as they were.
class ScopedPlatform {
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    Platform& Get() { return platform; }
    const std::filesystem::path& DataPath() const { return folder.Path(); }

private:
    ScopedDataFolder folder;  // first member: outlives the platform whose files live in it
    Platform platform;
    Platform* previous;
    std::optional<std::chrono::system_clock::time_point> previousClock;
    std::optional<std::string> previousLanguage;
};

}  // namespace engine
