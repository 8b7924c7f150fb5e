#pragma once
// Tweens on game time: scale, move, fade and any float, with easing, loops (restart or yoyo), delays,
// sequences and completion callbacks. The scene advances them once a frame, after routines.
//
// The runner owns every tween; callers hold small handles (slot index + generation) that read as
// inactive once their tween has finished or been killed, so a stale handle is harmless.
// Start values are read when a tween starts playing (after its delay; inside a sequence, when its
// turn comes). A tween whose target is destroyed is dropped without its callback; a sequence is
// dropped whole when any of its tweens' targets (or the object it is linked to) is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>


namespace engine {

class Object;
class Transform;
class Component;
class CanvasGroup;
class TweenRunner;

enum class Ease { Linear, OutQuad, InOutQuad, OutBack };
enum class LoopType { Restart, Yoyo };

// Eased progress for t in 0..1; 0 maps to 0 and 1 to 1 exactly (OutBack overshoots in between).
float EaseValue(Ease ease, float t);

class TweenHandle {
public:
    TweenHandle() = default;

    // Setters return the handle so calls chain; on an inactive handle they do nothing.
    TweenHandle SetEase(Ease ease) const;                                    // default Ease::OutQuad
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;  // plays in all; -1 endless
    TweenHandle SetDelay(float seconds) const;                               // game seconds before it starts
    // Runs once, after the last loop; never for an endless tween, nor when killed without completing.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // complete: jump to the end value and run the completion callback.
    void Kill(bool complete = false) const;
    // Playing or waiting for its delay or its turn in a sequence; false once its target is destroyed.
    bool IsActive() const;

private:
    friend class TweenRunner;
    friend class SequenceHandle;
    TweenHandle(TweenRunner* runner, uint32_t index, uint32_t generation)
        : runner(runner), index(index), generation(generation) {}
    TweenRunner* runner = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: never a tween
};

// A timeline of tweens, intervals and callbacks. Tweens put into it belong to it and do not play alone.
// It starts with the next Advance, so build it in one go. Endless loops inside a sequence play once.
class SequenceHandle {
public:
    SequenceHandle() = default;

    // Starts when everything before it has finished.
    SequenceHandle Append(TweenHandle tween) const;
    // Starts together with the tween appended last.
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle OnComplete(std::function<void()> callback) const;
    // Dropped, without callbacks, when this object is destroyed (for sequences of callbacks only, say).
    SequenceHandle SetLink(const Object& owner) const;
    // complete: run the rest at once (end values, callbacks in order, then the completion callback).
    void Kill(bool complete = false) const;
    bool IsActive() const;

private:
    friend class TweenRunner;
    SequenceHandle(TweenRunner* runner, uint32_t index, uint32_t generation)
        : runner(runner), index(index), generation(generation) {}
    TweenRunner* runner = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;
};

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenHandle ScaleTo(Transform& target, glm::vec3 scale, float duration);  // local scale
    TweenHandle ScaleTo(Transform& target, float uniformScale, float duration);
    TweenHandle MoveLocalTo(Transform& target, glm::vec3 localPosition, float duration);
    TweenHandle MoveTo(Transform& target, glm::vec3 worldPosition, float duration);
    TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration);
    // Any float: get is read once when the tween starts, set every frame. The owner guards it: once the
    // owner is destroyed the tween is dropped and neither function is called again.
    // get and set must not create or kill tweens.
    TweenHandle FloatTo(Component& owner, std::function<float()> get, std::function<void(float)> set, float target,
                        float duration);
    SequenceHandle Sequence();

    // One frame of game time (the scaled delta): every tween moves, then callbacks run in the order
    // their tweens finished. Callbacks may start or kill tweens and destroy objects.
    void Advance(float deltaTime);
    // Drops everything without callbacks.
    void Clear();
    // Kills every tween that animates this transform (its object is going away), with any sequence
    // that holds one.
    void KillTarget(const Transform* target);

    size_t ActiveTweenCount() const;  // standalone and nested, not yet finished
    size_t ActiveSequenceCount() const;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    enum class TweenKind : uint8_t;
    struct TweenSlot;
    struct SequenceStep;
    struct SequenceSlot;
    struct PendingCall;

    TweenHandle Create(TweenKind kind, Transform* transform, Component* owner, glm::vec3 target, float duration);
    TweenSlot* Find(const TweenHandle& handle);
    SequenceSlot* Find(const SequenceHandle& handle);
    static bool Alive(const TweenSlot& slot);
    static bool Matches(const TweenSlot& slot, const Transform* target);
    bool Apply(TweenSlot& slot, bool forceEnd);
    void Capture(TweenSlot& slot);
    void Write(TweenSlot& slot, float eased);
    void FreeTween(uint32_t index);
    void FreeSequence(uint32_t index);
    void KillTween(uint32_t index, bool complete);
    void KillSequence(uint32_t index, bool complete);
    void AddToSequence(const SequenceHandle& sequence, const TweenHandle& tween, bool join);
    void Layout(SequenceSlot& sequence);
    bool SequenceTargetsAlive(const SequenceSlot& sequence) const;
    void StepSequence(uint32_t index, float deltaTime, bool toEnd);
    void Flush();

    std::vector<TweenSlot> tweens;
    std::vector<SequenceSlot> sequences;
    std::vector<uint32_t> freeTweens;
    std::vector<uint32_t> freeSequences;
    std::vector<PendingCall> pending;  // callbacks gathered while stepping, run afterwards
    bool flushing = false;
};

}  // namespace engine
