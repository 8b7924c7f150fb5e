#pragma once
// The program: sets up the platform services from the options, builds the scene through one builder and
// runs it in a window (SDL2 + GL, HUD, input, sound) or headless (fixed steps, nothing of SDL touched).
#include <functional>

#include "app/desktop/CommandLine.h"

namespace engine {
class Scene;
}

namespace app {

// Fills an empty scene with everything it needs; called once, inside a creation batch.
using SceneBuilder = std::function<void(engine::Scene&)>;
// Called every frame after the front-end has filled scene.input and before scene.Tick: a bot or a test
// can overwrite the input here. Empty = no driver.
using FrameDriver = std::function<void(engine::Scene&)>;

// In the data folder: this run's log lines (the last run's in "boxer.log.1").
constexpr const char* kLogFileName = "boxer.log";

// Whole program after parsing: --help/--version/--check-png are handled here too. Returns the exit code.
int Run(const Options& options, const SceneBuilder& buildScene, const FrameDriver& perFrameDriver = {});

// The headless runner alone: applies nothing of the options but the stop conditions, the step and the
// driver. Returns the number of frames run. Stops early when `stopRequested` (if given) becomes true.
uint64_t RunHeadless(engine::Scene& scene, const Options& options, const FrameDriver& perFrameDriver,
                     const bool* stopRequested = nullptr);

}  // namespace app
