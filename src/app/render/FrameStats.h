#pragma once
// Frame-time figures for --bench-frames and the frame-time overlay.
#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct FrameTimeSummary {
    size_t frames = 0;
    double medianMs = 0.0;
    double p99Ms = 0.0;  // nearest rank: 99% of frames took at most this
    double meanMs = 0.0;
    double maxMs = 0.0;
};

// Order of `samplesMs` does not matter; empty gives zeros.
FrameTimeSummary Summarise(std::vector<double> samplesMs);
// One JSON line: {"frames":N,"median_ms":...,"p99_ms":...,"mean_ms":...,"max_ms":...}
std::string SummaryJson(const FrameTimeSummary& s, double firstFrameMs);

// A running average over the last frames, for the on-screen frame time.
class FrameTimeMeter {
public:
    void Add(double ms);
    double AverageMs() const { return count ? sum / static_cast<double>(count) : 0.0; }

private:
    static constexpr size_t kWindow = 30;
    double ring[kWindow] = {};
    size_t next = 0, count = 0;
    double sum = 0.0;
};

}  // namespace app
