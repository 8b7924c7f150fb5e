#pragma once
// Stands still for 1 or 2 seconds of game time, then walks to the next wall.
#include "ai/AiState.h"

class AiIdleState : public AiState {
public:
    float randomTimer = 0.0f;  // seconds left before moving on

    AiStateId GetId() const override { return AiStateId::Idle; }
    void Enter(AiAgent& agent) override;
    void Update(AiAgent& agent) override;
    void Exit(AiAgent& /*agent*/) override {}
};
