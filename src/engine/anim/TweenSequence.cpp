// Sequences: a timeline laid out from appended and joined tweens, intervals and callbacks.
#include <algorithm>

#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSlots.h"

namespace engine {

using tween_detail::CallKind;
using tween_detail::SequenceState;
using tween_detail::StepKind;
using tween_detail::TweenState;

// --- Handle ---

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    if (runner) runner->AddToSequence(*this, tween, false);
    return *this;
}

// A joined tween starts together with the last appended tween, not when that tween ends.
SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    if (runner) runner->AddToSequence(*this, tween, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (TweenRunner::SequenceSlot* sequence = runner ? runner->Find(*this) : nullptr) {
        TweenRunner::SequenceStep& step = sequence->steps.emplace_back();
        step.kind = StepKind::Interval;
        // A negative interval would move the end of the timeline back: -1 after a 2 s tween would
        // start the next step at 1 s.
        step.interval = std::max(seconds, 0.0f);
    }
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    if (TweenRunner::SequenceSlot* sequence = runner ? runner->Find(*this) : nullptr) {
        TweenRunner::SequenceStep& step = sequence->steps.emplace_back();
        step.kind = StepKind::Callback;
        step.callback = std::move(callback);
    }
    return *this;
}

SequenceHandle SequenceHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRunner::SequenceSlot* sequence = runner ? runner->Find(*this) : nullptr)
        sequence->onComplete = std::move(callback);
    return *this;
}

SequenceHandle SequenceHandle::SetLink(const Object& owner) const {
    if (TweenRunner::SequenceSlot* sequence = runner ? runner->Find(*this) : nullptr) {
        sequence->link = owner.LivenessToken();
        // SequenceTargetsAlive follows `link` only when this flag is set, because an unlinked
        // sequence has an empty pointer there.
        sequence->linked = true;
    }
    return *this;
}

void SequenceHandle::Kill(bool complete) const {
    // KillSequence takes a bare index, so Find must first prove that the slot still belongs to
    // this handle and not to a later sequence that reuses it.
    if (runner && runner->Find(*this)) runner->KillSequence(index, complete);
}

bool SequenceHandle::IsActive() const { return runner && runner->Find(*this); }

// --- Runner side ---

