#include "gameplay/LevelSpawner.h"

#include <algorithm>

#include "core/NimboGame.h"
#include "engine/platform/Log.h"
#include "gameplay/Level.h"

void LevelSpawner::Start() {
    started = true;
    restart.Attach([this] { Spawn(); });
    Spawn();
}

void LevelSpawner::OnEnable() {
    if (started && !restart.Attached()) restart.Attach([this] { Spawn(); });
}

void LevelSpawner::OnDisable() { restart.Detach(); }

void LevelSpawner::Spawn() {
    currentLevel = NimboGame::savesData.currentLevel;
    const int levels = static_cast<int>(levelWallData.size());
    if (levels == 0) {
        engine::Log::Error("LevelSpawner: no level data");
        return;
    }
    // A stored level beyond the levels this build has (or below 1) would index outside the table; the
    // nearest level is used and stored with the next save, so every reader agrees on it.
    if (currentLevel < 1 || currentLevel > levels) {
        engine::Log::Warning("LevelSpawner: stored level out of range, nearest level used");
        currentLevel = std::clamp(currentLevel, 1, levels);
        NimboGame::savesData.currentLevel = currentLevel;
    }
    if (level) level->SpawnEnemy(levelWallData[currentLevel - 1], currentLevel);
}

const LevelWallData* LevelSpawner::GetLevelWallData() const {
    if (levelWallData.empty()) return nullptr;
    const int index = std::clamp(currentLevel, 1, static_cast<int>(levelWallData.size())) - 1;
    return &levelWallData[index];
}

AlphabeticNotation LevelSpawner::CalculateValue(int enemyLevel) const {
    const LevelWallData* data = GetLevelWallData();
    if (!data || enemyLevel < 0 || enemyLevel >= static_cast<int>(data->healthStart.size()))
        return AlphabeticNotation::zero;
    // Adding zero only brings a stored pair into normal form.
    return data->healthStart[enemyLevel] + AlphabeticNotation::zero;
}
