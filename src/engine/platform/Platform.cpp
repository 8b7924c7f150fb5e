/*
 * Decides which settings and random generator static code gets: the innermost installed
 * ScopedPlatform, otherwise a default built on first request. Scopes chain through their saved
 * previous pointer, so they must end in reverse order of creation.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/SaveHealth.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

namespace {

std::unique_ptr<Platform> defaultPlatform;
Platform* installedPlatform = nullptr;  // set by ScopedPlatform; wins over the default

}  // namespace

Platform::Platform(std::filesystem::path settingsFile, uint64_t seed)
    : settings(SettingsStore::LoadFrom(std::move(settingsFile))), rng(seed) {}

Platform& Platform::Current() {
    if (installedPlatform) return *installedPlatform;
    if (!defaultPlatform) defaultPlatform = std::make_unique<Platform>(DataFolder() / kSettingsFileName);
    return *defaultPlatform;
}

// An installed ScopedPlatform is untouched: Current() goes on returning it.
void Platform::Reset() { defaultPlatform.reset(); }

ScopedPlatform::ScopedPlatform()
    : platform(folder.Path() / Platform::kSettingsFileName, 1),
      previous(installedPlatform),
      previousClock(WallClock::TestTime()),
      previousLanguage(SystemLanguageOverride()) {
    // previous already holds the outer pointer by now, so overwriting it here loses nothing.
    installedPlatform = &platform;
    SaveHealth::ResetForTesting();  // a failing save of an earlier test is not this one's
}

ScopedPlatform::~ScopedPlatform() {
    installedPlatform = previous;
    WallClock::SetForTesting(previousClock);
    SetSystemLanguageOverride(previousLanguage);
    SaveHealth::ResetForTesting();
}

}  // namespace engine
