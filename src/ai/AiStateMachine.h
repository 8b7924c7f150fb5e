#pragma once
// One per rival: a slot per AiStateId holding that state's object, and the current state.
#include <array>
#include <memory>

#include "ai/AiState.h"
#include "ai/AiStateId.h"

class AiAgent;

class AiStateMachine {
public:
    std::array<std::unique_ptr<AiState>, kAiStateCount> states;  // indexed by the id; a slot may be empty
    AiAgent* agent;                                              // the rival it drives (owns this machine)
    AiStateId currentState = AiStateId::Idle;

    explicit AiStateMachine(AiAgent& agent);

    // Puts the state into the slot of its id, replacing what was there.
    void RegisterState(std::unique_ptr<AiState> state);
    // The state in that slot, or nullptr.
    AiState* GetState(AiStateId stateId) const;
    // Exit of the current state, then Enter of the new one, at once (a change inside Update enters the
    // new state in the same frame; its Update first runs in the next).
    void ChangeState(AiStateId newState);
    // The current state's Update, if its slot is filled.
    void Update();
};
