// One headless frame (Scene::Tick at the fixed step) of the demo scene, with the avatar running so the
// motor, the camera rig, the popups and the HUD model all do their work; and of the play scene with the
// autoplay bot punching, breaking walls and saving progress as a player would. Each tick is also timed
// on its own, so the output carries the median and the 99th percentile of single frames (counters
// median_us, p99_us).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameSamples.h"

#include "bot/AutoplayBot.h"
#include "content/ContentLoader.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveWriter.h"
#include "scene/DemoScene.h"
#include "scene/PlayScene.h"

namespace {

void HeadlessDemoTick(benchmark::State& state) {
    engine::ScopedPlatform platform;
    engine::Scene scene;
    scene.Load(BuildDemoScene);
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60.0f);  // warm: every component started, buffers grown
    FrameSamples samples;
    uint64_t frame = 0;
    for (auto _ : state) {
        scene.input.BeginFrame();
        // Run in a slow zig-zag so the avatar keeps moving and never leaves the floor.
        scene.input.SetAxis(engine::Axis::Vertical, (frame / 300) % 2 ? -1.0f : 1.0f);
        scene.input.SetAxis(engine::Axis::Horizontal, (frame / 90) % 2 ? 0.6f : -0.6f);
        ++frame;
        samples.Time([&] { scene.Tick(1.0f / 60.0f); });
    }
    samples.Report(state);
}
BENCHMARK(HeadlessDemoTick)->Unit(benchmark::kMicrosecond);

// The real level, as the game runs it: every punch on the bag saves, and the save writer thread puts
// the newest record on disk (atomic, with fsync) at most once per two seconds of play, so the frame
// itself only serialises. SyncSaves=1 writes on the frame thread instead, as it once was.
void HeadlessPlayTick(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const ContentLoadResult content = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
    if (!content.Ok()) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    engine::ScopedPlatform platform;
    const bool writerThread = state.range(0) == 0;
    if (writerThread) engine::SaveWriter::Instance().Start();
    engine::Scene scene;
    scene.Load([&](engine::Scene& s) { BuildPlayScene(s, *content.data); });
    AutoplayBot::Settings settings;
    settings.progressEvery = 0.0;
    AutoplayBot bot(settings);
    auto frameOf = [&] {
        scene.input.BeginFrame();
        bot.Drive(scene);
        scene.Tick(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frameOf();
    FrameSamples samples;
    for (auto _ : state) samples.Time(frameOf);
    samples.Report(state);
    if (writerThread) engine::SaveWriter::Instance().Stop();
}
BENCHMARK(HeadlessPlayTick)->ArgName("SyncSaves")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
