// Cost of saving the player's progress, which happens synchronously after every change of progress.
// progress/save is one NimboGame::SaveProgress of a record whose pet text holds 100 owned pets (plus
// statistics and three shop lists), on the real disk: serialise, keep the backup, atomic replace.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/NimboGame.h"
#include "core/SavesNB.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace {

std::string Large(double coefficient, int magnitude) {
    char text[96];
    std::snprintf(text, sizeof text, R"({"coefficient":%.17g,"magnitude":%d,"isZero":%s})", coefficient, magnitude,
                  coefficient == 0 ? "true" : "false");
    return text;
}

// Owned pets as the pet roster stores them: index, two large numbers, flags, name, hideFlags.
std::string PetJson(int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += R"({"indexPet":)" + std::to_string(i % 40) + R"(,"firstNumber":)" +
               Large(1.0 + (i * 37 % 999) / 3.7, i / 10) + R"(,"secondNumber":)" + Large(2.25 + i % 7, i / 12) +
               R"(,"isSelect":)" + (i < 3 ? "true" : "false") + R"(,"isOpen":true,"name":"","hideFlags":0})";
    }
    return out + "]";
}

std::string ShopJson(int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += R"({"price":)" + Large(1.5 * (i + 1), i / 3) + R"(,"isOpen":)" + (i < 4 ? "true" : "false") +
               R"(,"isSelect":)" + (i == 2 ? "true" : "false") + "}";
    }
    return out + "]";
}

SavesNB RealisticRecord() {
    SavesNB r;
    r.isFirstSession = false;
    r.saveDataStatisticsPlayer = R"({"damage":)" + Large(12.5, 4) + R"(,"currentCountLevel":)" + Large(7, 0) +
                                 R"(,"currentLevelPlayer":)" + Large(3, 0) + R"(,"cupCount":)" + Large(640.25, 2) + "}";
    r.savePetJson = PetJson(100);
    r.saveWeaponJson = ShopJson(12);
    r.saveTrailJson = ShopJson(10);
    r.saveSkinJson = ShopJson(8);
    r.openLevel = 6;
    r.currentLevel = 7;
    return r;
}

struct Quiet {
    Quiet() { engine::Log::SetConsoleEnabled(false); }  // one "SaveProgress" line per save would flood the output
    ~Quiet() { engine::Log::SetConsoleEnabled(true); }
};

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

void BM_ProgressSave(benchmark::State& state) {
    Quiet quiet;
    engine::ScopedPlatform platform;
    NimboGame::savesData = RealisticRecord();
    NimboGame::SaveProgress();  // warm: the folder exists and the file is known good, as in play
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        NimboGame::SaveProgress();
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    state.counters["median_ms"] = Median(samples) * 1e3;
    state.counters["file_bytes"] = static_cast<double>(engine::ReadWholeFile(NimboGame::ProgressFilePath())->size());
    state.counters["pet_text_bytes"] = static_cast<double>(NimboGame::savesData.savePetJson.size());
    NimboGame::savesData = SavesNB{};
}
BENCHMARK(BM_ProgressSave)->Name("progress/save")->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The CPU part of a save alone.
void BM_ProgressSerialise(benchmark::State& state) {
    const SavesNB record = RealisticRecord();
    for (auto _ : state) benchmark::DoNotOptimize(record.ToFileText());
}
BENCHMARK(BM_ProgressSerialise)->Name("progress/serialise")->Unit(benchmark::kMicrosecond);

// Reading the same file back, as at start-up.
void BM_ProgressParse(benchmark::State& state) {
    const std::string text = RealisticRecord().ToFileText();
    for (auto _ : state) benchmark::DoNotOptimize(SavesNB::FromFileText(text));
}
BENCHMARK(BM_ProgressParse)->Name("progress/parse")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
