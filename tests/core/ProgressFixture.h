#pragma once
// Test fixture for anything that reads or writes the progress record: a fresh data folder and
// settings store, a fresh record and environment, and a capture of the debug log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/NimboGame.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"

// The exact bytes of a record made by a reset (isFirstSession false): what a first run writes.
inline const char* const kFreshFile = R"({
    "idSave": 0,
    "isFirstSession": false,
    "language": "ru",
    "promptDone": false,
    "firstGames": 0,
    "saveDataStatisticsPlayer": "",
    "savePetJson": "",
    "saveTrailJson": "",
    "saveSkinJson": "",
    "saveWeaponJson": "",
    "openLevel": 0,
    "currentLevel": 1,
    "soundOn": 1,
    "tutorial": false
})";

class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        NimboGame::savesData = SavesNB{};
        NimboGame::EnvironmentData = JsonEnvironmentData{};
        NimboGame::timerShowAd = 0.0f;  // the interstitial clock of an earlier test's session
        engine::SetSystemLanguageOverride("en");  // ScopedPlatform puts the previous one back
    }
    ~ProgressFixture() override {
        NimboGame::savesData = SavesNB{};
        NimboGame::EnvironmentData = JsonEnvironmentData{};
        NimboGame::timerShowAd = 0.0f;
    }

    std::filesystem::path ProgressFile() const { return NimboGame::ProgressFilePath(); }
    std::filesystem::path BackupFile() const { return NimboGame::ProgressBackupPath(); }

    std::string ReadProgress() const { return engine::ReadWholeFile(ProgressFile()).value_or("<missing>"); }
    std::string ReadBackup() const { return engine::ReadWholeFile(BackupFile()).value_or("<missing>"); }

    void WriteProgress(const std::string& text) const { WriteRaw(ProgressFile(), text); }
    void WriteBackup(const std::string& text) const { WriteRaw(BackupFile(), text); }

    static void WriteRaw(const std::filesystem::path& file, const std::string& text) {
        ASSERT_TRUE(engine::CreateFolders(file.parent_path()));
        ASSERT_TRUE(engine::WriteFileAtomic(file, text));
    }

    engine::ScopedPlatform platform;
    engine::LogCapture log;
};
