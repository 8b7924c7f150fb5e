/*
 * Drives the static load, save and reset calls of NimboGame against real files in a scoped data
 * folder. A test puts text on disk or a record in savesData, then calls LoadEditor, SaveProgress
 * or ResetSaveProgress, or creates a service whose creation step runs the load sequence. It then
 * compares the record in memory, the files left behind and the captured log lines. The record and
 * the registered instance are static and outlive a scene or a call, so tests set the state they
 * depend on first. The settings key "FirstGame" must likewise be in place before the load that is
 * meant to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/NimboGame.h"
#include "core/ProgressFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/DamagedFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/WallClock.h"

namespace {

using engine::LogLevel;


class NimboGameProgress : public ProgressFixture {
protected:
    // A service object as the editor would place it: under a parent, with `singleton` set before its
    // creation step runs.
    NimboGame& CreateService(engine::Scene& scene, bool singleton) {
        // Filled inside the Load callback and dereferenced after it, so Load has to run the
        // callback before it returns. Tests read Instance() straight after this method, so the
        // creation step must be over by then too.
        NimboGame* made = nullptr;
        scene.Load([&](engine::Scene& s) {
            engine::GameObject& holder = s.CreateObject("Services");
            // The service starts as a child of the holder so that the move to the root has a
            // parent to leave.
            engine::GameObject& go = s.CreateObject("Game Service", &holder.transform());
            made = &go.AddComponent<NimboGame>();
            made->singleton = singleton;
        });
        return *made;
    }
    // Puts the settings in the state a first run leaves behind. It changes the store of the
    // platform in force at the time of the call.
    void MarkNotFirstRun() { platform.Get().Settings().SetInt("FirstGame", 1); }

    // Lines of the given texts, in the order they were logged.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& texts) const {
        // The log is the outer loop, so the result follows the log and not the order of the texts.
        // A line logged twice appears twice, so comparing with a list also checks that nothing was
        // repeated.
        std::vector<std::string> seen;
        for (const engine::LogLine& line : log.Lines())
            for (const std::string& t : texts)
                if (line.text == t) seen.push_back(t);
        return seen;
    }
};

// "FirstGame" stored as text reads as its number too; 0 when it is not.
int FirstGameText(engine::ScopedPlatform& platform) {
    return platform.Get().Settings().GetString("FirstGame") == "1" ? 1 : 0;
}

// The level goes into two members: level 3 gives currentLevel 3 and savePetJson [{"indexPet":3}].
// Comparing whole files or records therefore notices a copy that mixes two saves. The other
// members, openLevel among them, keep their new-record values.
SavesNB RecordAtLevel(int level) {
    SavesNB r;
    r.currentLevel = level;
    r.savePetJson = R"([{"indexPet":)" + std::to_string(level) + "}]";
    return r;
}

// ---- Load sequence ----------------------------------------------------------------------------

TEST_F(NimboGameProgress, FirstRunWritesAFreshFileAndSetsTheFirstGameKey) {
    engine::Scene scene;
    CreateService(scene, false);

    // Compares bytes, so member order, indentation and the missing final newline are part of what
    // is expected.
    EXPECT_EQ(ReadProgress(), kFreshFile);
    EXPECT_EQ(platform.Get().Settings().GetInt("FirstGame"), 1);
    EXPECT_FALSE(NimboGame::savesData.isFirstSession);
    // The list fixes both order and count: the missing file is noticed first, the key follows, and
    // the save comes after the load.
    EXPECT_EQ(LinesAmong({"File does not exist.", "FirstGame", "LoadProgress", "SaveProgress"}),
              (std::vector<std::string>{"File does not exist.", "FirstGame", "LoadProgress", "SaveProgress"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(NimboGameProgress, LaterRunTakesTheRecordFromTheFileAndWritesNothing) {
    MarkNotFirstRun();
    // Only three members are present; the others have to come from a new record. The escaped
    // quotes in savePetJson must come back as plain ones.
    WriteProgress(R"({"currentLevel": 4, "savePetJson": "[{\"indexPet\":2}]", "tutorial": true})");
    NimboGame::savesData.soundOn = 0;  // in memory only: the file's record replaces it

    engine::Scene scene;
    CreateService(scene, false);

    EXPECT_EQ(NimboGame::savesData.currentLevel, 4);
    EXPECT_EQ(NimboGame::savesData.savePetJson, R"([{"indexPet":2}])");
    EXPECT_TRUE(NimboGame::savesData.tutorial);
    EXPECT_EQ(NimboGame::savesData.soundOn, 1);  // absent from the file: new-record value
    EXPECT_EQ(NimboGame::savesData.saveSkinJson, "");
    EXPECT_FALSE(log.Contains("SaveProgress"));
    EXPECT_FALSE(log.Contains("FirstGame"));
}

TEST_F(NimboGameProgress, SystemLanguagePicksRussianOrEnglishTexts) {
    MarkNotFirstRun();
    // A full locale such as ru_RU.UTF-8 counts as Russian, while zh and de fall to English just as
    // en does.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ru", "ru"}, {"ru_RU.UTF-8", "ru"}, {"en", "en"}, {"zh", "en"}, {"de", "en"}};
    for (const auto& [locale, expected] : cases) {
        engine::SetSystemLanguageOverride(locale);
        NimboGame::LoadEditor();
        // The choice lands in EnvironmentData and not in the record: the fresh file says "ru" even
        // though the fixture sets the system language to "en".
        EXPECT_EQ(NimboGame::EnvironmentData.language, expected) << locale;
    }
}

TEST_F(NimboGameProgress, UnusableMembersAreLoggedOnceEachAndTheRestLoads) {
    MarkNotFirstRun();
    // One member has the wrong type, one is a number too large to hold, and one is good. The good
    // one is enough for the file to be used.
    WriteProgress(R"({"currentLevel": "five", "soundOn": 1e999, "openLevel": 3})");
    NimboGame::LoadEditor();
    EXPECT_EQ(NimboGame::savesData.openLevel, 3);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);
    EXPECT_EQ(NimboGame::savesData.soundOn, 1);
    // One warning for each bad member and no more, so the file itself was not set aside as
    // damaged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsPart("\"currentLevel\""));
    EXPECT_TRUE(log.ContainsPart("\"soundOn\""));
}

// ---- Creation step and registration ------------------------------------------------------------

TEST_F(NimboGameProgress, CreationMovesTheObjectToTheRootNamedAndRegistered) {
    for (bool singleton : {false, true}) {
        // The scene ends with each pass and takes its service along, so the singleton pass does
        // not meet the service of the pass before.
        engine::Scene scene;
        NimboGame& game = CreateService(scene, singleton);
        EXPECT_EQ(NimboGame::Instance(), &game);
        EXPECT_EQ(game.gameObject().name, "NimboGame");
        EXPECT_EQ(game.transform().Parent(), nullptr);
        EXPECT_EQ(game.gameObject().dontDestroyOnLoad, singleton);
        EXPECT_EQ(game.executionOrder, -100);
    }
}

TEST_F(NimboGameProgress, ASecondSingletonServiceRemovesItselfButStillReloadsTheRecord) {
    engine::Scene scene;
    NimboGame& first = CreateService(scene, true);
    // The first service has already written a file with level 1. Reading 1 instead of 9 further
    // down can only come from a new load.
    NimboGame::savesData.currentLevel = 9;  // changed in memory, not saved

    NimboGame& second = CreateService(scene, true);
    // Taken while the duplicate still exists, because its removal waits for the frame. After the
    // Tick the plain reference second must not be used, whereas the Ref can still be tested.
    engine::Ref<engine::GameObject> secondObject(&second.gameObject());
    EXPECT_EQ(NimboGame::Instance(), &first);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);  // the load sequence ran again
    scene.Tick(0.016f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(NimboGame::Instance(), &first);
}

// Counterpart of the singleton case: the later service takes over the registration, and the
// earlier one does not block it.
TEST_F(NimboGameProgress, WithoutSingletonTheNewestServiceIsRegistered) {
    engine::Scene scene;
    CreateService(scene, false);
    NimboGame& second = CreateService(scene, false);
    EXPECT_EQ(NimboGame::Instance(), &second);
}

TEST_F(NimboGameProgress, ASingletonServiceSurvivesASceneLoadAndAFreshSceneRegistersAnew) {
    {
        engine::Scene scene;
        NimboGame& kept = CreateService(scene, true);
        scene.RequestReload([](engine::Scene& s) {
            // The flag is set inside the callback, before the creation step of the new component,
            // which decides by it whether to give way to the registered service.
            s.CreateObject("Game Service").AddComponent<NimboGame>().singleton = true;
        });
        scene.Tick(0.016f);  // the reload's duplicate removes itself at the end of the next frame
        scene.Tick(0.016f);
        EXPECT_EQ(NimboGame::Instance(), &kept);
        std::vector<NimboGame*> all;
        scene.FindObjectsOfType(all);
        // The one left is the kept service: it came through the reload, and the duplicate made by
        // the callback is gone.
        EXPECT_EQ(all.size(), 1u);
    }
    EXPECT_EQ(NimboGame::Instance(), nullptr);  // destroyed with its scene
    engine::Scene next;
    NimboGame& fresh = CreateService(next, true);
    EXPECT_EQ(NimboGame::Instance(), &fresh);
}

// ---- Save and reset -----------------------------------------------------------------------------

TEST_F(NimboGameProgress, SaveWritesTheRecordAndKeepsThePreviousFileAsBackup) {
    NimboGame::savesData = RecordAtLevel(2);
    NimboGame::SaveProgress();
    EXPECT_EQ(ReadProgress(), RecordAtLevel(2).ToFileText());
    EXPECT_FALSE(engine::FileExists(BackupFile()));  // nothing to keep yet

    // Each save moves the file's content one place back. Saving levels 2, 3 and 4 leaves no
    // backup, then level 2, then level 3.
    NimboGame::savesData = RecordAtLevel(3);
    NimboGame::SaveProgress();
    EXPECT_EQ(ReadProgress(), RecordAtLevel(3).ToFileText());
    EXPECT_EQ(ReadBackup(), RecordAtLevel(2).ToFileText());

    NimboGame::savesData = RecordAtLevel(4);
    NimboGame::SaveProgress();
    EXPECT_EQ(ReadBackup(), RecordAtLevel(3).ToFileText());
    EXPECT_EQ(log.Count("SaveProgress"), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(NimboGameProgress, ResetGivesANewRecordDeletesTheFileAndWritesNothing) {
    NimboGame::savesData = RecordAtLevel(5);
    NimboGame::SaveProgress();
    // The second save is what creates a backup, so the reset has both files to delete.
    NimboGame::SaveProgress();
    ASSERT_TRUE(engine::FileExists(BackupFile()));

    NimboGame::ResetSaveProgress();
    SavesNB expected;
    // A reset record differs from a default one in this member, so comparing with a plain SavesNB
    // would fail.
    expected.isFirstSession = false;
    EXPECT_EQ(NimboGame::savesData, expected);
    EXPECT_FALSE(engine::FileExists(ProgressFile()));
    EXPECT_FALSE(engine::FileExists(BackupFile()));
    EXPECT_TRUE(log.Contains("File deleted successfully."));

    // A second reset finds nothing to delete. That is logged and is not an error, and no new file
    // appears.
    NimboGame::ResetSaveProgress();
    EXPECT_TRUE(log.Contains("File does not exist."));
    EXPECT_FALSE(engine::FileExists(ProgressFile()));
}

// ---- A save that cannot land leaves the previous file intact -----------------------------------

TEST_F(NimboGameProgress, AnInterruptedOrFailedSaveLeavesThePreviousFileIntact) {
    const std::vector<engine::AtomicWriteFault> faults = {engine::AtomicWriteFault::StopMidWrite,
                                                          engine::AtomicWriteFault::StopBeforeRename,
                                                          engine::AtomicWriteFault::FailBeforeRename};
    NimboGame::savesData = RecordAtLevel(2);
    NimboGame::SaveProgress();
    for (engine::AtomicWriteFault fault : faults) {
        // Cleared so that the IOException found below belongs to this fault and not to the one
        // before.
        log.Clear();
        NimboGame::savesData = RecordAtLevel(8);
        {
            // The fault holds only inside this block; the later saves run without it.
            engine::ScopedAtomicWriteFault scoped(fault);
            NimboGame::SaveProgress();
        }
        EXPECT_EQ(ReadProgress(), RecordAtLevel(2).ToFileText());
        EXPECT_TRUE(log.ContainsPart("IOException: ")) << static_cast<int>(fault);
        engine::SaveHealth::ResetForTesting();  // each fault is a first failure here; repeats are tested apart
        EXPECT_EQ(NimboGame::savesData, RecordAtLevel(8));  // play goes on with the record in memory
        NimboGame::savesData = RecordAtLevel(2);
    }
    // A normal save after the three faults must go through, so a failed write does not leave
    // saving switched off.
    NimboGame::savesData = RecordAtLevel(8);
    NimboGame::SaveProgress();
    EXPECT_EQ(ReadProgress(), RecordAtLevel(8).ToFileText());
}

TEST_F(NimboGameProgress, AFolderThatCannotBeMadeIsAnIOExceptionNotACrash) {
    // As root a read-only folder still takes writes; a path below a regular file cannot be made by anyone.
    const std::filesystem::path blocker = platform.DataPath() / "blocker";
    WriteRaw(blocker, "not a folder");
    // From here the progress paths lie below a regular file, so creating their folder fails.
    engine::SetDataFolderOverride(blocker / "data");  // ScopedPlatform puts the old one back

    NimboGame::savesData = RecordAtLevel(3);
    // Save, reset and load each run once against the impossible folder, and reaching the checks
    // below is part of the test.
    NimboGame::SaveProgress();
    NimboGame::ResetSaveProgress();
    MarkNotFirstRun();
    NimboGame::LoadEditor();  // no file to read: tries to write one

    EXPECT_TRUE(log.ContainsPart("IOException: "));
    EXPECT_EQ(engine::ReadWholeFile(blocker).value_or(""), "not a folder");
}

// ---- Starting folders: what is loaded, what is left on disk -------------------------------------

// Level held by a progress copy on disk; or what stands there instead.
constexpr int kMissing = -1, kNotAFile = -2, kNotARecord = -3;
// The directory check comes first because a directory cannot be read as text and would otherwise
// pass for a missing file. The three special results are negative, so they cannot be mistaken for
// a level used here.
int LevelIn(const std::filesystem::path& file) {
    if (std::filesystem::is_directory(file)) return kNotAFile;
    std::optional<std::string> text = engine::ReadWholeFile(file);
    if (!text) return kMissing;
    SavesNBLoad load = SavesNB::FromFileText(*text);
    return load.parsed ? load.record.currentLevel : kNotARecord;
}

// Looks at one folder without descending, and the folder must exist, since the iterator throws
// when it does not.
int DamagedCopies(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++n;
    return n;
}

// The statistics are a string inside the JSON, so the file stays well formed whatever text is
// passed. The load has to look inside that string to find the damage.
std::string WithStatistics(int level, const std::string& statistics) {
    SavesNB r = RecordAtLevel(level);
    r.saveDataStatisticsPlayer = statistics;
    return r.ToFileText();
}

// What a player can start with, and what must come of it. A directory in place of a file stands for a
// file that exists but cannot be read (as root, chmod 000 does not stop a read; the script tests do).
struct StartingFolder {
    const char* name;
    std::optional<std::string> settings;  // settings.json text; nullopt: no file
    std::optional<std::string> file;      // progress file text; nullopt: none; "<dir>": unreadable
    // Takes the same forms as file, including "<dir>".
    std::optional<std::string> backup;
    int loaded;       // currentLevel in memory after the load
    int fileAfter;    // level on disk after the load and one save (openLevel changed)
    int backupAfter;
    int damaged;      // ".damaged-" copies set aside
    // True in the rows where a directory stands for the file or the backup. Both copies must then
    // stay as they were, even after a save is asked for.
    bool blocked;     // saving is off
};

TEST_F(NimboGameProgress, StartingFoldersLoadTheBestCopyAndNeverLoseOne) {
    // File, backup and memory hold levels 9, 8 and 5, so the loaded level names its source, and 1
    // means a new record.
    const std::string l9 = RecordAtLevel(9).ToFileText(), l8 = RecordAtLevel(8).ToFileText();
    const std::string ok = R"({"FirstGame": 1})";
    // Every member is present with a type it cannot have. Even currentLevel "9" must not be read
    // as 9, or the row would load 9 instead of the backup's 8.
    const std::string wrongTypes = R"({"idSave": "x", "isFirstSession": 1, "language": 2, "promptDone": 3,
        "firstGames": "y", "saveDataStatisticsPlayer": 4, "savePetJson": 5, "saveTrailJson": 6, "saveSkinJson": 7,
        "saveWeaponJson": 8, "openLevel": "z", "currentLevel": "9", "soundOn": true, "tutorial": 0})";
    const std::string dir = "<dir>";
    // Records that would read if read whole, but are past the size cap: damaged, set aside unread.
    const std::string l9Huge = l9 + std::string((8u << 20) - l9.size() + 1, ' ');
    // Both texts come to (8 << 20) + 1 = 8388609 bytes, one over the cap. Trailing spaces are
    // legal in JSON, so size is the only thing against them.
    const std::string l8Huge = l8 + std::string((8u << 20) - l8.size() + 1, ' ');
    // 16 bytes of valid settings plus 1048576 spaces, so this too is over its limit by size alone.
    const std::string settingsHuge = std::string(R"({"FirstGame": 1})") + std::string(1u << 20, ' ');
    // In "settings missing" the load takes 9; the save writes 9 again and moves the old 9 to the
    // backup, so the backup goes from 8 to 9. In "file missing, backup good" the load takes 8, and
    // afterwards both copies hold 8. In "file unreadable, backup good" memory gets 8, but the
    // directory and the backup stay untouched.
    const std::vector<StartingFolder> cases = {
        {"first run", std::nullopt, std::nullopt, std::nullopt, 1, 1, 1, 0, false},
        {"settings missing", std::nullopt, l9, l8, 9, 9, 9, 0, false},
        {"settings garbage", "\x01garbage", l9, l8, 9, 9, 9, 1, false},
        {"settings truncated", R"({"FirstGame": 1)", l9, std::nullopt, 9, 9, 9, 1, false},
        {"settings empty object", "{}", l9, l8, 9, 9, 9, 0, false},
        {"FirstGame as text", R"({"FirstGame": "1"})", l9, l8, 9, 9, 9, 0, false},
        {"FirstGame as 1.0", R"({"FirstGame": 1.0})", l9, l8, 9, 9, 9, 0, false},
        {"FirstGame too large", R"({"FirstGame": 4294967296})", l9, l8, 9, 9, 9, 0, false},
        {"file missing, backup good", ok, std::nullopt, l8, 8, 8, 8, 0, false},
        {"file {}, backup good", ok, "{}", l8, 8, 8, 8, 1, false},
        {"file of wrong types, backup good", ok, wrongTypes, l8, 8, 8, 8, 1, false},
        {"statistics garbage, backup good", ok, WithStatistics(9, "garbage"), l8, 8, 8, 8, 1, false},
        {"statistics {}, backup good", ok, WithStatistics(9, "{}"), l8, 8, 8, 8, 1, false},
        {"file cut in half, backup good", ok, l9.substr(0, l9.size() / 2), l8, 8, 8, 8, 1, false},
        {"file unreadable, backup good", ok, dir, l8, 8, kNotAFile, 8, 0, true},
        {"file good, backup unreadable", ok, l9, dir, 9, 9, kNotAFile, 0, true},
        {"good file, damaged backup", ok, l9, "garbage", 9, 9, 9, 1, false},
        {"both damaged", ok, "garbage", "{\"currentLevel\": 4", 1, 1, 1, 2, false},
        {"file {} alone", ok, "{}", std::nullopt, 1, 1, 1, 0, false},
        {"file over 8 MB, backup good", ok, l9Huge, l8, 8, 8, 8, 1, false},
        {"file good, backup over 8 MB", ok, l9, l8Huge, 9, 9, 9, 1, false},
        {"settings over 1 MB", settingsHuge, l9, l8, 9, 9, 9, 1, false},
    };
    for (const StartingFolder& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own platform and log, so files, settings and lines of earlier rows do
        // not count here. ProgressFile() and BackupFile() follow the platform in force.
        engine::ScopedPlatform own;
        engine::LogCapture caseLog;
        const std::filesystem::path settingsFile = own.DataPath() / engine::Platform::kSettingsFileName;
        const auto place = [](const std::filesystem::path& path, const std::optional<std::string>& text) {
            if (!text) return;
            if (*text == "<dir>") {
                std::filesystem::create_directories(path);
            } else {
                WriteRaw(path, *text);
            }
        };
        place(settingsFile, c.settings);
        place(ProgressFile(), c.file);
        place(BackupFile(), c.backup);
        // The settings file was placed after the platform was made, so the store has to be read
        // from it by hand before the load.
        own.Get().Settings() = engine::SettingsStore::LoadFrom(settingsFile);
        NimboGame::savesData = RecordAtLevel(5);  // whatever was in memory must not leak into the load

        NimboGame::LoadEditor();
        EXPECT_EQ(NimboGame::savesData.currentLevel, c.loaded);
        // The block is known right after the load, before any save has been tried.
        EXPECT_EQ(NimboGame::SavingBlocked(), c.blocked);
        EXPECT_EQ(engine::SaveHealth::Failing() != nullptr, c.blocked);
        if (!c.blocked) {
            // Exactly one form of the key may hold 1. A number gives 1 + 0 and the text "1" gives
            // 0 + 1, while a key left missing or unusable would give 0.
            EXPECT_EQ(own.Get().Settings().GetInt("FirstGame") + FirstGameText(own), 1);
        }

        // RecordAtLevel leaves openLevel at 0, so a 5 on disk proves that this save landed, while
        // currentLevel still shows which copy was loaded.
        NimboGame::savesData.openLevel = 5;
        NimboGame::SaveProgress();
        EXPECT_EQ(LevelIn(ProgressFile()), c.fileAfter);
        EXPECT_EQ(LevelIn(BackupFile()), c.backupAfter);
        // Progress copies and settings copies are set aside in different folders, so both are
        // counted.
        EXPECT_EQ(DamagedCopies(ProgressFile().parent_path()) + DamagedCopies(own.DataPath()), c.damaged);
        if (!c.blocked) {
            EXPECT_EQ(SavesNB::FromFileText(ReadProgress()).record.openLevel, 5);
        }
        // A blocked row logs one error over the load and the save together, not one for each.
        EXPECT_EQ(caseLog.Count(LogLevel::Error), c.blocked ? 1u : 0u);
        EXPECT_FALSE(caseLog.Contains("File deleted successfully."));
    }
}

TEST_F(NimboGameProgress, DamagedCopiesAreCappedAndNamedInOneWarningEach) {
    MarkNotFirstRun();
    // A fixed midnight makes the name stamp predictable. The clock moves on by one second a round,
    // which gives each copy its own time yet stays within the minute checked below.
    engine::WallClock::SetForTesting(std::chrono::sys_days{std::chrono::December / 24 / 2026});
    for (int start = 0; start < engine::kDamagedCopiesKept + 3; ++start) {
        log.Clear();
        // Written directly and not through SaveProgress, so no backup arises and each round ends
        // in a new record.
        WriteProgress("garbage " + std::to_string(start));
        NimboGame::LoadEditor();
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // the file set aside, and the new record
        EXPECT_TRUE(log.ContainsPart(".damaged-20261224-0000"));
        engine::WallClock::AdvanceForTesting(std::chrono::seconds(1));
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(ProgressFile().parent_path()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            kept.push_back(engine::ReadWholeFile(entry.path()).value_or(""));
    // A directory is listed in no particular order. Single digits sort the same as text and as
    // numbers.
    std::sort(kept.begin(), kept.end());
    // Six rounds leave three copies: the oldest, 0 to 2, are gone and the newest stay.
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage 3", "garbage 4", "garbage 5"}));
}

TEST_F(NimboGameProgress, StaleTemporariesOfEarlierProcessesAreRemovedAtLoad) {
    MarkNotFirstRun();
    WriteProgress(RecordAtLevel(4).ToFileText());
    const std::filesystem::path folder = ProgressFile().parent_path();
    // The name carries the id of the running process, and a temporary of this process must survive
    // the load.
    const std::string own = ".SavesEditorNB.json.tmp-" + std::to_string(::getpid()) + "-7";
    // The list holds C strings throughout, hence c_str(): mixing in a std::string would leave the
    // list without a single element type.
    for (const std::string name : {".SavesEditorNB.json.tmp-999999-0", ".SavesEditorNB.json.bak.tmp-12-3",
                                   ".SavesEditorNB.json.bak.link", own.c_str()})
        WriteRaw(folder / name, "partial");
    NimboGame::LoadEditor();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    // The dot sorts before the capital S, so the temporary comes first.
    EXPECT_EQ(left, (std::vector<std::string>{own, "SavesEditorNB.json"}));
    EXPECT_EQ(NimboGame::savesData.currentLevel, 4);
}

}  // namespace
