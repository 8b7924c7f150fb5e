/*
 * Keeps one state object per slot and forwards each step to the current one; an empty slot makes
 * the step do nothing.
 */
#include "ai/AiStateMachine.h"

AiStateMachine::AiStateMachine(AiAgent& owner) : agent(&owner) {}

void AiStateMachine::RegisterState(std::unique_ptr<AiState> state) {
    if (!state) return;
    const auto slot = static_cast<size_t>(state->GetId());
    if (slot < states.size()) states[slot] = std::move(state);
}

AiState* AiStateMachine::GetState(AiStateId stateId) const {
    const auto slot = static_cast<size_t>(stateId);
    return slot < states.size() ? states[slot].get() : nullptr;
}

void AiStateMachine::ChangeState(AiStateId newState) {
    if (AiState* current = GetState(currentState)) current->Exit(*agent);
    // Set before Enter, so a state that changes state while entering has its own Exit run. Passing
    // the current state restarts it.
    currentState = newState;
    if (AiState* next = GetState(currentState)) next->Enter(*agent);
}

void AiStateMachine::Update() {
    if (AiState* current = GetState(currentState)) current->Update(*agent);
}
