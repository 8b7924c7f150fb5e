/*
 * Checks how the data folder is resolved and how the scoped helpers replace and restore
 * process-wide state. The folder override, current platform, test clock and language override are
 * shared by the whole process, so a test that changes them relies on a scoped object or puts the
 * old value back itself. Nested scopes are the recurring pattern: values are set in an outer
 * scope, changed in an inner one, and compared once the inner one has closed.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/ScopedEnvironment.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/WallClock.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHomeThenTheWorkingFolder) {
    ScopedDataFolder sandbox;  // every candidate lives inside it, so nothing leaks onto the machine
    const auto savedOverride = DataFolderOverride();
    // The sandbox installs itself as the override, which would win over the environment. It is
    // cleared here so the fallbacks run, and set again at the end so the sandbox closes over the
    // state it created.
    SetDataFolderOverride(std::nullopt);
    ScopedEnvironment env;
    const fs::path xdg = sandbox.Path() / "xdg";
    const fs::path home = sandbox.Path() / "home";

    env.Set("XDG_DATA_HOME", xdg.string());
    env.Set("HOME", home.string());
    EXPECT_EQ(DataFolder(), xdg / "boxer");
    EXPECT_TRUE(fs::is_directory(xdg / "boxer")) << "created on demand";

    env.Set("XDG_DATA_HOME", "relative/path");  // not absolute: ignored, as the convention requires
    EXPECT_EQ(DataFolder(), home / ".local" / "share" / "boxer");
    env.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DataFolder(), home / ".local" / "share" / "boxer");

    env.Set("HOME", std::nullopt);
    const fs::path workingBefore = fs::current_path();
    // With neither variable set the fallback depends on the working folder, so the test moves into
    // the sandbox first; otherwise boxer-data would appear wherever the tests were started. The
    // old folder is restored before the checks.
    fs::current_path(sandbox.Path());
    const fs::path local = DataFolder();
    fs::current_path(workingBefore);
    EXPECT_EQ(local, sandbox.Path() / "boxer-data");
    EXPECT_TRUE(local.is_absolute());

    SetDataFolderOverride(savedOverride);
}

TEST(DataFolder, ScopedFoldersAreFreshUniqueNestAndCleanUp) {
    const auto before = DataFolderOverride();
    fs::path outerPath, innerPath;
    {
        ScopedDataFolder outer;
        outerPath = outer.Path();
        EXPECT_EQ(DataFolder(), outerPath);
        EXPECT_TRUE(fs::is_empty(outerPath));
        // This file makes the outer folder non-empty: it must survive the inner scope's cleanup,
        // and the outer cleanup must remove a folder that still has content.
        ASSERT_TRUE(WriteFileAtomic(outerPath / "keep.json", "{}"));
        {
            ScopedDataFolder inner;
            innerPath = inner.Path();
            EXPECT_NE(innerPath, outerPath);
            EXPECT_EQ(DataFolder(), innerPath);
        }
        EXPECT_FALSE(fs::exists(innerPath));
        EXPECT_EQ(DataFolder(), outerPath);
        EXPECT_TRUE(FileExists(outerPath / "keep.json"));
    }
    EXPECT_FALSE(fs::exists(outerPath));
    EXPECT_EQ(DataFolderOverride(), before);
}

TEST(Platform, ScopedPlatformIsFreshInstalledAndRestored) {
    ScopedPlatform outer;
    outer.Get().Settings().SetInt("FirstGame", 1);
    WallClock::SetForTesting(std::chrono::system_clock::from_time_t(0));
    SetSystemLanguageOverride("ru");
    {
        ScopedPlatform inner;
        EXPECT_EQ(&Platform::Current(), &inner.Get());
        EXPECT_EQ(Platform::Current().Settings().KeyCount(), 0u);
        EXPECT_EQ(Platform::Current().Settings().File(), inner.DataPath() / "settings.json");
        // A fresh platform's generator gives the same first number as one seeded with 1, so draws
        // under ScopedPlatform are repeatable.
        Random seededOne(1);
        EXPECT_EQ(Platform::Current().Rng().NextU64(), seededOne.NextU64());

        Platform::Current().Settings().SetInt("FirstGame", 2);
        EXPECT_TRUE(FileExists(inner.DataPath() / "settings.json"));
        // The clock and language are changed here without being put back, so the checks after the
        // block pass only if closing the inner scope restores the outer values.
        WallClock::SetForTesting(std::nullopt);
        SetSystemLanguageOverride("de");
    }
    EXPECT_EQ(&Platform::Current(), &outer.Get());
    EXPECT_EQ(Platform::Current().Settings().GetInt("FirstGame"), 1);
    EXPECT_EQ(WallClock::TestTime(), std::chrono::system_clock::from_time_t(0));
    EXPECT_EQ(SystemLanguageOverride(), "ru");
}

TEST(Platform, DefaultPlatformKeepsSettingsInTheDataFolderAndResetFollowsANewFolder) {
    ScopedDataFolder first;
    Platform::Reset();
    Platform::Current().Settings().SetInt("FirstGame", 1);
    EXPECT_EQ(Platform::Current().Settings().File(), first.Path() / "settings.json");
    EXPECT_TRUE(FileExists(first.Path() / "settings.json"));
    {
        ScopedDataFolder second;  // as --data-dir does: change the folder, then Reset
        Platform::Reset();
        EXPECT_EQ(Platform::Current().Settings().File(), second.Path() / "settings.json");
        EXPECT_EQ(Platform::Current().Settings().GetInt("FirstGame"), 0);
    }
    // Closing the second scope made the first folder current again, and Reset makes the platform
    // load its settings from there.
    Platform::Reset();
    EXPECT_EQ(Platform::Current().Settings().GetInt("FirstGame"), 1) << "read back from the first folder";
    Platform::Reset();
}
