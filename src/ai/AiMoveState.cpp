#include "ai/AiMoveState.h"

#include <glm/geometric.hpp>

#include "ai/AiAgent.h"
#include "engine/platform/Log.h"
#include "gameplay/Level.h"
#include "gameplay/LevelSpawner.h"

bool AiMoveState::BuildRoute() {
    if (!PosWall.empty()) return true;
    const LevelSpawner* spawner = LevelSpawner::Instance();
    const Level* level = spawner ? spawner->GetLevel() : nullptr;
    if (!level) return false;
    for (const auto& model : level->GetEnemyAll()) {
        if (!model) continue;
        const glm::vec3 p = model->transform().Position();
        const int k = AiAgent::RandomInt(zOffsetMin, zOffsetMax);
        PosWall.emplace_back(p.x + wallOffset.x, p.y + wallOffset.y, p.z + static_cast<float>(k));
    }
    return !PosWall.empty();
}

void AiMoveState::Enter(AiAgent& agent) {
    // Callers come through AiAgent::TryMoveInPoint, which built the route; a direct change with no
    // walls leaves the rival standing in this state until it is changed.
    if (!BuildRoute()) return;
    if (indexPos < 0 || indexPos >= static_cast<int>(PosWall.size())) indexPos = 0;
    currentPos = PosWall[static_cast<size_t>(indexPos)];
    agent.SetDestination(currentPos);
    agent.SetStay(1);
}

void AiMoveState::Update(AiAgent& agent) {
    if (PosWall.empty()) {
        Enter(agent);  // entered with no walls: try again until the level has them
        return;
    }
    if (glm::distance(agent.Position(), currentPos) >= arrivalDistance) return;
    ++indexPos;
    if (indexPos < static_cast<int>(PosWall.size())) {
        const int r = AiAgent::RandomInt(0, 99);
        agent.ChangeState(r >= 21 ? AiStateId::IdleAttack : AiStateId::Training);
        return;
    }
    engine::Log::Info(finishText);
    indexPos = 0;
    agent.ChangeState(AiStateId::IdleAttack);
}
