// The whole headless run as `boxer --headless --autoplay` does it: the play scene, the bot, the sound
// mixer on its silent bank and the save writer thread, through the front-end's own headless loop. The
// figure that matters is cpu_us_per_frame, the processor time of the whole process (every thread) per
// frame, which is what a run's own /usr/bin/time divided by its frames shows.
#include <ctime>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/desktop/App.h"
#include "bot/AutoplayBot.h"
#include "content/ContentLoader.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveWriter.h"
#include "scene/PlayScene.h"

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void HeadlessPlayRun(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const ContentLoadResult content = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
    if (!content.Ok()) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    engine::ScopedPlatform platform;
    engine::SaveWriter::Instance().Start();
    engine::Scene scene;
    scene.Load([&](engine::Scene& s) { BuildPlayScene(s, *content.data); });
    AutoplayBot::Settings settings;
    settings.progressEvery = 0.0;
    AutoplayBot bot(settings);
    const app::FrameDriver driver = [&bot](engine::Scene& s) { bot.Drive(s); };
    app::Options options;
    options.frames = 120;
    app::RunHeadless(scene, options, driver);  // warm: every component started, buffers grown
    const uint64_t framesPerRun = static_cast<uint64_t>(state.range(0));
    options.frames = framesPerRun;
    uint64_t frames = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        frames += app::RunHeadless(scene, options, driver);
        cpu += ProcessCpuSeconds() - start;
    }
    engine::SaveWriter::Instance().Stop();
    state.counters["cpu_us_per_frame"] = frames ? cpu * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(HeadlessPlayRun)->ArgName("frames")->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
