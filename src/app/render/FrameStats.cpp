/*
 * Turns frame times in milliseconds into summary figures, either from a whole list at once or as a
 * running sum over a ring of recent samples.
 */
#include "app/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

FrameTimeSummary Summarise(std::vector<double> ms) {
    FrameTimeSummary s;
    s.frames = ms.size();
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    s.medianMs = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
    // With 150 samples the rank is ceil(148.5) = 149, which is index 148 of the sorted list.
    size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    s.p99Ms = ms[std::clamp<size_t>(rank, 1, n) - 1];
    double total = 0.0;
    for (double v : ms) total += v;
    s.meanMs = total / static_cast<double>(n);
    s.maxMs = ms.back();
    return s;
}

std::string SummaryJson(const FrameTimeSummary& s, double firstFrameMs) {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "{\"frames\":%zu,\"median_ms\":%.3f,\"p99_ms\":%.3f,\"mean_ms\":%.3f,\"max_ms\":%.3f,\"first_frame_ms\":%.3f}",
        s.frames, s.medianMs, s.p99Ms, s.meanMs, s.maxMs, firstFrameMs);
    return line;
}

void FrameTimeMeter::Add(double ms) {
    // In a full ring, next points at the oldest sample, which must leave the sum before being
    // overwritten.
    if (count == kWindow)
        sum -= ring[next];
    else
        ++count;
    ring[next] = ms;
    sum += ms;
    next = (next + 1) % kWindow;
}

}  // namespace app
