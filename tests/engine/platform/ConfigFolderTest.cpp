/*
 * Checks which folder settings files are kept in and how a file left in the data folder is moved
 * there. Each test first builds PlayerFolders, which drops the data folder override and points the
 * XDG variables into a scratch folder. It then changes one setting at a time and compares the
 * paths that come back.
 */
#include "engine/platform/ConfigFolder.h"

#include <gtest/gtest.h>

#include "engine/ScopedEnvironment.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"

namespace {

namespace fs = std::filesystem;

// The player's own folders, made to point into a scratch folder.
struct PlayerFolders {
    engine::ScopedDataFolder scratch;  // also holds the override, which is dropped below
    ScopedEnvironment env;
    // Declared after scratch on purpose: members are built in order, so this saves the override
    // that scratch has set. At the end the destructor body puts it back before scratch itself is
    // destroyed.
    std::optional<fs::path> previous = engine::DataFolderOverride();
    fs::path data = scratch.Path() / "share";
    fs::path config = scratch.Path() / "config";
    PlayerFolders() {
        engine::SetDataFolderOverride(std::nullopt);
        env.Set("XDG_DATA_HOME", data.string());
        env.Set("XDG_CONFIG_HOME", config.string());
    }
    ~PlayerFolders() { engine::SetDataFolderOverride(previous); }
};

TEST(ConfigFolder, ChoicesLiveInTheConfigFolderAndAnOldFileIsMovedOnce) {
    PlayerFolders folders;
    EXPECT_EQ(engine::ConfigFolder(), folders.config / "boxer");
    const fs::path old = folders.data / "boxer" / "frontend.json";
    ASSERT_TRUE(engine::CreateFolders(old.parent_path()));
    ASSERT_TRUE(engine::WriteFileAtomic(old, "{\"volume\": 0.3}"));
    std::string warning;
    const fs::path file = engine::ConfigFile("frontend.json", &warning);
    EXPECT_EQ(file, folders.config / "boxer" / "frontend.json");
    EXPECT_EQ(warning, "");
    std::string error;
    EXPECT_EQ(engine::ReadWholeFile(file, &error), "{\"volume\": 0.3}");
    EXPECT_FALSE(engine::FileExists(old)) << "moved, not copied";
    // Once there, a file that turns up in the data folder again is left alone.
    ASSERT_TRUE(engine::WriteFileAtomic(old, "{}"));
    EXPECT_EQ(engine::ConfigFile("frontend.json", &warning), file);
    EXPECT_EQ(engine::ReadWholeFile(file, &error), "{\"volume\": 0.3}");
}

TEST(ConfigFolder, WithoutXdgConfigHomeItIsUnderHomeAndAChosenDataFolderKeepsEverything) {
    PlayerFolders folders;
    folders.env.Set("XDG_CONFIG_HOME", "relative/ignored");  // not absolute: ignored, as the convention says
    folders.env.Set("HOME", folders.scratch.Path().string());
    EXPECT_EQ(engine::ConfigFolder(), folders.scratch.Path() / ".config" / "boxer");
    // An override wins over the variables set above and is used as it is, with no "boxer" folder
    // added below it.
    engine::SetDataFolderOverride(folders.scratch.Path() / "mine");
    EXPECT_EQ(engine::ConfigFolder(), folders.scratch.Path() / "mine");
    std::string warning;
    EXPECT_EQ(engine::ConfigFile("frontend.json", &warning), folders.scratch.Path() / "mine" / "frontend.json");
}

}  // namespace
