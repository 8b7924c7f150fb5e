#pragma once
// Single-frame timing shared by the frame benchmarks: every iteration's frame is timed on its own, so the
// output carries the median and the 99th percentile of single frames (counters median_us, p99_us). The
// buffer is reserved up front, so timing allocates nothing while the frames run.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

class FrameSamples {
public:
    explicit FrameSamples(size_t capacity = size_t{1} << 20) { samplesUs.reserve(capacity); }

    // Runs `frame` once and keeps its time (samples past the capacity are dropped).
    template <class Frame>
    void Time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        if (samplesUs.size() < samplesUs.capacity())
            samplesUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    // The q-quantile (nearest rank) of the times so far, microseconds; 0 with none.
    double Percentile(double q) {
        if (samplesUs.empty()) return 0.0;
        std::sort(samplesUs.begin(), samplesUs.end());
        const auto rank = static_cast<size_t>(q * static_cast<double>(samplesUs.size()) + 0.999999);
        return samplesUs[std::clamp<size_t>(rank, 1, samplesUs.size()) - 1];
    }

    void Report(benchmark::State& state) {
        state.counters["median_us"] = Percentile(0.5);
        state.counters["p99_us"] = Percentile(0.99);
    }

private:
    std::vector<double> samplesUs;
};
