/*
 * Each frame turns the cube and rewrites the two text lines, skipping a reference that is not set.
 */
#include "services/DebugViewing.h"

#include <cstdio>
#include <string>

#include "engine/Scene.h"

void DebugViewing::Update() {
    const engine::Scene& s = scene();
    // Scaled by the frame time: a step of 0.1 seconds turns it 3 degrees.
    if (cubeRotation) cubeRotation->transform().RotateLocal({0.0f, 1.0f, 0.0f}, kDegreesPerSecond * s.time.deltaTime);
    if (timeScale) {
        char scale[32];
        std::snprintf(scale, sizeof scale, "%g", static_cast<double>(s.time.timeScale));
        timeScale->text = std::string("timeScale: ") + scale;
    }
    if (audioPause) audioPause->text = std::string("audioPause: ") + (s.audioPaused ? "True" : "False");
}
