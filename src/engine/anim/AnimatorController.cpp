/*
 * Assembles an animation state machine and checks that it is consistent before it is used. The Add
 * calls only append to the parameter, state and transition vectors and hand back an id, an index
 * or a reference to fill in. Nothing is cross-checked at that point, so a transition may name a
 * state or parameter that is added later. Build then turns names into indices, sorts clip events
 * and stops at the first problem, which it returns as text. Adding anything clears the built flag,
 * so Build has to run again afterwards.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Leaves parameterIndex at -1. CheckTransition resolves the name, so a condition can be made
// before its parameter is declared.
AnimatorCondition MakeCondition(ConditionMode mode, std::string_view parameter) {
    AnimatorCondition condition;
    condition.mode = mode;
    condition.parameter = std::string(parameter);
    return condition;
}

// Gives the one parameter type a condition mode can read; CheckTransition rejects a parameter of
// another type. A new mode needs its own case here, or it ends up as Trigger.
AnimatorParameterType TypeFor(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::Trigger: return AnimatorParameterType::Trigger;
        case ConditionMode::IntEquals:
        case ConditionMode::IntNotEquals: return AnimatorParameterType::Int;
        case ConditionMode::FloatGreater:
        case ConditionMode::FloatLess: return AnimatorParameterType::Float;
        case ConditionMode::BoolEquals: return AnimatorParameterType::Bool;
    }
    return AnimatorParameterType::Trigger;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
    }
    return "?";
}

}  // namespace

// --- Conditions and transitions ---

AnimatorCondition AnimatorCondition::Trigger(std::string_view parameter) {
    return MakeCondition(ConditionMode::Trigger, parameter);
}

AnimatorCondition AnimatorCondition::IntEquals(std::string_view parameter, int value) {
    AnimatorCondition c = MakeCondition(ConditionMode::IntEquals, parameter);
    c.intValue = value;
    return c;
}

AnimatorCondition AnimatorCondition::IntNotEquals(std::string_view parameter, int value) {
    AnimatorCondition c = MakeCondition(ConditionMode::IntNotEquals, parameter);
    c.intValue = value;
    return c;
}

AnimatorCondition AnimatorCondition::FloatGreater(std::string_view parameter, float value) {
    AnimatorCondition c = MakeCondition(ConditionMode::FloatGreater, parameter);
    c.floatValue = value;
    return c;
}

AnimatorCondition AnimatorCondition::FloatLess(std::string_view parameter, float value) {
    AnimatorCondition c = MakeCondition(ConditionMode::FloatLess, parameter);
    c.floatValue = value;
    return c;
}

AnimatorCondition AnimatorCondition::BoolEquals(std::string_view parameter, bool value) {
    AnimatorCondition c = MakeCondition(ConditionMode::BoolEquals, parameter);
    c.boolValue = value;
    return c;
}

AnimatorTransition& AnimatorTransition::When(AnimatorCondition condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

// Sets the flag along with the time, because CheckTransition looks at exitTime only when
// hasExitTime is set. The flag also lets a transition without conditions pass the build.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Crossfade(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// --- Building ---

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type) {
    // A name used twice is accepted here and reported by Build, which compares the ids.
    built = false;
    AnimatorParameter& p = parameters.emplace_back();
    p.name = std::string(name);
    p.type = type;
    p.id = StringToHash(name);
    return p.id;
}

int AnimatorController::AddTrigger(std::string_view name) { return AddParameter(name, AnimatorParameterType::Trigger); }

int AnimatorController::AddInt(std::string_view name, int defaultValue) {
    const int id = AddParameter(name, AnimatorParameterType::Int);
    // AddParameter has just appended this entry, so back() is the parameter being declared.
    parameters.back().defaultInt = defaultValue;
    return id;
}

int AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    const int id = AddParameter(name, AnimatorParameterType::Float);
    parameters.back().defaultFloat = defaultValue;
    return id;
}

int AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    const int id = AddParameter(name, AnimatorParameterType::Bool);
    parameters.back().defaultBool = defaultValue;
    return id;
}

int AnimatorController::AddState(AnimatorState state) {
    built = false;
    states.push_back(std::move(state));
    // States are only appended, so the index stays good for AddTransition and SetDefaultState.
    return static_cast<int>(states.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to) {
    built = false;
    AnimatorTransition& t = transitions.emplace_back();
    // Both indices are stored unchecked; CheckTransition tests their range once Build runs.
    t.from = from;
    t.to = to;
    return t;
}

// Returns the first match by hash. Build refuses equal ids, so a built controller has at most one
// match.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

// State names are not checked for duplicates: if two states share a name, the index of the first
// is returned.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Checks one state and fills in its event ids, event order and speed parameter index. An empty
// result means success. On an error the state may be partly updated, for example with ids set on
// the events before the bad one.
std::string AnimatorController::CheckState(size_t index) {
    AnimatorState& s = states[index];
    const std::string where = "state \"" + s.name + "\"";
    // The negated comparison also rejects NaN, for which every ordering test is false. Infinity
    // passes it and needs the isfinite test.
    if (!(s.clip.length > 0.0f) || !std::isfinite(s.clip.length))
        return where + ": clip length must be above 0 seconds";
    if (!std::isfinite(s.speed)) return where + ": speed must be a finite number";
    for (AnimationEvent& e : s.clip.events) {
        if (!(e.normalizedTime >= 0.0f && e.normalizedTime <= 1.0f))
            return where + ": event \"" + e.name + "\" must lie at a normalised time from 0 to 1";
        e.id = StringToHash(e.name);
    }
    // Playback hands events out in clip order.
    std::stable_sort(s.clip.events.begin(), s.clip.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        // Being stable, the sort keeps events at the same time in the order they were listed: A at
        // 0.5, B at 0.5 and C at 0.2 become C, A, B.
        return a.normalizedTime < b.normalizedTime;
    });
    // Reset first, so that a state without a speed parameter ends with -1 and not with an index
    // from an earlier Build.
    s.speedParameterIndex = -1;
    if (s.speedParameter.empty()) return {};
    s.speedParameterIndex = FindParameter(StringToHash(s.speedParameter));
    if (s.speedParameterIndex < 0) return where + ": speed parameter \"" + s.speedParameter + "\" is not declared";
    if (parameters[s.speedParameterIndex].type != AnimatorParameterType::Float)
        return where + ": speed parameter \"" + s.speedParameter + "\" must be a float";
    return {};
}

std::string AnimatorController::CheckTransition(size_t index) {
    AnimatorTransition& t = transitions[index];
    const int stateCount = static_cast<int>(states.size());
    std::string where = "transition " + std::to_string(index);
    // anyState is -1 and would fail the range test, so it is let through first. A target gets no
    // such exception. Both tests must come before the state names are read by index below.
    if (t.from != AnimatorTransition::anyState && (t.from < 0 || t.from >= stateCount))
        return where + ": source state " + std::to_string(t.from) + " does not exist";
    if (t.to < 0 || t.to >= stateCount) return where + ": target state " + std::to_string(t.to) + " does not exist";
    where += " (" + (t.from == AnimatorTransition::anyState ? std::string("any state") : states[t.from].name) +
             " -> " + states[t.to].name + ")";
    if (t.conditions.empty() && !t.hasExitTime)
        return where + ": needs a condition or an exit time, or it would fire every frame";
    if (!(t.duration >= 0.0f) || !std::isfinite(t.duration)) return where + ": crossfade must be 0 seconds or more";
    // Values above 1 are accepted, 2.5 for instance; negative, NaN and infinite ones are refused.
    if (t.hasExitTime && !(t.exitTime >= 0.0f && std::isfinite(t.exitTime)))
        return where + ": exit time must be 0 or more";
    for (AnimatorCondition& c : t.conditions) {
        // Stores the index in the condition itself, so the name need not be searched for again.
        c.parameterIndex = FindParameter(StringToHash(c.parameter));
        if (c.parameterIndex < 0) return where + ": parameter \"" + c.parameter + "\" is not declared";
        const AnimatorParameterType wanted = TypeFor(c.mode);
        if (parameters[c.parameterIndex].type != wanted)
            return where + ": parameter \"" + c.parameter + "\" must be of type " + TypeName(wanted) +
                   " for this condition";
    }
    return {};
}

std::string AnimatorController::Build() {
    // Cleared first, so that a failed rebuild leaves the controller unbuilt even if an earlier
    // Build succeeded.
    built = false;
    if (states.empty()) return "AnimatorController: add at least one state";
    if (defaultState < 0 || defaultState >= static_cast<int>(states.size()))
        return "AnimatorController: default state " + std::to_string(defaultState) + " does not exist";
    // Compares each parameter with those before it. Different names with one hash must be refused
    // too: lookups go by hash, so the later one could never be found.
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (parameters[i].id == parameters[j].id)
                return "AnimatorController: parameter \"" + parameters[i].name + "\" clashes with \"" +
                       parameters[j].name + "\" (same name or same hash): rename one";
    // Ids are known to be unique by now, so the parameter lookups in both checks have a single
    // answer.
    for (size_t i = 0; i < states.size(); ++i)
        if (std::string error = CheckState(i); !error.empty()) return "AnimatorController: " + error;
    for (size_t i = 0; i < transitions.size(); ++i)
        if (std::string error = CheckTransition(i); !error.empty()) return "AnimatorController: " + error;
    built = true;
    return {};
}

}  // namespace engine
