#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "core/NimboGame.h"
#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SystemLanguage.h"

namespace {

using engine::LogLevel;


class NimboGameProgress : public ProgressFixture {
protected:
    // A service object as the editor would place it: under a parent, with `singleton` set before its
    // creation step runs.
    NimboGame& CreateService(engine::Scene& scene, bool singleton) {
        NimboGame* made = nullptr;
        scene.Load([&](engine::Scene& s) {
            engine::GameObject& holder = s.CreateObject("Services");
            engine::GameObject& go = s.CreateObject("Game Service", &holder.transform());
            made = &go.AddComponent<NimboGame>();
            made->singleton = singleton;
        });
        return *made;
    }
    void MarkNotFirstRun() { platform.Get().Settings().SetInt("FirstGame", 1); }

    // Lines of the given texts, in the order they were logged.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& texts) const {
        std::vector<std::string> seen;
        for (const engine::LogLine& line : log.Lines())
            for (const std::string& t : texts)
                if (line.text == t) seen.push_back(t);
        return seen;
    }
};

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

    EXPECT_EQ(ReadProgress(), kFreshFile);
    EXPECT_EQ(platform.Get().Settings().GetInt("FirstGame"), 1);
    EXPECT_FALSE(NimboGame::savesData.isFirstSession);
    EXPECT_EQ(LinesAmong({"File does not exist.", "FirstGame", "LoadProgress", "SaveProgress"}),
              (std::vector<std::string>{"File does not exist.", "FirstGame", "LoadProgress", "SaveProgress"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(NimboGameProgress, LaterRunTakesTheRecordFromTheFileAndWritesNothing) {
    MarkNotFirstRun();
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

TEST_F(NimboGameProgress, ClearedSettingsReplaceAnOldFileByAFreshOne) {
    WriteProgress(RecordAtLevel(7).ToFileText());
    WriteBackup(RecordAtLevel(6).ToFileText());

    engine::Scene scene;
    CreateService(scene, false);

    EXPECT_TRUE(log.Contains("File deleted successfully."));
    EXPECT_EQ(ReadProgress(), kFreshFile);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);
    // The reset progress must not come back through the backup.
    EXPECT_FALSE(engine::FileExists(BackupFile()));
}

TEST_F(NimboGameProgress, SystemLanguagePicksRussianOrEnglishTexts) {
    MarkNotFirstRun();
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ru", "ru"}, {"ru_RU.UTF-8", "ru"}, {"en", "en"}, {"zh", "en"}, {"de", "en"}};
    for (const auto& [locale, expected] : cases) {
        engine::SetSystemLanguageOverride(locale);
        NimboGame::LoadEditor();
        EXPECT_EQ(NimboGame::EnvironmentData.language, expected) << locale;
    }
}

TEST_F(NimboGameProgress, UnusableMembersAreLoggedOnceEachAndTheRestLoads) {
    MarkNotFirstRun();
    WriteProgress(R"({"currentLevel": "five", "soundOn": 1e999, "openLevel": 3})");
    NimboGame::LoadEditor();
    EXPECT_EQ(NimboGame::savesData.openLevel, 3);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);
    EXPECT_EQ(NimboGame::savesData.soundOn, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsPart("\"currentLevel\""));
    EXPECT_TRUE(log.ContainsPart("\"soundOn\""));
}

// ---- Creation step and registration ------------------------------------------------------------

TEST_F(NimboGameProgress, CreationMovesTheObjectToTheRootNamedAndRegistered) {
    for (bool singleton : {false, true}) {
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
    NimboGame::savesData.currentLevel = 9;  // changed in memory, not saved

    NimboGame& second = CreateService(scene, true);
    engine::Ref<engine::GameObject> secondObject(&second.gameObject());
    EXPECT_EQ(NimboGame::Instance(), &first);
    EXPECT_EQ(NimboGame::savesData.currentLevel, 1);  // the load sequence ran again
    scene.Tick(0.016f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(NimboGame::Instance(), &first);
}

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
            s.CreateObject("Game Service").AddComponent<NimboGame>().singleton = true;
        });
        scene.Tick(0.016f);  // the reload's duplicate removes itself at the end of the next frame
        scene.Tick(0.016f);
        EXPECT_EQ(NimboGame::Instance(), &kept);
        std::vector<NimboGame*> all;
        scene.FindObjectsOfType(all);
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
    NimboGame::SaveProgress();
    ASSERT_TRUE(engine::FileExists(BackupFile()));

    NimboGame::ResetSaveProgress();
    SavesNB expected;
    expected.isFirstSession = false;
    EXPECT_EQ(NimboGame::savesData, expected);
    EXPECT_FALSE(engine::FileExists(ProgressFile()));
    EXPECT_FALSE(engine::FileExists(BackupFile()));
    EXPECT_TRUE(log.Contains("File deleted successfully."));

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
        log.Clear();
        NimboGame::savesData = RecordAtLevel(8);
        {
            engine::ScopedAtomicWriteFault scoped(fault);
            NimboGame::SaveProgress();
        }
        EXPECT_EQ(ReadProgress(), RecordAtLevel(2).ToFileText());
        EXPECT_TRUE(log.ContainsPart("IOException: ")) << static_cast<int>(fault);
        EXPECT_EQ(NimboGame::savesData, RecordAtLevel(8));  // play goes on with the record in memory
        NimboGame::savesData = RecordAtLevel(2);
    }
    NimboGame::savesData = RecordAtLevel(8);
    NimboGame::SaveProgress();
    EXPECT_EQ(ReadProgress(), RecordAtLevel(8).ToFileText());
}

