/*
 * Replaces the wall models of the previous run and gives each Wall its health for the new one.
 * LevelSpawner::Spawn sets its own currentLevel before it calls SpawnEnemy, and that order
 * matters: the healths come back from LevelSpawner::CalculateValue, which goes by that level and
 * not by wallModel.
 */
#include "gameplay/Level.h"

#include <cassert>

#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/LevelSpawner.h"

void Level::SpawnEnemy(const LevelWallData& wallModel, int /*enemyLevel*/) {
    for (const auto& model : enemySpawn)
        if (model) scene().Destroy(*model);
    enemySpawn.clear();

    if (!wallModel.CoversPositions(pointsEnemy.size())) {
        assert(!"LevelWallData has fewer materials or healths than the level has wall positions");
        engine::Log::Error("Level.SpawnEnemy: level data has fewer materials or healths than wall positions");
    }
    const LevelSpawner* spawner = LevelSpawner::Instance();
    for (size_t k = 0; k < pointsEnemy.size(); ++k) {
        Wall* point = pointsEnemy[k].Get();
        // A skipped position adds no model, so an index in enemySpawn can differ from the index in
        // pointsEnemy.
        if (!point) continue;
        if (wallModel.wall) {
            engine::GameObject& model = scene().Instantiate(wallModel.wall, &point->transform());
            if (k < wallModel.materials.size())
                if (auto* mesh = model.GetComponentInChildren<engine::MeshRenderer>(true))
                    mesh->material = wallModel.materials[k];
            enemySpawn.emplace_back(&model);
        }
        const int position = static_cast<int>(k);
        AlphabeticNotation health;
        if (spawner) {
            health = spawner->CalculateValue(position);
        } else if (k < wallModel.healthStart.size()) {
            health = wallModel.healthStart[k] + AlphabeticNotation::zero;
        }
        // Positions count from 0 in the level data but from 1 here: k = 2 is passed as 3.
        point->SetHeath(health, position + 1);
    }
}
