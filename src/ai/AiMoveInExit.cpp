/*
 * Watches the distance to the gate's exit point; without a gate or point the rival waits in this
 * state.
 */
#include "ai/AiMoveInExit.h"

#include <glm/geometric.hpp>

#include "ai/AiAgent.h"
#include "gameplay/ExitBlock.h"

void AiMoveInExit::Enter(AiAgent& agent) {
    exitBlock.Reset(ExitBlock::Instance());
    if (exitBlock && exitBlock->exitAiPos) agent.SetDestination(exitBlock->exitAiPos->transform().Position());
}

void AiMoveInExit::Update(AiAgent& agent) {
    if (!exitBlock || !exitBlock->exitAiPos) return;
    if (glm::distance(agent.Position(), exitBlock->exitAiPos->transform().Position()) < arrivalDistance) {
        // Teleport first: Idle's Enter takes the position found then as its destination.
        agent.TeleportStarPos();
        agent.ChangeState(AiStateId::Idle);
    }
}
