/*
 * Tries to lock one scratch folder through several DataFolderLock objects and checks that a second
 * holder is refused until the first is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"

using namespace engine;

namespace {

// flock locks belong to the open file, so two locks in one process stand for two processes here.
TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    ScopedDataFolder folder;
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(folder.Path()), DataFolderLock::Outcome::Held);
    {
        DataFolderLock second;
        EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::Outcome::Busy);
        EXPECT_FALSE(second.Held());
    }
    DataFolderLock moved = std::move(first);
    EXPECT_TRUE(moved.Held());
    // Still Busy, so the move handed the lock over without letting go of it in between.
    EXPECT_EQ(DataFolderLock().Acquire(folder.Path()), DataFolderLock::Outcome::Busy);
    // Assigning an empty lock over the holder releases the folder.
    moved = DataFolderLock();
    DataFolderLock after;
    EXPECT_EQ(after.Acquire(folder.Path()), DataFolderLock::Outcome::Held);

    std::string error;
    EXPECT_EQ(DataFolderLock().Acquire(folder.Path() / "no" / "such", &error), DataFolderLock::Outcome::Unavailable);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
