/*
 * Animates transforms, canvas groups and plain floats over time and runs their completion
 * callbacks. Tweens live in reusable slots: a handle finds its slot by index and generation, and
 * freeing the slot changes the generation so that old handles stop matching. Advance moves the
 * standalone tweens, then steps the sequences, and leaves the queued callbacks to Flush at the
 * end. Each slot in use also holds a liveness token for its target, which Advance and KillTween
 * test before they touch that target.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/TweenSlots.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

using tween_detail::CallKind;
using tween_detail::SequenceState;
using tween_detail::TweenState;

// Input outside 0 to 1 is clamped, and the two early returns keep the ends free of rounding. At t
// = 0.5 OutQuad gives 0.75 and InOutQuad 0.5.
float EaseValue(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f;
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1.0f;
            // Goes past 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088.
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
    }
    return t;
}

// --- Handles ---

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRunner::TweenSlot* slot = runner ? runner->Find(*this) : nullptr) slot->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenRunner::TweenSlot* slot = runner ? runner->Find(*this) : nullptr) {
        // Any negative count becomes -1, meaning endless, and 0 becomes 1, so at least one pass
        // plays.
        slot->loops = loops < 0 ? -1 : std::max(loops, 1);
        slot->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenRunner::TweenSlot* slot = runner ? runner->Find(*this) : nullptr) slot->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRunner::TweenSlot* slot = runner ? runner->Find(*this) : nullptr) slot->onComplete = std::move(callback);
    return *this;
}

// A live tween goes through KillTween. Otherwise only a plain kill has work left, since completing
// a finished tween again would change nothing.
void TweenHandle::Kill(bool complete) const {
    if (!runner) return;
    if (runner->Find(*this)) {
        runner->KillTween(index, complete);
    } else if (!complete && index < runner->tweens.size()) {
        // Finished this frame with its callback still queued: the kill cancels the callback.
        TweenRunner::TweenSlot& slot = runner->tweens[index];
        // Another generation means the slot was freed since, and may now hold a tween this handle
        // must not touch.
        if (slot.generation != generation) return;
        if (slot.state == TweenState::Completing) runner->FreeTween(index);
        // The sequence still owns this slot, so only the callback goes. Had the line above freed
        // the slot, its state would be Free and this test would fail.
        if (slot.state == TweenState::Nested) slot.onComplete = nullptr;
    }
}

bool TweenHandle::IsActive() const { return runner && runner->Find(*this); }

// --- Creation ---

TweenRunner::TweenRunner() {
    pending.reserve(16);
}

// Defaulted here because the header only declares the slot types, and the vectors need them
// complete to destroy their elements.
TweenRunner::~TweenRunner() = default;

// Takes a freed slot if there is one, else grows the vector, which invalidates references to
// slots. Every setting a previous tween may have changed is reset, but the generation is kept from
// FreeTween. Nothing is read from or written to the target yet, so even a zero duration waits for
// a later step.
TweenHandle TweenRunner::Create(TweenKind kind, Transform* transform, Component* owner, glm::vec3 target,
                                float duration) {
    uint32_t index;
    if (!freeTweens.empty()) {
        index = freeTweens.back();
        freeTweens.pop_back();
    } else {
        index = static_cast<uint32_t>(tweens.size());
        tweens.emplace_back();
    }
    TweenSlot& slot = tweens[index];
    slot.state = TweenState::Playing;
    slot.kind = kind;
    slot.ease = Ease::OutQuad;
    slot.loopType = LoopType::Restart;
    slot.started = false;
    slot.finished = false;
    slot.loops = 1;
    slot.sequence = tween_detail::noSequence;
    slot.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    slot.delay = 0.0f;
    slot.elapsed = 0.0;
    slot.to = target;
    slot.transform = transform;
    slot.owner = owner;
    // Either a transform or an owner must be given; the owner is dereferenced when there is no
    // transform.
    slot.life = transform ? transform->gameObject().LivenessToken() : owner->LivenessToken();
    return TweenHandle(this, index, slot.generation);
}

TweenHandle TweenRunner::ScaleTo(Transform& target, glm::vec3 scale, float duration) {
    return Create(TweenKind::Scale, &target, nullptr, scale, duration);
}

TweenHandle TweenRunner::ScaleTo(Transform& target, float uniformScale, float duration) {
    return Create(TweenKind::Scale, &target, nullptr, glm::vec3(uniformScale), duration);
}

TweenHandle TweenRunner::MoveLocalTo(Transform& target, glm::vec3 localPosition, float duration) {
    return Create(TweenKind::MoveLocal, &target, nullptr, localPosition, duration);
}

TweenHandle TweenRunner::MoveTo(Transform& target, glm::vec3 worldPosition, float duration) {
    return Create(TweenKind::MoveWorld, &target, nullptr, worldPosition, duration);
}

TweenHandle TweenRunner::FadeTo(CanvasGroup& group, float alpha, float duration) {
    return Create(TweenKind::Fade, nullptr, &group, glm::vec3(alpha, 0.0f, 0.0f), duration);
}

TweenHandle TweenRunner::FloatTo(Component& owner, std::function<float()> get, std::function<void(float)> set,
                                 float target, float duration) {
    TweenHandle handle = Create(TweenKind::Float, nullptr, &owner, glm::vec3(target, 0.0f, 0.0f), duration);
    // Looked up after Create, which may have moved the slots.
    TweenSlot& slot = tweens[handle.index];
    slot.get = std::move(get);
    slot.set = std::move(set);
    return handle;
}

// --- Slots ---

TweenRunner::TweenSlot* TweenRunner::Find(const TweenHandle& handle) {
    // Checks the runner and the range first, then the generation, so a stale or default handle
    // yields null. Completing slots count as not live, which is why a finished tween's handle is
    // inactive before its callback has run.
    if (handle.runner != this || handle.index >= tweens.size()) return nullptr;
    TweenSlot& slot = tweens[handle.index];
    if (slot.generation != handle.generation) return nullptr;
    const bool live = slot.state == TweenState::Playing || (slot.state == TweenState::Nested && !slot.finished);
    return live && Alive(slot) ? &slot : nullptr;  // a dead target's tween waits only to be swept
}

bool TweenRunner::Alive(const TweenSlot& slot) { return slot.life && slot.life->alive; }

bool TweenRunner::Matches(const TweenSlot& slot, const Transform* target) {
    // Only the pointer is compared, so this works even if the transform is already gone.
    if (slot.transform) return slot.transform == target;
    return !Alive(slot) || &slot.owner->transform() == target;  // a dead owner goes too, unread
}

void TweenRunner::FreeTween(uint32_t index) {
    TweenSlot& slot = tweens[index];
    // Without this guard a second call would list the index twice in freeTweens, and two tweens
    // would later share one slot.
    if (slot.state == TweenState::Free) return;
    slot.state = TweenState::Free;
    // Skips 0 on wrap-around, because 0 marks a handle that never had a tween.
    if (++slot.generation == 0) slot.generation = 1;
    slot.life.reset();
    slot.transform = nullptr;
    slot.owner = nullptr;
    slot.get = nullptr;
    slot.set = nullptr;
    slot.onComplete = nullptr;
    freeTweens.push_back(index);
}

// Reads the start value, called by Apply just before the first write. Fade and Float use only the
// x component.
void TweenRunner::Capture(TweenSlot& slot) {
    switch (slot.kind) {
        case TweenKind::Scale: slot.from = slot.transform->localScale; break;
        case TweenKind::MoveLocal: slot.from = slot.transform->localPosition; break;
        case TweenKind::MoveWorld: slot.from = slot.transform->Position(); break;
        case TweenKind::Fade: slot.from.x = static_cast<CanvasGroup*>(slot.owner)->alpha; break;
        case TweenKind::Float: slot.from.x = slot.get ? slot.get() : 0.0f; break;
    }
}

void TweenRunner::Write(TweenSlot& slot, float eased) {
    // This form lands on exactly `to` at 1 and exactly `from` at 0.
    const glm::vec3 value = slot.from * (1.0f - eased) + slot.to * eased;
    switch (slot.kind) {
        case TweenKind::Scale: slot.transform->localScale = value; break;
        case TweenKind::MoveLocal: slot.transform->localPosition = value; break;
        case TweenKind::MoveWorld: slot.transform->SetPosition(value); break;
        case TweenKind::Fade: static_cast<CanvasGroup*>(slot.owner)->alpha = value.x; break;
        case TweenKind::Float:
            if (slot.set) slot.set(value.x);
            break;
    }
}

// Writes the value for the current elapsed time and returns true once the tween is done. With
// forceEnd it ignores the delay and jumps to the end of the last loop.
bool TweenRunner::Apply(TweenSlot& slot, bool forceEnd) {
    const double t = slot.elapsed - slot.delay;
    if (t < 0.0 && !forceEnd) return false;
    if (!slot.started) {
        Capture(slot);
        slot.started = true;
    }
    // An endless tween would keep its sequence from ever finishing, so inside one it plays once.
    const int loops = (slot.loops < 0 && slot.state == TweenState::Nested) ? 1 : slot.loops;
    const double length = slot.duration;
    bool done = false;
    int64_t loop = 0;
    double fraction = 1.0;
    if (loops < 0) {
        if (forceEnd || length <= 0.0) {
            Write(slot, 1.0f);
            // An endless tween of zero length holds the end value and is never done; only forceEnd
            // finishes it.
            return forceEnd;
        }
        loop = static_cast<int64_t>(std::floor(t / length));
        fraction = (t - static_cast<double>(loop) * length) / length;
    } else if (forceEnd || length <= 0.0 || t >= length * loops) {
        done = true;
        // The last loop decides where the tween rests: a yoyo with 2 loops ends on loop 1, which
        // runs backwards, so it finishes at its start value.
        loop = loops - 1;
    } else {
        // Splits the time into whole loops and a remainder: with length 2 and t = 3.5, loop is 1
        // and fraction 0.75. A yoyo turns that into progress 0.25.
        loop = static_cast<int64_t>(std::floor(t / length));
        fraction = (t - static_cast<double>(loop) * length) / length;
    }
    // Yoyo plays every second loop backwards, easing included.
    const bool forward = slot.loopType == LoopType::Restart || loop % 2 == 0;
    const float progress = static_cast<float>(forward ? fraction : 1.0 - fraction);
    Write(slot, EaseValue(slot.ease, progress));
    return done;
}

// Ends a tween early. Completing needs a live target; with a dead one the request becomes a plain
// kill without a callback.
void TweenRunner::KillTween(uint32_t index, bool complete) {
    TweenSlot& slot = tweens[index];
    const bool canComplete = complete && Alive(slot);
    if (canComplete) Apply(slot, true);
    if (slot.state == TweenState::Nested) {
        // The sequence keeps the slot so its timeline does not shift.
        slot.finished = true;
        if (!canComplete) slot.onComplete = nullptr;
    } else if (canComplete) {
        // The slot stays taken until Flush has fetched the callback from it; freeing it here would
        // lose the callback.
        slot.state = TweenState::Completing;
    } else {
        FreeTween(index);
        return;
    }
    if (canComplete) {
        pending.push_back({CallKind::TweenDone, index, slot.generation, 0});
        // Outside a callback, the completion callback has run by the time this returns. Inside
        // one, Flush returns at once and the running loop gets to it later.
        Flush();
    }
}

// --- Frame ---

void TweenRunner::Advance(float deltaTime) {
    if (!(deltaTime > 0.0f)) deltaTime = 0.0f;  // also NaN
    for (uint32_t i = 0; i < tweens.size(); ++i) {
        TweenSlot& slot = tweens[i];
        // Skips nested tweens, whose time is driven by their sequence, as well as free and
        // completing slots.
        if (slot.state != TweenState::Playing) continue;
        if (!Alive(slot)) {
            FreeTween(i);
            continue;
        }
        // Time is added before the first Apply, so a new tween's first write already includes this
        // frame's delta.
        slot.elapsed += deltaTime;
        if (Apply(slot, false)) {
            slot.state = TweenState::Completing;
            // Only queued here: a callback may create tweens, which could move the slots while
            // this loop holds a reference.
            pending.push_back({CallKind::TweenDone, i, slot.generation, 0});
        }
    }
    for (uint32_t i = 0; i < sequences.size(); ++i)
        if (sequences[i].state == SequenceState::Playing) StepSequence(i, deltaTime, false);
    Flush();
}

void TweenRunner::Flush() {
    if (flushing) return;  // the outer loop picks up what was queued
    flushing = true;
    // Index loop: callbacks may queue more calls (Kill(true)) and create tweens.
    for (size_t i = 0; i < pending.size(); ++i) {
        // A copy, because a callback may append to pending and move its elements.
        const PendingCall call = pending[i];
        std::function<void()> callback;
        if (call.kind == CallKind::TweenDone) {
            if (call.index >= tweens.size()) continue;
            TweenSlot& slot = tweens[call.index];
            // The slot was freed after the call was queued, by a kill for instance, so its
            // callback is dropped.
            if (slot.generation != call.generation) continue;
            if (slot.state == TweenState::Completing) {
                callback = std::move(slot.onComplete);
                // Freed before the callback runs, so the callback already sees the tween as
                // inactive and may reuse the slot.
                FreeTween(call.index);
            } else if (slot.state == TweenState::Nested && slot.finished) {
                callback = std::move(slot.onComplete);
                slot.onComplete = nullptr;
            }
        } else if (call.index < sequences.size() && sequences[call.index].generation == call.generation) {
            SequenceSlot& sequence = sequences[call.index];
            // A completing sequence still counts here, so step callbacks queued ahead of its
            // completion are run.
            if (call.kind == CallKind::StepCallback && sequence.state != SequenceState::Free) {
                callback = std::move(sequence.steps[call.step].callback);
                sequence.steps[call.step].callback = nullptr;
            } else if (call.kind == CallKind::SequenceDone && sequence.state == SequenceState::Completing) {
                callback = std::move(sequence.onComplete);
                FreeSequence(call.index);
            }
        }
        // Called last, after the final use of the slot references above, which the callback may
        // invalidate.
        if (callback) callback();
    }
    pending.clear();
    flushing = false;
}

// The slot vectors keep their size. Freeing changes the generations, so tween handles still held
// by callers read as inactive.
void TweenRunner::Clear() {
    for (uint32_t i = 0; i < sequences.size(); ++i) FreeSequence(i);
    for (uint32_t i = 0; i < tweens.size(); ++i) FreeTween(i);
    pending.clear();
}

void TweenRunner::KillTarget(const Transform* target) {
    for (uint32_t i = 0; i < tweens.size(); ++i) {
        TweenSlot& slot = tweens[i];
        // Completing tweens match too, so a callback that is queued but not yet run is dropped
        // with its target.
        if (slot.state == TweenState::Free || !Matches(slot, target)) continue;
        if (slot.state == TweenState::Nested)
            FreeSequence(slot.sequence);  // frees this slot too
        else
            FreeTween(i);
    }
    // Sequences linked to a dead object may hold no matching tween at all, so they need a pass of
    // their own.
    for (uint32_t i = 0; i < sequences.size(); ++i)
        if (sequences[i].state != SequenceState::Free && sequences[i].linked && !sequences[i].link->alive)
            FreeSequence(i);
}

size_t TweenRunner::ActiveTweenCount() const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(), [](const TweenSlot& s) {
        // The same test of liveness as in Find: tweens with a dead target are left out even before
        // Advance sweeps them.
        return Alive(s) && (s.state == TweenState::Playing || (s.state == TweenState::Nested && !s.finished));
    }));
}

size_t TweenRunner::ActiveSequenceCount() const {
    return static_cast<size_t>(std::count_if(sequences.begin(), sequences.end(), [this](const SequenceSlot& s) {
        // A sequence with a dead target is not counted, even while its slot still says Playing.
        return s.state == SequenceState::Playing && SequenceTargetsAlive(s);
    }));
}

}  // namespace engine
