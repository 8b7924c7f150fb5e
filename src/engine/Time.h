#pragma once

namespace engine {

// The scene's clocks. Game time is scaled by timeScale (0 stops it); real time is not.
struct Time {
    float deltaTime = 0.0f;          // seconds of game time this frame
    float unscaledDeltaTime = 0.0f;  // seconds of real time this frame
    float timeScale = 1.0f;          // 0 stops game time, 1 is normal
    double time = 0.0;               // game seconds since the scene started
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 1.0f / 60.0f;  // physics step, seconds of game time
    uint64_t frameCount = 0;
};

}  // namespace engine