SequenceHandle TweenRunner::Sequence() {
    uint32_t index;
    if (!freeSequences.empty()) {
        index = freeSequences.back();
        freeSequences.pop_back();
    } else {
        index = static_cast<uint32_t>(sequences.size());
        sequences.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots. Steps, link and onComplete need no
    // reset here, since FreeSequence has already cleared them.
    SequenceSlot& sequence = sequences[index];
    sequence.state = SequenceState::Playing;
    sequence.linked = false;
    sequence.elapsed = 0.0;
    sequence.duration = 0.0;
    return SequenceHandle(this, index, sequence.generation);
}

// Gives the slot only while the generation matches, the state is Playing and the targets live. A
// completing sequence therefore counts as inactive, and steps added through its handle are
// ignored.
TweenRunner::SequenceSlot* TweenRunner::Find(const SequenceHandle& handle) {
    if (handle.runner != this || handle.index >= sequences.size()) return nullptr;
    SequenceSlot& sequence = sequences[handle.index];
    const bool live = sequence.generation == handle.generation && sequence.state == SequenceState::Playing;
    return live && SequenceTargetsAlive(sequence) ? &sequence : nullptr;
}

void TweenRunner::AddToSequence(const SequenceHandle& handle, const TweenHandle& tween, bool join) {
    SequenceSlot* sequence = Find(handle);
    TweenSlot* slot = Find(tween);
    // Only a standalone tween can be taken: one already in a sequence stays where it is.
    if (!sequence || !slot || slot->state != TweenState::Playing) return;
    // Leaving the Playing state is also what makes a second attempt to add the same tween return
    // early, so a tween belongs to one sequence at most.
    slot->state = TweenState::Nested;
    slot->sequence = handle.index;
    slot->elapsed = 0.0;
    slot->started = false;  // its start value is read when its turn comes
    SequenceStep& step = sequence->steps.emplace_back();
    step.kind = StepKind::Tween;
    step.join = join;
    step.tween = tween.index;
    // Kept beside the index so that a step can tell its own tween from a later one in the same
    // slot.
    step.generation = tween.generation;
}

void TweenRunner::FreeSequence(uint32_t index) {
    SequenceSlot& sequence = sequences[index];
    // A second free would put the index into freeSequences twice, and two new sequences would then
    // share one slot.
    if (sequence.state == SequenceState::Free) return;
    // Tweens are freed before the steps are cleared, as the steps are the only list of them here.
    // The generation check spares a slot that has passed to another tween.
    for (const SequenceStep& step : sequence.steps)
        if (step.kind == StepKind::Tween && tweens[step.tween].generation == step.generation) FreeTween(step.tween);
    sequence.state = SequenceState::Free;
    // On wrap-around 0 is skipped, so no live slot ever carries generation 0.
    if (++sequence.generation == 0) sequence.generation = 1;
    sequence.steps.clear();
    sequence.link.reset();
    sequence.linked = false;
    sequence.onComplete = nullptr;
    freeSequences.push_back(index);
}

void TweenRunner::KillSequence(uint32_t index, bool complete) {
    if (!complete) {
        FreeSequence(index);
        return;
    }
    // Completing is a step of zero time that jumps to the end. StepSequence only queues callbacks
    // in `pending`, so Flush has to come after it.
    StepSequence(index, 0.0f, true);
    Flush();
}

// Gives each step its start and the sequence its duration. With A (1 s) appended, B (2 s) joined
// and C (1 s) appended, A and B start at 0, C starts at 2 and the duration is 3.
void TweenRunner::Layout(SequenceSlot& sequence) {
    // Laid out every frame, so delays and loops set after the tween was added still count.
    double end = 0.0;
    double lastAppendStart = 0.0;
    for (SequenceStep& step : sequence.steps) {
        switch (step.kind) {
            case StepKind::Tween: {
                const TweenSlot& slot = tweens[step.tween];
                double length = 0.0;
                // A tween whose slot was freed counts as zero long. The delay counts once, not per
                // loop: delay 0.5, duration 1 and 3 loops give 3.5 s. Endless tweens (-1) count as
                // one pass.
                if (slot.generation == step.generation)
                    length = slot.delay + static_cast<double>(slot.duration) * std::max(slot.loops, 1);
                step.start = step.join ? lastAppendStart : end;
                if (!step.join) lastAppendStart = step.start;
                // The maximum keeps a short joined tween from pulling the end back before a longer
                // one it runs beside.
                end = std::max(end, step.start + length);
                break;
            }
            case StepKind::Interval:
                // lastAppendStart stays as it is, so a tween joined after an interval still starts
                // with the last appended tween, before the interval.
                step.start = end;
                end += step.interval;
                break;
            case StepKind::Callback: step.start = end; break;
        }
    }
    sequence.duration = end;
}

// One dead target is enough to end the whole sequence. Steps whose tween was already freed are
// passed over, as their slot may hold something unrelated.
bool TweenRunner::SequenceTargetsAlive(const SequenceSlot& sequence) const {
    if (sequence.linked && !sequence.link->alive) return false;
    for (const SequenceStep& step : sequence.steps) {
        if (step.kind != StepKind::Tween) continue;
        const TweenSlot& slot = tweens[step.tween];
        if (slot.generation == step.generation && !Alive(slot)) return false;
    }
    return true;
}

void TweenRunner::StepSequence(uint32_t index, float deltaTime, bool toEnd) {
    SequenceSlot& sequence = sequences[index];
    if (!SequenceTargetsAlive(sequence)) {
        // The sequence ends here without queuing any callback, not even onComplete.
        FreeSequence(index);
        return;
    }
    Layout(sequence);
    sequence.elapsed = toEnd ? sequence.duration : sequence.elapsed + deltaTime;
    // An empty sequence has duration 0, so it reaches its end on its first step.
    const bool atEnd = sequence.elapsed >= sequence.duration;
    // Steps are visited in the order they were added, so a tween that follows another on the same
    // property reads its start value after the earlier one has written its end value, even when one
    // large step covers both.
    for (uint32_t i = 0; i < sequence.steps.size(); ++i) {
        SequenceStep& step = sequence.steps[i];
        // No start lies beyond the duration, so at the end every step that is not done passes this
        // test.
        if (step.done || sequence.elapsed < step.start) continue;
        switch (step.kind) {
            case StepKind::Tween: {
                TweenSlot& slot = tweens[step.tween];
                if (slot.generation != step.generation || slot.finished) {
                    step.done = true;
                    break;
                }
                // Set from the sequence's clock instead of being added up: at 1.3 s a tween
                // starting at 1.0 gets 0.3, even if this is its first visit.
                slot.elapsed = sequence.elapsed - step.start;
                if (Apply(slot, atEnd)) {
                    slot.finished = true;
                    step.done = true;
                    // Queued, not called: a callback run inside this loop could change the steps
                    // vector that `step` refers into.
                    pending.push_back({CallKind::TweenDone, step.tween, slot.generation, 0});
                }
                break;
            }
            case StepKind::Interval:
                // Layout has already pushed the later steps back by the interval, so there is
                // nothing to do here but mark it as passed.
                if (atEnd || sequence.elapsed >= step.start + step.interval) step.done = true;
                break;
            case StepKind::Callback:
                step.done = true;
                pending.push_back({CallKind::StepCallback, index, sequence.generation, i});
                break;
        }
    }
    if (atEnd) {
        // From here Find rejects the handle, while the slot and its steps stay in place for the
        // queued calls that name them by index.
        sequence.state = SequenceState::Completing;
        pending.push_back({CallKind::SequenceDone, index, sequence.generation, 0});
    }
}

}  // namespace engine
