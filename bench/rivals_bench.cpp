// One headless frame of the play scene with 0, 10, 100, 200 and 1000 rival boxers walking, punching and
// training (named rivals/frame/N). Each frame is also timed on its own: median_us and p99_us, the
// cost per rival over the empty level (per_rival_us), and the heap allocations per frame once warm
// (allocs_per_frame, counted by the replaced global operator new below).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameSamples.h"

#include "content/ContentLoader.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "scene/PlayScene.h"

namespace {
std::atomic<uint64_t> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 3600;  // 60 s: every route built, every state visited, buffers grown

// The shipped level with `count` rivals spread over the start area, all of them out on every level.
ContentData WithRivals(const ContentData& shipped, int count) {
    ContentData data = shipped;
    const std::vector<RivalDef> cast = shipped.rivals.agents;
    data.rivals.agents.clear();
    for (int i = 0; i < count; ++i) {
        RivalDef def = cast[static_cast<size_t>(i) % cast.size()];
        def.name += std::to_string(i);
        def.position = {-9.0f + static_cast<float>(i % 19), 0.0f, -6.0f + static_cast<float>((i / 19) % 12)};
        data.rivals.agents.push_back(def);
    }
    for (int32_t& n : data.rivals.perLevel) n = count;
    // The interstitial countdown starts its routines once an interval; kept out of the measured frames.
    data.tuning.ads.fullscreenAdInterval = 1e6f;
    return data;
}

double baseMedianUs = 0.0;  // the empty level's median, measured first

void RivalsFrame(benchmark::State& state, const ContentData* shipped, int count) {
    const ContentData content = WithRivals(*shipped, count);
    engine::ScopedPlatform platform;
    engine::Scene scene;
    scene.Load([&](engine::Scene& s) { BuildPlayScene(s, content); });
    for (int i = 0; i < kWarmFrames; ++i) scene.Tick(kFrame);
    FrameSamples samples(size_t{1} << 18);
    uint64_t frames = 0;
    const uint64_t allocationsBefore = allocations.load();
    for (auto _ : state) {
        samples.Time([&] { scene.Tick(kFrame); });
        ++frames;
    }
    // The samples were reserved before counting began; nothing else of the benchmark allocates here.
    const uint64_t allocated = allocations.load() - allocationsBefore;
    samples.Report(state);
    const double median = samples.Percentile(0.5);
    if (count == 0) baseMedianUs = median;
    state.counters["per_rival_us"] = count > 0 ? (median - baseMedianUs) / count : 0.0;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    const ContentLoadResult loaded = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
    if (!loaded.Ok()) return 2;
    static const ContentData shipped = *loaded.data;
    for (int count : {0, 10, 100, 200, 1000})
        benchmark::RegisterBenchmark(("rivals/frame/" + std::to_string(count)).c_str(),
                                     [count](benchmark::State& s) { RivalsFrame(s, &shipped, count); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(count >= 1000 ? 3000 : 6000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
