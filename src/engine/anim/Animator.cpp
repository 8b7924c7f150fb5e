/*
 * Steps a state machine over animation clips: a step takes at most one transition, moves the clip
 * times on and then calls the handlers of the events crossed. Setters only write into `values`,
 * which runs parallel to the controller's parameter list; the transition test reads them and
 * taking a transition clears its triggers. Clip times are normalised, 1.0 being one pass through
 * the clip. Events are queued while times move and handed out last, so handlers meet a finished
 * step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Beyond this many loops in one step (an absurd delta on a tiny clip) the extra loops' events are skipped.
constexpr double maxLoopsPerStep = 1000.0;
}  // namespace

Animator::Animator() {
    executionOrder = 100;
    firedEvents.reserve(8);
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    // Clearing first means a null or unbuilt controller leaves state -1 and no parameters. Event
    // handlers survive the change, since they are keyed by name hash and not by controller.
    controller.reset();
    values.clear();
    current = {};
    previous = {};
    if (!newController) return;
    if (!newController->IsBuilt()) {
        Log::Error("Animator: the controller is not built; call AnimatorController::Build() and check its result");
        return;
    }
    controller = std::move(newController);
    // Keeps the controller's parameter order, because conditions and speed parameters index
    // `values` directly.
    for (const AnimatorParameter& p : controller->Parameters())
        values.push_back({p.defaultInt, p.defaultFloat, p.defaultBool});
    Play(controller->DefaultState());
}

// --- Parameters ---

const Animator::Value* Animator::Find(int id, AnimatorParameterType type) const {
    if (!controller) return nullptr;
    const int index = controller->FindParameter(id);
    if (index < 0 || controller->Parameters()[index].type != type) return nullptr;
    return &values[index];
}

Animator::Value* Animator::Find(int id, AnimatorParameterType type) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, type));
}

void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->b = false;
}

bool Animator::IsTriggerSet(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Trigger);
    return v && v->b;
}

void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id, AnimatorParameterType::Int)) v->i = value;
}

int Animator::GetInteger(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, AnimatorParameterType::Float)) v->f = value;
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, AnimatorParameterType::Bool)) v->b = value;
}

bool Animator::GetBool(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Bool);
    return v && v->b;
}

bool Animator::HasParameter(int id) const { return controller && controller->FindParameter(id) >= 0; }

// --- States ---

void Animator::Play(int stateIndex, float normalizedTime) {
    if (!controller || stateIndex < 0 || stateIndex >= static_cast<int>(controller->States().size())) return;
    const bool loops = controller->States()[stateIndex].clip.loop;
    // NaN or infinity starts at 0, as does a negative time. A start of 2.25 is kept for a looping
    // clip but becomes 1 for one that does not loop.
    double start = std::isfinite(normalizedTime) ? std::max(0.0, static_cast<double>(normalizedTime)) : 0.0;
    if (!loops) start = std::min(start, 1.0);
    current = {stateIndex, start, true};
    previous = {};
    blendElapsed = blendDuration = 0.0f;
}

std::string_view Animator::CurrentStateName() const {
    if (!controller || current.state < 0) return {};
    return controller->States()[current.state].name;
}

float Animator::BlendWeight() const {
    if (previous.state < 0 || blendDuration <= 0.0f) return 1.0f;
    // For example, 0.1 s into a 0.4 s crossfade gives 0.25.
    return std::clamp(blendElapsed / blendDuration, 0.0f, 1.0f);
}

bool Animator::Passes(const AnimatorTransition& t) const {
    // Tested on the time before this step's advance. With an exit time of 0.75, a looping clip at
    // 2.8 passes (0.8 into its loop), while at 3.1 it waits until 3.75. The fraction never reaches
    // 1, so exit times from 1 up compare the total time instead.
    if (t.hasExitTime) {
        const AnimationClip& clip = controller->States()[current.state].clip;
        const double n = current.time;
        // A looping clip may leave at that point of any loop; one that does not loop waits at most for its end.
        const bool reached = clip.loop ? (t.exitTime < 1.0f ? n - std::floor(n) >= t.exitTime : n >= t.exitTime)
                                       : n >= std::min(t.exitTime, 1.0f);
        if (!reached) return false;
    }
    // All conditions must hold, so an empty list passes. Triggers are only read here: a transition
    // that fails on a later condition leaves them set.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values[c.parameterIndex];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::Trigger: holds = v.b; break;
            case ConditionMode::IntEquals: holds = v.i == c.intValue; break;
            case ConditionMode::IntNotEquals: holds = v.i != c.intValue; break;
            case ConditionMode::FloatGreater: holds = v.f > c.floatValue; break;
            case ConditionMode::FloatLess: holds = v.f < c.floatValue; break;
            case ConditionMode::BoolEquals: holds = v.b == c.boolValue; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TryTransition() {
    const auto& transitions = controller->Transitions();
    // An any-state transition wins even over one of the current state defined before it.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyPass = pass == 0;
        for (const AnimatorTransition& t : transitions) {
            if (anyPass != (t.from == AnimatorTransition::anyState)) continue;
            if (!anyPass && t.from != current.state) continue;
            // Otherwise an any-state transition whose condition stays true would restart its state every frame.
            if (anyPass && t.to == current.state && !t.canTransitionToSelf) continue;
            if (!Passes(t)) continue;
            Take(t);
            return true;
        }
    }
    return false;
}

void Animator::Take(const AnimatorTransition& t) {
    // Only the triggers this transition tested are cleared; others stay set for later steps.
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) values[c.parameterIndex].b = false;
    if (t.duration > 0.0f) {
        // At most two states blend: a transition taken during a crossfade drops the state that was
        // already fading out.
        previous = current;
        previous.fresh = false;
    } else {
        previous = {};
    }
    blendElapsed = 0.0f;
    blendDuration = t.duration;
    // Marked fresh so that an event at exactly 0 fires when this state first advances.
    current = {t.to, 0.0, true};
}

// --- Playback ---

void Animator::AdvancePlayback(Playback& playback, float deltaTime, bool collectEvents) {
    const AnimatorState& state = controller->States()[playback.state];
    float speed = state.speed;
    if (state.speedParameterIndex >= 0) speed *= values[state.speedParameterIndex].f;
    if (!(speed > 0.0f)) speed = 0.0f;  // no reverse play; NaN stops
    const double from = playback.time;
    // With speed 2, a speed parameter of 0.5 and a 0.5 s clip, a step of 0.1 s adds 0.2.
    double to = from + static_cast<double>(deltaTime) * speed / state.clip.length;
    if (!state.clip.loop) to = std::min(to, 1.0);
    if (collectEvents) CollectEvents(state.clip, from, to, playback.fresh);
    playback.time = to;
    playback.fresh = false;
}

// The range excludes `from` and includes `to`, so an event at 0.5 fires in the step 0.4 to 0.5 and
// not again in 0.5 to 0.6. `inclusive` admits `from` itself for a state just entered.
void Animator::CollectEvents(const AnimationClip& clip, double from, double to, bool inclusive) {
    if (clip.events.empty()) return;
    auto crossed = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events)
            if (crossed(e.normalizedTime)) firedEvents.push_back(e.id);
        return;
    }
    // Each loop's events in turn: a large step fires every loop it crossed, in order.
    const double firstLoop = std::floor(from);
    // Going from 1.9 to 3.2 visits loops 1, 2 and 3; an event at 0.1 fires for 2.1 and 3.1, but
    // not for 1.1, already passed. The cap limits events only, not the playback time.
    const double lastLoop = std::min(std::floor(to), firstLoop + maxLoopsPerStep);
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0)
        for (const AnimationEvent& e : clip.events)
            if (crossed(loop + e.normalizedTime)) firedEvents.push_back(e.id);
}

void Animator::Advance(float deltaTime) {
    // Written as a negation so that a NaN delta is rejected along with zero and negative ones.
    if (!controller || current.state < 0 || !(deltaTime > 0.0f)) return;
    // Comes before the advance, so a state entered now receives this step's whole delta.
    TryTransition();
    AdvancePlayback(current, deltaTime, true);
    if (previous.state >= 0) {
        AdvancePlayback(previous, deltaTime, false);  // a state fading out fires no more events
        // The step that starts a crossfade counts too: the first weight is delta / duration, not
        // 0.
        blendElapsed += deltaTime;
        if (blendElapsed >= blendDuration) previous = {};
    }
    // Must stay last: a handler may call Play or SetController, and the advance above holds
    // references into the controller.
    Dispatch();
}

void Animator::Update() { Advance(scene().time.deltaTime); }

// --- Events ---

EventToken Animator::AddEventHandler(std::string_view eventName, std::function<void()> handler) {
    auto entry = std::make_unique<Handler>();
    entry->token = nextToken++;
    entry->eventId = StringToHash(eventName);
    entry->callback = std::move(handler);
    const EventToken token = entry->token;
    handlers.push_back(std::move(entry));
    return token;
}

void Animator::RemoveEventHandler(EventToken token) {
    if (token == 0) return;
    for (auto& h : handlers)
        if (h->token == token) {
            h->token = 0;
            handlersRemoved = true;
        }
    // During a dispatch the entry is only marked with token 0, since erasing it could destroy the
    // callback now running and shift the indices in use.
    if (dispatchDepth == 0 && handlersRemoved) {
        std::erase_if(handlers, [](const std::unique_ptr<Handler>& h) { return h->token == 0; });
        handlersRemoved = false;
    }
}

void Animator::Dispatch() {
    if (dispatchDepth > 0) return;  // a handler stepped the animator: the outer loop hands these out
    ++dispatchDepth;
    // Indexed, with the size read again each time, because a handler that steps the animator
    // appends to this vector and may reallocate it.
    for (size_t i = 0; i < firedEvents.size(); ++i) {
        const int id = firedEvents[i];
        const size_t count = handlers.size();  // handlers added now wait for the next event
        for (size_t h = 0; h < count; ++h) {
            Handler& entry = *handlers[h];
            // The token is checked just before the call, so a handler removed by an earlier one is
            // skipped even for this same event.
            if (entry.token != 0 && entry.eventId == id) entry.callback();
        }
    }
    firedEvents.clear();
    --dispatchDepth;
    // Nested calls return at the top, so the depth is 0 here and marked entries can be erased.
    if (handlersRemoved) {
        std::erase_if(handlers, [](const std::unique_ptr<Handler>& h) { return h->token == 0; });
        handlersRemoved = false;
    }
}

}  // namespace engine
