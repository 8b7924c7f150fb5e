#pragma once
// The shared definition an Animator plays: parameters with defaults, states that each play one clip,
// and transitions between them. Content code declares parameters, adds states and transitions, calls
// Build() once, and hands the result (shared, read-only) to every Animator that uses it.
//
//   AnimatorController c;
//   c.AddTrigger("Attack_1");
//   c.AddFloat("SpeedAttack", 1.0f);
//   int idle = c.AddState({.name = "Idle", .clip = {.name = "idle", .length = 2.0f, .loop = true}});
//   int punch = c.AddState({.name = "Attack_1",
//                           .clip = {.name = "jab", .length = 0.6f, .events = {{0.5f, "Hit"}}},
//                           .speedParameter = "SpeedAttack"});
//   c.AddTransition(idle, punch).When(AnimatorCondition::Trigger("Attack_1")).Crossfade(0.05f);
//   c.AddTransition(punch, idle).ExitTime(1.0f);
//   std::string error = c.Build();  // empty when the definition holds together
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Int, Float, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
    bool defaultBool = false;  // also a trigger's starting state
    int id = 0;                // StringToHash(name), set by the Add* call
};

struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0..1 of the clip
    std::string name;
    int id = 0;  // StringToHash(name), set by Build
};

struct AnimationClip {
    std::string name;      // what the renderer poses from
    float length = 1.0f;   // seconds at speed 1; must be > 0
    bool loop = false;     // a clip that does not loop holds its last frame
    std::vector<AnimationEvent> events;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::string speedParameter;  // optional float parameter multiplying the playback speed
    float speed = 1.0f;          // base playback speed; the product is clamped at 0 (no reverse play)
    int speedParameterIndex = -1;  // set by Build
};

enum class ConditionMode { Trigger, IntEquals, IntNotEquals, FloatGreater, FloatLess, BoolEquals };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::Trigger;
    std::string parameter;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    int parameterIndex = -1;  // set by Build

    static AnimatorCondition Trigger(std::string_view parameter);
    static AnimatorCondition IntEquals(std::string_view parameter, int value);
    static AnimatorCondition IntNotEquals(std::string_view parameter, int value);
    static AnimatorCondition FloatGreater(std::string_view parameter, float value);
    static AnimatorCondition FloatLess(std::string_view parameter, float value);
    static AnimatorCondition BoolEquals(std::string_view parameter, bool value);
};

struct AnimatorTransition {
    static constexpr int anyState = -1;

    int from = anyState;  // state index, or anyState (checked before the current state's own transitions)
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of `from` after which it may fire
    float duration = 0.0f;            // crossfade, seconds of game time
    bool canTransitionToSelf = false; // anyState only: may restart the state that is playing

    AnimatorTransition& When(AnimatorCondition condition);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Crossfade(float seconds);
    AnimatorTransition& ToSelf(bool allowed = true);
};

class AnimatorController {
public:
    // FNV-1a of the name: stable across runs, usable in constant expressions for parameter ids.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Each returns the parameter's id.
    int AddTrigger(std::string_view name);
    int AddInt(std::string_view name, int defaultValue = 0);
    int AddFloat(std::string_view name, float defaultValue = 0.0f);
    int AddBool(std::string_view name, bool defaultValue = false);

    // Returns the state's index; the first state added is the default unless SetDefaultState says otherwise.
    int AddState(AnimatorState state);
    void SetDefaultState(int index) { defaultState = index; }
    // Transitions are tried in the order they were added. The reference is valid until the next call.
    AnimatorTransition& AddTransition(int from, int to);

    // Resolves names to indices and checks the definition; returns "" on success, else what is wrong
    // and where. Animators take only a built controller.
    std::string Build();
    bool IsBuilt() const { return built; }

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    int DefaultState() const { return defaultState; }
    int FindParameter(int id) const;  // index, or -1
    int FindState(std::string_view name) const;  // index, or -1

private:
    int AddParameter(std::string_view name, AnimatorParameterType type);
    std::string CheckState(size_t index);
    std::string CheckTransition(size_t index);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    bool built = false;
};

}  // namespace engine
