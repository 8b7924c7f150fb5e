#include "engine/platform/SaveWriter.h"

#include <algorithm>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {

namespace {

constexpr auto kRealDeadline = std::chrono::milliseconds(static_cast<int>(SaveWriter::kMinInterval * 1000));

// The writer yields to the frame: where the game has one core to itself, a write woken by the frame
// thread would otherwise take that core in the middle of the frame (a 0.1 ms longer frame every save).
// An idle-class thread still gets a sliver of a busy core, and the whole core while the frame thread
// waits for the display or in Flush, which is all a write every two seconds needs.
void LowerWriterPriority() {
#if defined(__linux__)
    sched_param none{};
    (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
#endif
}

}  // namespace

SaveWriter& SaveWriter::Instance() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::~SaveWriter() { Stop(); }

bool SaveWriter::Running() const {
    std::lock_guard lock(mutex);
    return running;
}

void SaveWriter::Submit(const std::string& key, std::string bytes, Write write) {
    std::unique_lock lock(mutex);
    Slot& slot = slots[key];
    if (!running) {
        ++slot.written;
        lock.unlock();
        write(bytes);
        return;
    }
    if (!slot.pending) slot.firstPending = std::chrono::steady_clock::now();
    slot.bytes = std::move(bytes);
    slot.write = std::move(write);
    slot.pending = true;
    wake.notify_one();  // the writer may need an earlier deadline
}

void SaveWriter::HandOff(const std::string& key, Slot& slot) {
    queue[key] = Job{key, std::move(slot.bytes), std::move(slot.write)};  // replaces an unwritten older one
    slot.bytes.clear();
    slot.write = nullptr;
    slot.pending = false;
    wake.notify_one();
}

void SaveWriter::Pump(double nowSeconds) {
    std::unique_lock lock(mutex);
    if (!running) return;
    for (auto& [key, slot] : slots) {
        if (slot.clockReset || nowSeconds < slot.lastHandOff) {
            slot.lastHandOff = slot.clockReset ? nowSeconds : -1e300;
            slot.clockReset = false;
        }
        if (!slot.pending || nowSeconds - slot.lastHandOff < kMinInterval) continue;
        slot.lastHandOff = nowSeconds;
        HandOff(key, slot);
    }
    if (onFrameThread) {
        HandOffOverdue();
        WriteQueued(lock);
    }
}

void SaveWriter::Poll() {
    std::unique_lock lock(mutex);
    if (!running || !onFrameThread) return;
    HandOffOverdue();
    WriteQueued(lock);
}

void SaveWriter::HandOffOverdue() {
    const auto now = std::chrono::steady_clock::now();
    for (auto& [key, slot] : slots)
        if (slot.pending && now >= slot.firstPending + kRealDeadline) {
            slot.clockReset = true;
            HandOff(key, slot);
        }
}

void SaveWriter::WriteQueued(std::unique_lock<std::mutex>& lock) {
    while (!queue.empty()) {
        Job job = std::move(queue.begin()->second);
        queue.erase(queue.begin());
        lock.unlock();
        job.write(job.bytes);
        lock.lock();
        ++slots[job.key].written;
    }
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex);
    if (!running) return;
    for (auto& [key, slot] : slots)
        if (slot.pending) HandOff(key, slot);
    if (onFrameThread) return WriteQueued(lock);
    done.wait(lock, [this] { return queue.empty() && inFlight == 0; });
}

void SaveWriter::Start() {
    std::lock_guard lock(mutex);
    if (running) return;
    running = true;
    stopping = false;
    onFrameThread = false;
    thread = std::thread([this] { Run(); });
}

void SaveWriter::StartOnFrameThread() {
    std::lock_guard lock(mutex);
    if (running) return;
    running = true;
    onFrameThread = true;
}

void SaveWriter::Stop() {
    {
        std::unique_lock lock(mutex);
        if (!running) return;
    }
    Flush();
    {
        std::lock_guard lock(mutex);
        if (onFrameThread) {
            running = onFrameThread = false;
            return;
        }
        stopping = true;
        wake.notify_one();
    }
    thread.join();
    std::lock_guard lock(mutex);
    running = false;
}

uint64_t SaveWriter::WritesDone(const std::string& key) const {
    std::lock_guard lock(mutex);
    auto it = slots.find(key);
    return it == slots.end() ? 0 : it->second.written;
}

void SaveWriter::Run() {
    LowerWriterPriority();
    std::unique_lock lock(mutex);
    while (true) {
        if (!queue.empty()) {
            Job job = std::move(queue.begin()->second);
            queue.erase(queue.begin());
            ++inFlight;
            lock.unlock();
            job.write(job.bytes);
            lock.lock();
            --inFlight;
            ++slots[job.key].written;
            if (queue.empty() && inFlight == 0) done.notify_all();
            continue;
        }
        if (stopping) return;
        // Nothing handed over: sleep until the earliest real-time deadline of a pending snapshot, so a
        // paused game (nobody pumping) still has its change on disk within the interval.
        auto deadline = std::chrono::steady_clock::time_point::max();
        for (const auto& [key, slot] : slots)
            if (slot.pending) deadline = std::min(deadline, slot.firstPending + kRealDeadline);
        if (deadline == std::chrono::steady_clock::time_point::max()) {
            wake.wait(lock);
        } else if (wake.wait_until(lock, deadline) == std::cv_status::timeout) {
            HandOffOverdue();
        }
    }
}

}  // namespace engine
