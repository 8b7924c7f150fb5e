/*
 * Picks a random point in the training collider's world box on entry, then hands over to
 * IdleAttack once the rival is near it.
 */
#include "ai/AiTrainingState.h"

#include <glm/geometric.hpp>

#include "ai/AiAgent.h"
#include "engine/platform/Random.h"

void AiTrainingState::Enter(AiAgent& agent) {
    if (!agent.colliderTraining) return;
    const engine::Bounds bounds = agent.colliderTraining->WorldBounds();
    engine::Random& rng = AiAgent::Rng();
    // Drawn per axis: center 4 with extent 2 gives 2 to 6.
    for (int axis = 0; axis < 3; ++axis)
        posTraining[axis] = bounds.center[axis] + rng.Range(-bounds.extents[axis], bounds.extents[axis]);
    agent.SetDestination(posTraining);
}

void AiTrainingState::Update(AiAgent& agent) {
    if (glm::distance(agent.Position(), posTraining) < arrivalDistance) agent.ChangeState(AiStateId::IdleAttack);
}
