// One headless frame of the play scene with three pets following the avatar (each turning toward its
// slot, the slot holder turning round the avatar) while the avatar runs back and forth by the bag.
// Counters median_us and p99_us are single-frame times.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameSamples.h"

#include "content/ContentLoader.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "pets/ButtonPetsInfo.h"
#include "pets/PetManager.h"
#include "pets/SaveLoadPetManager.h"
#include "scene/PlayScene.h"

namespace {

void HeadlessFrameWithThreeFollowers(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const ContentLoadResult content = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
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
    FrameSamples samples;
    for (auto _ : state) samples.Time(frameOf);
    samples.Report(state);
}
BENCHMARK(HeadlessFrameWithThreeFollowers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
