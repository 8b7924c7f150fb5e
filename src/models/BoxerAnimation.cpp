#include "models/BoxerAnimation.h"

#include <cassert>
#include <string>

#include "engine/platform/Log.h"

namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;

constexpr float kLocomotionFade = 0.12f;  // seconds between idle and run
constexpr float kPunchFade = 0.04f;       // seconds into a punch: quick, so the impact lands on time

}  // namespace

std::shared_ptr<const AnimatorController> BoxerAnimation::Build(const AnimationTuning& tuning) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInt(stay, 0);
    c->AddTrigger(attack1);
    c->AddTrigger(attack2);
    c->AddTrigger(attack3);
    c->AddTrigger(jump);
    c->AddFloat(speedAttack, tuning.speedAttack);
    c->AddFloat(speedRun, tuning.speedRun);

    const int idleState = c->AddState(
        {.name = std::string(idle), .clip = {.name = "idle", .length = tuning.idleCycleLength, .loop = true}});
    const int runState = c->AddState({.name = std::string(run),
                                      .clip = {.name = "run", .length = tuning.runCycleLength, .loop = true},
                                      .speedParameter = std::string(speedRun)});
    const std::string_view punchNames[3] = {attack1, attack2, attack3};
    const char* clipNames[3] = {"jab", "cross", "uppercut"};
    int punch[3];
    for (int i = 0; i < 3; ++i)
        punch[i] = c->AddState({.name = std::string(punchNames[i]),
                                .clip = {.name = clipNames[i],
                                         .length = tuning.attackLength[i],
                                         .events = {{tuning.impactTime, std::string(hitEvent)}}},
                                .speedParameter = std::string(speedAttack)});
    const int jumpState =
        c->AddState({.name = std::string(jump), .clip = {.name = "jump", .length = tuning.jumpLength}});
    c->SetDefaultState(idleState);

    // A jump may cut anything short; punches never cut each other, so every impact lands.
    c->AddTransition(engine::AnimatorTransition::anyState, jumpState)
        .When(AnimatorCondition::Trigger(jump))
        .Crossfade(0.05f);

    // From idle or run, whichever punch is asked for starts at once.
    for (int from : {idleState, runState})
        for (int i = 0; i < 3; ++i)
            c->AddTransition(from, punch[i]).When(AnimatorCondition::Trigger(punchNames[i])).Crossfade(kPunchFade);
    c->AddTransition(idleState, runState).When(AnimatorCondition::IntEquals(stay, 1)).Crossfade(kLocomotionFade);
    c->AddTransition(runState, idleState).When(AnimatorCondition::IntEquals(stay, 0)).Crossfade(kLocomotionFade);

    // A punch hands over to the next one asked for when it ends: 1 → 2 → 3 → 1 (a restarted combo).
    const int next[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        c->AddTransition(punch[i], punch[next[i]])
            .When(AnimatorCondition::Trigger(punchNames[next[i]]))
            .ExitTime(1.0f)
            .Crossfade(kPunchFade);
        // A combo restarted early (a pause, then a click) asks for the first punch from the second.
        if (next[i] != 0)
            c->AddTransition(punch[i], punch[0])
                .When(AnimatorCondition::Trigger(attack1))
                .ExitTime(1.0f)
                .Crossfade(kPunchFade);
        c->AddTransition(punch[i], runState)
            .When(AnimatorCondition::IntEquals(stay, 1))
            .ExitTime(1.0f)
            .Crossfade(kLocomotionFade);
        c->AddTransition(punch[i], idleState).ExitTime(1.0f).Crossfade(kLocomotionFade);
    }
    c->AddTransition(jumpState, runState)
        .When(AnimatorCondition::IntEquals(stay, 1))
        .ExitTime(1.0f)
        .Crossfade(kLocomotionFade);
    c->AddTransition(jumpState, idleState).ExitTime(1.0f).Crossfade(kLocomotionFade);

    const std::string error = c->Build();
    if (!error.empty()) {
        engine::Log::Error("BoxerAnimation: " + error);
        assert(!"the boxer's animator controller does not hold together");
    }
    return c;
}
