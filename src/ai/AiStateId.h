#pragma once
// The five states of a rival boxer; the values index the state machine's slots.
#include <cstddef>
#include <cstdint>

enum class AiStateId : int32_t {
    Idle = 0,         // AiIdleState
    MoveInPoint = 1,  // AiMoveState
    IdleAttack = 2,   // AiAttackState
    MoveExit = 3,     // AiMoveInExit
    Training = 4,     // AiTrainingState
};

inline constexpr size_t kAiStateCount = 5;  // as many slots as AiStateId has names
