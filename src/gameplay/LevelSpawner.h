#pragma once
// Builds the walls of the level the player is on: picks that level's data and asks the Level to rebuild
// the row, at start-up and on every restart.
#include <vector>

#include "core/AlphabeticNotation.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "gameplay/LevelWallData.h"
#include "gameplay/UpdateAll.h"

class Level;

class LevelSpawner : public Singleton<LevelSpawner> {
public:
    engine::Ref<Level> level;                  // editor: the scene's wall layout
    std::vector<LevelWallData> levelWallData;  // editor: entry n − 1 belongs to level n
    int currentLevel = 1;                      // level of the last spawn, from 1

    // Rebuilds the walls for the level in the progress record.
    void Spawn();
    // Full health of the wall at position enemyLevel (from 0) on the current level.
    AlphabeticNotation CalculateValue(int enemyLevel) const;
    // The current level's data, or nullptr when there is none at all.
    const LevelWallData* GetLevelWallData() const;
    Level* GetLevel() const { return level.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RestartHook restart;
    bool started = false;
};
