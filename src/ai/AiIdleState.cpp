/*
 * Counts a drawn number of seconds down by frame time, then asks for a route each frame until one
 * exists.
 */
#include "ai/AiIdleState.h"

#include "ai/AiAgent.h"

void AiIdleState::Enter(AiAgent& agent) {
    agent.SetStay(0);
    randomTimer = static_cast<float>(AiAgent::RandomInt(1, 2));
    agent.SetDestination(agent.Position());  // stops it where it stands
}

void AiIdleState::Update(AiAgent& agent) {
    randomTimer -= agent.DeltaTime();
    if (randomTimer <= 0.0f) agent.TryMoveInPoint();
}
