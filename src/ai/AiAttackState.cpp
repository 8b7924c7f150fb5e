#include "ai/AiAttackState.h"

#include "ai/AiAgent.h"

void AiAttackState::Enter(AiAgent& agent) {
    timerAttack = static_cast<float>(AiAgent::RandomInt(2, 9));
    // The destination stays: a rival still short of its point finishes the walk while punching.
    agent.SetAttackTriggers();
}

void AiAttackState::Update(AiAgent& agent) {
    if (timerAttack <= 0.0f) {
        const int r = AiAgent::RandomInt(0, 99);
        if (r <= 10) {
            agent.ChangeState(AiStateId::MoveExit);
        } else if (r <= 49) {
            agent.TryMoveInPoint();
        } else {
            agent.ChangeState(AiStateId::Training);
        }
        return;
    }
    agent.SetAttackTriggers();
    timerAttack -= agent.DeltaTime();
}
