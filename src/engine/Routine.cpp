/*
 * Runs coroutine bodies in steps on the thread that calls the runner. Start resumes a body at
 * once; a co_await on one of the wait helpers stores its condition in the promise, and ResumeReady
 * later tests that condition and resumes the body. Stopping only marks an entry, and Compact frees
 * it once no resume is under way, so a body may stop itself or others.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& promise = h.promise();
    const Time& clock = promise.runner->Clock();
    promise.wait.kind = kind;
    promise.wait.predicate = std::move(predicate);
    promise.wait.frame = clock.frameCount;
    // Deadlines are absolute: Wait(2) at game time 10 is due once the time reaches 12.
    if (kind == WaitCondition::Kind::GameTime) promise.wait.until = clock.time + seconds;
    if (kind == WaitCondition::Kind::RealTime) promise.wait.until = clock.realtimeSinceStartup + seconds;
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return 0;
    // Must come before the first resume, because await_suspend reads the clock through this
    // pointer.
    routine.GetHandle().promise().runner = this;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner.Reset(owner);
    entry->routine = std::move(routine);
    // Stays good if the body starts more routines: the vector may reallocate, but the entry itself
    // does not move.
    Entry* raw = entry.get();
    entries.push_back(std::move(entry));
    RoutineId id = raw->id;
    Resume(*raw);
    Compact();
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e->id == id) e->stopped = true;
    Compact();
}

void RoutineRunner::StopAllOf(const Component* owner) {
    for (auto& e : entries)
        if (e->owner.Get() == owner || !e->owner) e->stopped = true;
    Compact();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries) e->stopped = true;
    Compact();
}

bool RoutineRunner::Ready(const WaitCondition& wait) const {
    switch (wait.kind) {
        case WaitCondition::Kind::None: return true;
        case WaitCondition::Kind::GameTime: return time->time >= wait.until;
        case WaitCondition::Kind::RealTime: return time->realtimeSinceStartup >= wait.until;
        case WaitCondition::Kind::NextFrame: return time->frameCount > wait.frame;
        // The frame test comes first, so a predicate asked in frame 7 is first called in frame 8.
        case WaitCondition::Kind::Until: return time->frameCount > wait.frame && (!wait.predicate || wait.predicate());
    }
    return true;
}

bool RoutineRunner::OwnerAlive(const Entry& entry) const {
    Component* owner = entry.owner.Get();
    if (!owner || owner->IsDestroyPending()) return false;
    return owner->gameObject().ActiveInHierarchy();
}

void RoutineRunner::Resume(Entry& entry) {
    entry.running = true;
    // A count, not a flag, since a body that calls Start resumes another routine inside this one.
    ++resumeDepth;
    entry.routine.GetHandle().resume();
    --resumeDepth;
    entry.running = false;
    if (entry.routine.Done()) entry.stopped = true;
}

void RoutineRunner::ResumeReady() {
    // Held over the whole loop so that a Stop from inside a body cannot erase entries and shift
    // the indices still to be visited.
    ++resumeDepth;
    // Index loop: routines started while resuming are appended and have already run their first step.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.stopped) continue;
        if (!OwnerAlive(e)) {
            // Final: activating the owner again later does not bring the routine back.
            e.stopped = true;
            continue;
        }
        if (Ready(e.routine.GetHandle().promise().wait)) Resume(e);
    }
    --resumeDepth;
    Compact();
}

void RoutineRunner::Compact() {
    if (resumeDepth > 0) return;  // never free a frame that may be executing
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

size_t RoutineRunner::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id && !e->stopped; });
}

}  // namespace engine
