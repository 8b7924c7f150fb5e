#pragma once
// Throws punches for 2 to 9 whole seconds of game time, then leaves for the exit, the next wall or the
// training mat.
#include "ai/AiState.h"

class AiAttackState : public AiState {
public:
    float timerAttack = 0.0f;  // seconds of punching left

    AiStateId GetId() const override { return AiStateId::IdleAttack; }
    void Enter(AiAgent& agent) override;
    void Update(AiAgent& agent) override;
    void Exit(AiAgent& /*agent*/) override {}
};
