#pragma once
// Storage behind TweenRunner; included by its source files only.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "engine/anim/Tween.h"

namespace engine {

enum class TweenRunner::TweenKind : uint8_t { Scale, MoveLocal, MoveWorld, Fade, Float };

namespace tween_detail {
enum class TweenState : uint8_t {
    Free,
    Playing,     // standalone, advanced by the runner
    Nested,      // owned by a sequence, which sets its time
    Completing,  // finished; its callback is queued
};
enum class SequenceState : uint8_t { Free, Playing, Completing };
enum class StepKind : uint8_t { Tween, Interval, Callback };
enum class CallKind : uint8_t { TweenDone, StepCallback, SequenceDone };
constexpr uint32_t noSequence = std::numeric_limits<uint32_t>::max();
}  // namespace tween_detail

struct TweenRunner::TweenSlot {
    uint32_t generation = 1;  // bumped on every free, so old handles stop matching
    tween_detail::TweenState state = tween_detail::TweenState::Free;
    TweenKind kind = TweenKind::Scale;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false;   // start value read
    bool finished = false;  // nested only: done or killed; the sequence keeps the slot for its timeline
    int loops = 1;          // -1 endless
    uint32_t sequence = tween_detail::noSequence;
    float duration = 0.0f;  // seconds per loop
    float delay = 0.0f;
    double elapsed = 0.0;   // seconds since it was created, or since its start inside the sequence
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};     // Fade and Float use x only
    Transform* transform = nullptr;  // Scale, MoveLocal, MoveWorld
    Component* owner = nullptr;      // Fade (the canvas group), Float
    std::shared_ptr<Liveness> life;  // of the target's object or of the owner
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
};

struct TweenRunner::SequenceStep {
    tween_detail::StepKind kind = tween_detail::StepKind::Tween;
    bool join = false;
    bool done = false;
    uint32_t tween = 0;
    uint32_t generation = 0;
    float interval = 0.0f;
    double start = 0.0;  // seconds from the sequence's start, laid out each frame
    std::function<void()> callback;
};

struct TweenRunner::SequenceSlot {
    uint32_t generation = 1;
    tween_detail::SequenceState state = tween_detail::SequenceState::Free;
    bool linked = false;
    double elapsed = 0.0;
    double duration = 0.0;
    std::vector<SequenceStep> steps;  // cleared on free, capacity kept
    std::shared_ptr<Liveness> link;
    std::function<void()> onComplete;
};

struct TweenRunner::PendingCall {
    tween_detail::CallKind kind = tween_detail::CallKind::TweenDone;
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t step = 0;
};

}  // namespace engine