TEST_F(NimboGameProgress, AFolderThatCannotBeMadeIsAnIOExceptionNotACrash) {
    // As root a read-only folder still takes writes; a path below a regular file cannot be made by anyone.
    const std::filesystem::path blocker = platform.DataPath() / "blocker";
    WriteRaw(blocker, "not a folder");
    engine::SetDataFolderOverride(blocker / "data");  // ScopedPlatform puts the old one back

    NimboGame::savesData = RecordAtLevel(3);
    NimboGame::SaveProgress();
    NimboGame::ResetSaveProgress();
    MarkNotFirstRun();
    NimboGame::LoadEditor();  // no file to read: tries to write one

    EXPECT_TRUE(log.ContainsPart("IOException: "));
    EXPECT_EQ(engine::ReadWholeFile(blocker).value_or(""), "not a folder");
}

// ---- A file that cannot be used: backup, else a new record; the file is kept until a good save ---

TEST_F(NimboGameProgress, AFileCutInHalfFallsBackToTheBackupAndIsOnlyReplacedByTheNextSave) {
    MarkNotFirstRun();
    NimboGame::savesData = RecordAtLevel(3);
    NimboGame::SaveProgress();
    NimboGame::savesData = RecordAtLevel(5);
    NimboGame::SaveProgress();  // backup: level 3
    const std::string whole = ReadProgress();
    const std::string cut = whole.substr(0, whole.size() / 2);
    WriteProgress(cut);

    NimboGame::LoadEditor();
    EXPECT_EQ(NimboGame::savesData, RecordAtLevel(3));
    EXPECT_TRUE(log.ContainsPart("progress file unusable"));
    EXPECT_TRUE(log.ContainsPart("restored from the backup"));
    EXPECT_EQ(ReadProgress(), cut);  // loading wrote nothing

    NimboGame::savesData.currentLevel = 6;
    NimboGame::SaveProgress();
    SavesNB expected = RecordAtLevel(3);
    expected.currentLevel = 6;
    EXPECT_EQ(ReadProgress(), expected.ToFileText());
    EXPECT_EQ(ReadBackup(), RecordAtLevel(3).ToFileText());  // the cut file never became the backup
}

TEST_F(NimboGameProgress, AGarbageFileWithoutAUsableBackupStartsFromANewRecord) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no backup", nullptr}, {"garbage backup", "\x01\x02 not json"}, {"empty backup", ""}};
    for (const auto& [why, backup] : cases) {
        engine::ScopedPlatform own;  // each case on its own data folder
        engine::LogCapture caseLog;
        engine::Platform::Current().Settings().SetInt("FirstGame", 1);
        WriteProgress("garbage \xFF{{{");
        if (backup) WriteBackup(backup);
        NimboGame::savesData = RecordAtLevel(9);

        NimboGame::LoadEditor();
        EXPECT_EQ(NimboGame::savesData, SavesNB{}) << why;
        EXPECT_TRUE(caseLog.ContainsPart("progress file unusable")) << why;
        EXPECT_TRUE(caseLog.ContainsPart("starting from a new record")) << why;
        EXPECT_EQ(ReadProgress(), "garbage \xFF{{{") << why;

        NimboGame::SaveProgress();
        EXPECT_EQ(ReadProgress(), SavesNB{}.ToFileText()) << why;
        EXPECT_EQ(ReadBackup(), backup ? std::string(backup) : std::string("<missing>")) << why;
    }
}

}  // namespace
