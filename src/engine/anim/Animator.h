#pragma once
// Plays an AnimatorController on one object: the parameter values, the current state and its clip
// time, crossfades, and the clip events that game code listens to (a punch's impact calls the hit test).
//
// Each Update, on game time: the first transition whose conditions and exit time hold is taken
// ("any state" transitions first, then the current state's, in definition order), consuming the
// triggers it tested; then the current clip advances and the events it crossed are handed out.
// Its execution order is 100, so triggers that game code sets in this frame's Update are seen this frame.
// A trigger stays set until a transition consumes it or ResetTrigger clears it.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // Takes a built controller (otherwise logs an error and plays nothing). Parameters go back to their
    // defaults and the default state starts from its beginning.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller.get(); }

    // Parameters by id. An id the controller does not declare, or one of another type, is ignored and
    // reads as 0 / false: a rival's controller need not declare the avatar's "Jump".
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    bool HasParameter(int id) const;

    // By name: each call hashes the name; per-frame code keeps the id instead.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // Jumps to a state at once, without a crossfade; events at exactly normalizedTime fire on the next step.
    void Play(int stateIndex, float normalizedTime = 0.0f);

    // Called, in the order added, each time playback crosses an event of that name. Handlers may set
    // parameters, add or remove handlers and destroy objects.
    EventToken AddEventHandler(std::string_view eventName, std::function<void()> handler);
    void RemoveEventHandler(EventToken token);

    // --- For the renderer ---
    int CurrentStateIndex() const { return current.state; }  // -1 without a controller
    std::string_view CurrentStateName() const;
    // Normalised time of the current state: a looping clip counts whole loops (2.25 = a quarter into
    // the third loop); one that does not loop stops at 1.
    double NormalizedTime() const { return current.time; }
    bool InTransition() const { return previous.state >= 0; }
    int PreviousStateIndex() const { return previous.state; }  // -1 outside a crossfade
    double PreviousNormalizedTime() const { return previous.time; }
    // Weight of the current state, 0..1 during a crossfade, 1 otherwise; the previous state has the rest.
    float BlendWeight() const;

    // One step of deltaTime game seconds; Update calls it with the frame's scaled delta. A step of 0
    // (time scale 0) changes nothing.
    void Advance(float deltaTime);
    void Update() override;

private:
    struct Value {
        int i = 0;
        float f = 0.0f;
        bool b = false;  // bools and triggers
    };
    struct Playback {
        int state = -1;
        double time = 0.0;  // normalised
        bool fresh = false;  // just entered: an event at exactly `time` still fires
    };
    struct Handler {
        EventToken token = 0;
        int eventId = 0;
        std::function<void()> callback;
    };

    Value* Find(int id, AnimatorParameterType type);
    const Value* Find(int id, AnimatorParameterType type) const;
    bool TryTransition();
    bool Passes(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void AdvancePlayback(Playback& playback, float deltaTime, bool collectEvents);
    void CollectEvents(const AnimationClip& clip, double from, double to, bool inclusive);
    void Dispatch();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Value> values;  // by parameter index
    Playback current;
    Playback previous;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    std::vector<std::unique_ptr<Handler>> handlers;  // stable addresses: a handler may add others while it runs
    std::vector<int> firedEvents;                    // gathered during a step, handed out after it
    EventToken nextToken = 1;
    int dispatchDepth = 0;
    bool handlersRemoved = false;
};

}  // namespace engine
