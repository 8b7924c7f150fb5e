#pragma once
// Stepwise routines as C++20 coroutines. A component starts one with StartRoutine(Body());
// inside, co_await Wait(s), WaitRealtime(s), NextFrame() or WaitUntil(pred).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Component;
class RoutineRunner;

using RoutineId = uint64_t;  // 0 is never a valid id

struct WaitCondition {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until };
    Kind kind = Kind::None;
    double until = 0.0;       // GameTime / RealTime deadline
    uint64_t frame = 0;       // NextFrame: the frame it was asked in
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        RoutineRunner* runner = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }

private:
    Handle handle;
};

// Owns every running routine of a scene and resumes them once a frame.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time(&time) {}

    // Runs the routine up to its first wait at once, as the caller would expect.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    void StopAll();
    // Resumes every routine whose wait is over; routines of dead or inactive owners are dropped.
    void ResumeReady();
    size_t RunningCount() const;
    bool IsRunning(RoutineId id) const;

    const Time& Clock() const { return *time; }

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(const WaitCondition& wait) const;
    bool OwnerAlive(const Entry& entry) const;
    void Resume(Entry& entry);
    void Compact();

    const Time* time;
    std::vector<std::unique_ptr<Entry>> entries;
    RoutineId nextId = 1;
    int resumeDepth = 0;
};

namespace detail {
struct WaitAwaiter {
    WaitCondition::Kind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time: stands still while the time scale is 0.
inline detail::WaitAwaiter Wait(double seconds) { return {WaitCondition::Kind::GameTime, seconds, {}}; }
// Seconds of real time: runs on while the time scale is 0.
inline detail::WaitAwaiter WaitRealtime(double seconds) { return {WaitCondition::Kind::RealTime, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {WaitCondition::Kind::NextFrame, 0.0, {}}; }
// Checked once a frame, from the next frame on. Capture only pointers or references in a predicate
// written inline: g++ 12 destroys owning captures (shared_ptr, string) of a lambda temporary inside a
// co_await expression twice. Name the lambda first when it must own something.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitCondition::Kind::Until, 0.0, std::move(predicate)};
}

}  // namespace engine
