/*
 * Decides whether the player may leave the current level and moves the saved progress on when they
 * do. CheckOpen copies the level numbers from NimboGame::savesData, compares the cups with the
 * level's demand and sets the gate's look, colliders and passable flag. OnTriggerEnter relies on
 * that flag, so a CheckOpen must come before a crossing can count.
 */
#include "gameplay/ExitBlock.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsBootstrap.h"
#include "analytics/AnalyticsEventLogger.h"
#include "core/NimboGame.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "gameplay/UpdateAll.h"
#include "pets/SaveLoadPetManager.h"

void ExitBlock::Start() {
    firstGame = engine::Platform::Current().Settings().GetInt(firstGameEventKey, 0);
    StartRoutine(FirstStart());
}

// Holds the first level-start event back until analytics is initialized. The key goes from 0 to 1
// here, so later launches skip the event.
engine::Routine ExitBlock::FirstStart() {
    co_await engine::WaitUntil([] {
        const AnalyticsBootstrap* bootstrap = AnalyticsBootstrap::Instance();
        return bootstrap && bootstrap->isInitialized;
    });
    if (firstGame == 0) {
        engine::Platform::Current().Settings().SetInt(firstGameEventKey, 1);
        if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance()) analytics->LogLevelStart(1);
    }
}

// With 5 entries, level 7 gives index 4 and level 0 gives index 0. The empty test comes first
// because std::clamp needs an upper bound no lower than the lower one.
int ExitBlock::LevelIndex() const {
    if (levelOpen.empty()) return -1;
    return std::clamp(currentLevel, 1, static_cast<int>(levelOpen.size())) - 1;
}

void ExitBlock::CheckOpen(AlphabeticNotation CupCount) {
    currentLevel = NimboGame::savesData.currentLevel;
    openLevels = NimboGame::savesData.openLevel;
    const int index = LevelIndex();
    if (index < 0) {
        engine::Log::Error("ExitBlock: levelOpen is empty");
        return;
    }
    const int need = levelOpen[index];
    if (levelText) levelText->text = std::to_string(need);

    // A level opened earlier needs no cups: level 3 with openLevels at 5 is open even with none
    // held.
    bool open = currentLevel <= openLevels;
    if (!open && static_cast<double>(CupCount) >= static_cast<double>(need)) {
        open = true;
        engine::Log::Info("Open");
    }
    // The last level has nowhere to lead: its gate can never be passed, so it never looks open either
    // (no portal, no glow, no "NEXT LEVEL", no cups wanted).
    const bool lastLevel = currentLevel >= static_cast<int>(levelOpen.size());
    ShowOpen(open && !lastLevel);
    if (open) SaveLevel();
    passable = open && !lastLevel;
    if (nextLevelLabel) nextLevelLabel->SetActive(!lastLevel);
    if (lastLevel && levelText)
        if (engine::Transform* panel = levelText->transform().Parent()) panel->gameObject().SetActive(false);

    // When own is also boxCollider, ShowOpen has already set it, and enabling it below would undo
    // a closed gate.
    engine::Collider* own = GetComponent<engine::Collider>();
    if (own) {
        if (lastLevel) {
            own->SetEnabled(false);
        } else if (own != boxCollider.Get()) {
            // Back from the last level: the gate object's own collider works again.
            own->SetEnabled(true);
        }
    }
}

void ExitBlock::ShowOpen(bool open) {
    if (boxCollider) boxCollider->SetEnabled(open);
    if (effectPortal) {
        if (open) {
            effectPortal->Play();
        } else {
            effectPortal->Stop();
        }
    }
    if (levelText)
        if (engine::Transform* panel = levelText->transform().Parent()) panel->gameObject().SetActive(!open);
}

// Moves the record up by one level only: level 4 with openLevels at 3 stores 4, while a replayed
// level 2 changes nothing.
void ExitBlock::SaveLevel() {
    if (currentLevel == openLevels + 1) {
        openLevels = currentLevel;
        NimboGame::savesData.openLevel = currentLevel;
    }
}

void ExitBlock::OnTriggerEnter(engine::Collider& other) {
    // The colliders keep a closed gate shut; the flag covers a scene whose trigger is not one of them.
    if (!other.CompareTag(playerTag) || !passable) return;
    SaveLevel();

    engine::SettingsStore& settings = engine::Platform::Current().Settings();
    firstGame = settings.GetInt(firstGameEventKey, 0);
    // With the key, openLevels and currentLevel all at 3, the key becomes 4, then start 4 and
    // finish 3 are logged. Crossing gate 3 again finds 4 in the key and logs nothing.
    if (openLevels == firstGame && currentLevel == openLevels) {
        // The highest level opened so far is finished for the first time.
        const int n = firstGame;
        settings.SetInt(firstGameEventKey, n + 1);
        if (AnalyticsEventLogger* analytics = AnalyticsEventLogger::Instance()) {
            analytics->LogLevelStart(n + 1);
            analytics->LogLevelFinish(n);
        }
        firstGame = settings.GetInt(firstGameEventKey, 0);
    }

    currentLevel += 1;
    // Must be stored before the restart, because LevelSpawner::Spawn reads the level from the
    // progress record.
    NimboGame::savesData.currentLevel = currentLevel;
    if (SaveLoadPetManager* pets = SaveLoadPetManager::Instance()) pets->SaveDataToJson();
    NimboGame::SaveProgress();
    if (UpdateAll* all = UpdateAll::Instance()) all->RestartLevel();
}
