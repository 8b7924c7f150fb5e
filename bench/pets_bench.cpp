// One headless frame of the play scene with three pets following the avatar (each turning toward its
// slot, the slot holder turning round the avatar) while the avatar runs back and forth by the bag.
// Counters median_us and p99_us are single-frame times.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/ContentLoader.h"
#include "content/PlayScene.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"

namespace {

double Percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(q * static_cast<double>(v.size()) + 0.999999);
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void HeadlessFrameWithThreeFollowers(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const ContentLoadResult content = LoadContentFile(FindContentFile(std::nullopt));
    if (!content.Ok()) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    engine::ScopedPlatform platform;
    engine::Scene scene;
    scene.Load([&](engine::Scene& s) { BuildPlayScene(s, *content.data); });
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);  // the roster is built after 0.1 s
    PetManager& pets = *PetManager::Instance();
    const auto& catalogue = SaveLoadPetManager::Instance()->dataButtonInfo;
    for (size_t i = 0; i < 3; ++i) pets.AddPetInData(*catalogue[i * 3 + 2]);
    pets.EquipTopPet();
    if (pets.AllPetsSpawn.size() != 3) {
        state.SkipWithError("three followers were not spawned");
        return;
    }
    uint64_t frame = 0;
    auto frameOf = [&] {
        scene.input.BeginFrame();
        scene.input.SetAxis(engine::Axis::Horizontal, (frame / 120) % 2 ? 0.7f : -0.7f);
        ++frame;
        scene.Tick(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frameOf();
    std::vector<double> samplesUs;
    samplesUs.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frameOf();
        const auto end = std::chrono::steady_clock::now();
        if (samplesUs.size() < samplesUs.capacity())
            samplesUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["median_us"] = Percentile(samplesUs, 0.5);
    state.counters["p99_us"] = Percentile(samplesUs, 0.99);
}
BENCHMARK(HeadlessFrameWithThreeFollowers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
