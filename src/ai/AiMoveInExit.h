#pragma once
// Runs to the level gate's rivals' exit; there the rival is put back at its start and stands idle.
#include "ai/AiState.h"
#include "engine/Object.h"

class ExitBlock;

class AiMoveInExit : public AiState {
public:
    static constexpr float arrivalDistance = 1.0f;  // world units, in 3D

    engine::Ref<ExitBlock> exitBlock;  // the level gate, taken on entry

    AiStateId GetId() const override { return AiStateId::MoveExit; }
    void Enter(AiAgent& agent) override;
    void Update(AiAgent& agent) override;
    void Exit(AiAgent& /*agent*/) override {}
};
