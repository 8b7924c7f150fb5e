#pragma once
// Saves off the frame thread. A save serialises its record at once (on the caller's thread) and hands
// the bytes here; one writer thread puts them on disk. For each file only the newest snapshot counts:
// one that a newer one replaced before it was written is dropped. While changes keep coming a file is
// written at most once every kMinInterval seconds of play, and always within kMinInterval of its last
// change (also when play is paused and nothing pumps: the writer keeps its own real-time deadline).
// Flush() writes everything pending at once and waits for the disk: on exit, signals, scene reloads,
// and in tests that read a file right after saving it. Writes go out in order, so a file never moves
// backwards.
//
// Until Start() (unit tests, tools) and after Stop(), Submit writes at once on the caller's thread.
// StartOnFrameThread() keeps the same rule with no thread (the browser has none to spare): what is due
// is written inside Pump, Poll and Flush, on the caller's thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class SaveWriter {
public:
    static constexpr double kMinInterval = 2.0;  // seconds

    // Writes `bytes` to where it belongs; runs on the writer thread (or inline), one at a time.
    using Write = std::function<void(const std::string& bytes)>;

    static SaveWriter& Instance();

    // Main thread. `key` names the file (one pending snapshot per key).
    void Submit(const std::string& key, std::string bytes, Write write);
    // Main thread, once a frame, with the play clock (seconds; a clock that went back starts afresh).
    void Pump(double nowSeconds);
    // Everything pending is written now; returns once it is on disk (or failed and was reported).
    void Flush();

    // Frame thread, once a frame also while play is paused: in the frame-thread mode, writes what is due
    // by the real-time deadline (Pump is not called while nothing plays). Does nothing otherwise.
    void Poll();

    void Start();
    void StartOnFrameThread();
    void Stop();  // flushes, then ends the thread
    bool Running() const;

    uint64_t WritesDone(const std::string& key) const;  // snapshots written for the key, for measuring

    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

private:
    struct Slot {
        std::string bytes;
        Write write;
        bool pending = false;  // newer than what was handed over
        double lastHandOff = -1e300;
        bool clockReset = false;  // handed over by the writer's own deadline: the play clock starts afresh
        std::chrono::steady_clock::time_point firstPending{};
        uint64_t written = 0;
    };
    struct Job {
        std::string key;
        std::string bytes;
        Write write;
    };

    void HandOff(const std::string& key, Slot& slot);  // mutex held
    void HandOffOverdue();                             // mutex held: pending past the real-time deadline
    void WriteQueued(std::unique_lock<std::mutex>& lock);  // frame-thread mode: the queue, here and now
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;  // to the writer: a job, a deadline, or stop
    std::condition_variable done;  // to Flush: the queue ran dry
    std::map<std::string, Slot> slots;
    std::map<std::string, Job> queue;  // handed over, not yet written; newest per key
    int inFlight = 0;
    bool running = false;
    bool stopping = false;
    bool onFrameThread = false;  // no writer thread: Pump, Poll and Flush write
    std::thread thread;
};

}  // namespace engine
