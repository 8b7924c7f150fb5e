/*
 * Exercises the settings store against real files in a temporary folder. A setter or deletion that
 * changes something saves at once, and a second store loaded from the same path shows what reached
 * the disk. Saving over a good file keeps the earlier one as a backup, which loading falls back to
 * when the main file is unusable. Captured log lines show how often a problem is reported, and
 * injected write faults show what a broken save leaves behind.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty data folder of its own; gtest builds a new fixture per test, so no file
// carries over. Reload builds a separate store from disk and leaves the live one alone, so it
// shows what a restarted process would see.
class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.Path() / "settings.json"; }
    SettingsStore Reload() const { return SettingsStore::LoadFrom(File()); }

    ScopedDataFolder folder;
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveAReloadWithoutAnExplicitSave) {
    {
        SettingsStore store(File());
        store.SetInt("FirstGame", 1);
        store.SetInt("X2Radius", -7);
        // This number is far beyond the int range, so it is stored as a string.
        store.SetString("LastFreeTurnTimeTicks", "638400000000000000");
        // Quotes, a backslash and a non-ASCII letter check that escaping survives the round trip.
        store.SetString("Quote", "a \"b\" \\ ü");
        // No Save(): a process that dies here must not lose the keys.
    }
    SettingsStore store = Reload();
    EXPECT_EQ(store.GetInt("FirstGame"), 1);
    EXPECT_EQ(store.GetInt("X2Radius"), -7);
    EXPECT_EQ(store.GetString("LastFreeTurnTimeTicks"), "638400000000000000");
    EXPECT_EQ(store.GetString("Quote"), "a \"b\" \\ ü");
    EXPECT_EQ(store.KeyCount(), 4u);
}

TEST_F(SettingsStoreTest, KeysAreTypedAndMissingKeysGiveTheDefault) {
    SettingsStore store(File());
    store.SetInt("count", 5);
    store.SetString("text", "5");
    // Values are not converted between types: the int 5 is not returned as text, nor the text "5"
    // as a number. The caller gets its default, although HasKey reports both keys as present.
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_TRUE(store.HasKey("count"));
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_FALSE(store.HasKey("absent"));

    store.SetString("count", "now text");  // a key changes type when set with the other type
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(Reload().GetString("count"), "now text");
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllReachTheDisk) {
    SettingsStore store(File());
    store.SetInt("FirstGame", 1);
    store.SetInt("DamageX2", 1);
    store.SetString("LastFreeTurnTimeTicks", "1");
    store.DeleteKey("DamageX2");
    EXPECT_FALSE(Reload().HasKey("DamageX2"));
    EXPECT_TRUE(Reload().HasKey("FirstGame"));

    store.DeleteAll();
    EXPECT_EQ(store.KeyCount(), 0u);
    EXPECT_EQ(store.GetInt("FirstGame"), 0);
    EXPECT_EQ(Reload().KeyCount(), 0u);
    // The raw text is searched, since a reload would not show an old key left somewhere the loader
    // ignores. DeleteAll leaves a file without keys rather than no file, so there is content to
    // read here.
    EXPECT_EQ(ReadWholeFile(File())->find("FirstGame"), std::string::npos);
    EXPECT_FALSE(FileExists(store.BackupFile())) << "old keys must not return through the backup";

    // Even a corrupt file after the reset cannot bring the old keys back.
    ASSERT_TRUE(WriteFileAtomic(File(), "garbage"));
    EXPECT_EQ(Reload().KeyCount(), 0u);
}

TEST_F(SettingsStoreTest, CorruptFileLoadsEmptyWithOneWarningAndIsReplacedOnSave) {
    // The array and the bare string are valid JSON but not objects, and are refused like broken
    // text. The explicit length 4 is needed because the last text starts with a zero byte, where
    // construction from a plain C string would stop.
    for (const std::string& text : {std::string(), std::string("{\"FirstGame\": 1"), std::string("[1, 2]"),
                                    std::string("\"FirstGame\""), std::string("\x00\xff\x7f{", 4)}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(WriteFileAtomic(File(), text));
        LogCapture capture;
        SettingsStore store = Reload();
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.ContainsPart("settings.json"));

        store.SetInt("FirstGame", 1);
        EXPECT_EQ(Reload().GetInt("FirstGame"), 1);
        ASSERT_TRUE(RemoveFile(File()));
        // A backup left over from this round would be loaded in the next one, and the store would
        // then not come up empty.
        ASSERT_TRUE(RemoveFile(store.BackupFile()));
    }
}

TEST_F(SettingsStoreTest, CorruptFileFallsBackToTheLastGoodBackup) {
    {
        SettingsStore store(File());
        store.SetInt("FirstGame", 1);
        store.SetInt("FirstGameEvent", 1);  // this save backs up the file holding FirstGame
    }
    ASSERT_TRUE(WriteFileAtomic(File(), "{\"FirstGame\""));
    LogCapture capture;
    SettingsStore store = Reload();
    // The backup is one save behind: it was taken before FirstGameEvent was written, so FirstGame
    // is what can be recovered.
    EXPECT_EQ(store.GetInt("FirstGame"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.ContainsPart("backup"));

    // The corrupt file is not copied over the good backup on the next save.
    store.SetInt("AutoClick", 1);
    // Had the broken file been copied over the backup, this load would find no key and return the
    // default 0.
    EXPECT_EQ(SettingsStore::LoadFrom(store.BackupFile()).GetInt("FirstGame"), 1);
}

TEST_F(SettingsStoreTest, AFileOverTheSizeCapIsSetAsideUnreadAndTheBackupUsed) {
    {
        SettingsStore store(File());
        store.SetInt("FirstGame", 1);
        store.SetInt("FirstGameEvent", 1);
    }
    // It would read as a settings object; its size alone says it is not one this game wrote.
    const std::string huge = "{\"FirstGame\": 7}" + std::string(SettingsStore::kMaxFileBytes, ' ');
    // The padding alone fills the cap, so the 16 bytes of JSON before it push the file just over.
    // The value 7 differs from the 1 in the backup, which tells the two sources apart.
    ASSERT_TRUE(WriteFileAtomic(File(), huge));
    LogCapture capture;
    SettingsStore store = Reload();
    EXPECT_EQ(store.LoadedFrom(), SettingsStore::Origin::Backup);
    EXPECT_EQ(store.GetInt("FirstGame"), 1);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.ContainsPart("more than the 1048576"));
    // The end of the set-aside name is not fixed, so the folder is searched by prefix. A file
    // counts only if its bytes equal the oversized original, proving that it was moved whole and
    // not cut.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("settings.json.damaged-"))
            aside += ReadWholeFile(entry.path()) == huge;
    EXPECT_EQ(aside, 1);
}

TEST_F(SettingsStoreTest, MissingFileIsAQuietFirstRun) {
    LogCapture capture;
    SettingsStore store = Reload();
    // A missing file is a normal start, not damage, so unlike a corrupt one it must not produce a
    // warning.
    EXPECT_EQ(store.KeyCount(), 0u);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SettingsStoreTest, EntriesOfAnotherTypeAreSkippedTheRestKept) {
    ASSERT_TRUE(WriteFileAtomic(File(), R"({"a": 1, "b": "x", "c": 1.5, "d": [1], "e": 9999999999,
                                           "f": true, "g": null, "h": -2147483648})"));
    LogCapture capture;
    SettingsStore store = Reload();
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "x");
    EXPECT_EQ(store.GetInt("h"), -2147483648);
    // Only a, b and h are kept. The fraction 1.5 is not an int, 9999999999 is above 2147483647,
    // and -2147483648 is the lowest int and still fits. The five skipped entries share one
    // warning.
    EXPECT_EQ(store.KeyCount(), 3u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(SettingsStoreTest, FailedSaveIsLoggedKeepsTheValueAndReportsTheReason) {
    // A regular file stands where the path needs a folder, so the save fails whatever rights the
    // user has; a permission-based setup would not stop root.
    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "plain", "x"));
    SettingsStore store(folder.Path() / "plain" / "settings.json");
    LogCapture capture;
    store.SetInt("FirstGame", 1);
    // Memory is updated even though the write failed, so the game goes on with the new value.
    EXPECT_EQ(store.GetInt("FirstGame"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsPart("Settings not saved: "));

    FileResult result = store.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(SettingsStoreTest, InterruptedSaveKeepsThePreviousFile) {
    SettingsStore store(File());
    store.SetInt("FirstGame", 1);
    {
        // The fault is active only inside this block. The broken write must leave the file with 1
        // intact while memory already holds 2, and the retry below runs after the fault is lifted.
        ScopedAtomicWriteFault fault(AtomicWriteFault::StopMidWrite);
        LogCapture capture;
        store.SetInt("FirstGame", 2);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(Reload().GetInt("FirstGame"), 1);
    ASSERT_TRUE(store.Save());  // the retry writes what is in memory
    EXPECT_EQ(Reload().GetInt("FirstGame"), 2);
}

TEST_F(SettingsStoreTest, SettingAnUnchangedValueDoesNotWrite) {
    SettingsStore store(File());
    store.SetInt("X2Radius", 1);
    store.SetString("LastFreeTurnTimeTicks", "5");
    ScopedAtomicWriteFault fault(AtomicWriteFault::FailBeforeRename);  // any write would log an error
    LogCapture capture;
    store.SetInt("X2Radius", 1);
    store.SetString("LastFreeTurnTimeTicks", "5");
    // Deleting a key that is not there changes nothing, so it must not write either.
    store.DeleteKey("absent");
    EXPECT_TRUE(capture.Lines().empty());
}
