#pragma once
// Walks to the next point of the rival's route, one point beside each wall of the level; there it
// punches (or, now and then, goes training). After the last point the route starts again.
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "ai/AiState.h"

class AiMoveState : public AiState {
public:
    static constexpr float arrivalDistance = 1.7f;  // world units, in 3D (height included)
    static constexpr glm::vec3 wallOffset{-2.0f, -4.0f, 0.0f};  // from each wall model's origin
    static constexpr int zOffsetMin = -3;  // whole units, drawn anew for each wall
    static constexpr int zOffsetMax = 2;
    static constexpr std::string_view finishText = "FinishAiPos";

    std::vector<glm::vec3> PosWall;  // the route, in the level's wall order; taken at start-up (or on the first visit when the level had no walls then)
    glm::vec3 currentPos{0.0f};      // the route point being walked to
    int indexPos = 0;                // its index in PosWall; kept across trips to the exit

    AiStateId GetId() const override { return AiStateId::MoveInPoint; }
    void Enter(AiAgent& agent) override;
    void Update(AiAgent& agent) override;
    void Exit(AiAgent& /*agent*/) override {}

    // Builds the route from the current level's wall models if it is still empty. False while the level
    // has no wall model (the route stays empty and is built on a later try).
    bool BuildRoute();
};
