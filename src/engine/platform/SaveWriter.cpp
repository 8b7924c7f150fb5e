#include "engine/platform/SaveWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr auto kRealDeadline = std::chrono::milliseconds(static_cast<int>(SaveWriter::kMinInterval * 1000));

// The writer stays in the normal class, a few steps nicer than the frame thread: where the game has
// one core to itself the frame usually keeps it when a write wakes up, and on a busy machine the
// writer still gets its fair share (an idle-class thread got almost nothing there, and a change
// waited past its two seconds). Raising a thread's nice needs no privilege.
constexpr int kWriterNiceSteps = 5;

void LowerWriterPriority() {
#if defined(__linux__)  // a thread of its own nice is Linux's
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, self);
    if (nice == -1 && errno != 0) return;
    (void)::setpriority(PRIO_PROCESS, self, std::min(nice + kWriterNiceSteps, 19));
#endif
}

// BOXER_SAVE_TRACE=FILE: every snapshot handed to Submit is appended there with the wall-clock time, so
// the crash harness can tell how old the newest change was that a kill kept off the disk. One write()
// per entry: what was traced survives a kill.
int TraceFile() {
    static const int fd = [] {
        const char* path = std::getenv("BOXER_SAVE_TRACE");
        return path && *path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

void Trace(const std::string& key, const std::string& bytes) {
    const int fd = TraceFile();
    if (fd < 0) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char head[96];
    const int length = std::snprintf(head, sizeof head, "%lld.%06ld %zu ", static_cast<long long>(now.tv_sec),
                                     now.tv_nsec / 1000, bytes.size());
    std::string entry(head, static_cast<size_t>(length));
    entry += key;
    entry += '\n';
    entry += bytes;
    entry += '\n';
    (void)!::write(fd, entry.data(), entry.size());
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
    Trace(key, bytes);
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
