#pragma once
// One state of a rival's machine. The five states implement this directly; each keeps its own members
// for the rival's whole life, so they persist between visits.
#include "ai/AiStateId.h"

class AiAgent;

class AiState {
public:
    virtual ~AiState() = default;
    virtual AiStateId GetId() const = 0;
    virtual void Enter(AiAgent& agent) = 0;
    virtual void Update(AiAgent& agent) = 0;
    virtual void Exit(AiAgent& agent) = 0;
};
