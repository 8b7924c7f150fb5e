#pragma once
// Walks to a random point of the training area, then punches there.
#include <glm/vec3.hpp>

#include "ai/AiState.h"

class AiTrainingState : public AiState {
public:
    static constexpr float arrivalDistance = 1.0f;  // world units, in 3D

    glm::vec3 posTraining{0.0f};  // the chosen point of the training area

    AiStateId GetId() const override { return AiStateId::Training; }
    void Enter(AiAgent& agent) override;
    void Update(AiAgent& agent) override;
    void Exit(AiAgent& /*agent*/) override {}
};
