#pragma once
// The scene's wall layout: the wall positions along the run, each with its Wall, and the wall models
// built there by the last spawn. Rivals walk the models' positions as their route.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gameplay/LevelWallData.h"
#include "gameplay/Wall.h"

class Level : public engine::Component {
public:
    std::vector<engine::Ref<Wall>> pointsEnemy;           // editor: positions in order along the run
    std::vector<engine::Ref<engine::GameObject>> enemySpawn;  // models of the last spawn, in position order

    // Rebuilds the row from the level's data: new models with that level's looks, and every position's
    // wall reset to full health (reviving walls that fell in the last run). enemyLevel is not used.
    void SpawnEnemy(const LevelWallData& wallModel, int enemyLevel = 0);

    const std::vector<engine::Ref<engine::GameObject>>& GetEnemyAll() const { return enemySpawn; }
};
