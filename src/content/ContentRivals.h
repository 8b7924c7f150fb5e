#pragma once
// The rival boxers of the level: who they are, where each starts, how it walks and how it looks, and how
// many of them each level has (the first `perLevel[n − 1]` of the list are on level n).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct RivalDef {
    std::string name = "Rival";                 // shown over its head
    glm::vec3 position{0.0f};                   // where it starts, on the floor
    float yawDegrees = 0.0f;                    // 0 faces +z
    int32_t initialState = 0;                   // AiStateId it enters at start-up
    bool displayAvatar = false;                 // wears a random skin, new at every return to its start
    float speed = 4.5f;                         // nav agent top speed, world units per second
    float stoppingDistance = 0.3f;              // nav agent, world units; below every arrival distance
    glm::vec4 shorts{0.2f, 0.2f, 0.2f, 1.0f};   // colour of its shorts
    glm::vec4 gloves{0.2f, 0.6f, 0.9f, 1.0f};   // colour of its gloves until it wears a shop glove
};

struct RivalsDef {
    std::vector<RivalDef> agents;
    std::vector<int32_t> perLevel;  // one entry per level, each at most agents.size()
};
