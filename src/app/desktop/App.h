#pragma once
// The program: sets up the platform services from the options, builds the scene through one builder and
// runs it in a window (SDL2 + GL, HUD, input, sound) or headless (fixed steps, nothing of SDL touched).
#include <cstdint>
#include <functional>
#include <string>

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
// Builds the scene again in place, between frames, in the language the game has now (a language switch).
using SceneReloader = std::function<void(engine::Scene&)>;

// What a run is made of. `reload` serves the language switch (empty: the scene is built anew);
// `screenshotWanted`, after each frame a window drew, names a screenshot to keep in --shots DIR ("": none).
struct Game {
    SceneBuilder build;
    FrameDriver driver;
    SceneReloader reload;
    std::function<std::string(const engine::Scene&)> screenshotWanted;
};

// What a run saw, for the bot's report: the frames run, the language switches made and the language at
// the end, and in a window the frames whose HUD did not reach the screen (its painter drew nothing, or
// drawing it raised a GL error).
struct RunReport {
    bool window = false;
    uint64_t frames = 0;
    int languageSwitches = 0;
    std::string language;  // "ru" or "en"
    uint64_t hudEmptyFrames = 0;
    uint64_t hudDrawErrors = 0;
    // ,"key":value members for the bot's JSON object.
    std::string JsonMembers() const;
};

// In the data folder: this run's log lines (the last run's in "boxer.log.1").
constexpr const char* kLogFileName = "boxer.log";

// Whole program after parsing: --help/--version/--check-png are handled here too. Returns the exit code.
int Run(const Options& options, const Game& game, RunReport* report = nullptr);


// The headless runner alone: applies nothing of the options but the stop conditions, the step, the
// driver and the language switches (--switch-lang, through `reload`). Returns the number of frames run.
// Stops early when `stopRequested` (if given) becomes true.
uint64_t RunHeadless(engine::Scene& scene, const Options& options, const FrameDriver& perFrameDriver,
                     const bool* stopRequested = nullptr, const SceneReloader& reload = {},
                     RunReport* report = nullptr);

}  // namespace app
