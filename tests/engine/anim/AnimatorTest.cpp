/*
 * Runs a boxer's combo graph, built in memory, through Animator and checks its states, triggers,
 * clip events, crossfades and error texts. Most tests start from a Boxer, whose constructor
 * attaches the built controller and ticks the scene once, so they begin in Idle with that tick
 * behind them. They then set parameters and let scene ticks carry time into the animator; the
 * looping test calls Advance itself to take steps of an exact size. The last test needs no boxer:
 * it spoils a valid controller in one way per case and reads the text that Build returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"

namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorTransition;
using engine::Scene;

constexpr float frame = 1.0f / 60.0f;
constexpr float punchLength = 0.6f;  // seconds; impact at half-way
constexpr int attack1 = Animator::StringToHash("Attack_1");
constexpr int attack2 = Animator::StringToHash("Attack_2");
constexpr int attack3 = Animator::StringToHash("Attack_3");
constexpr int jump = Animator::StringToHash("Jump");
constexpr int stay = Animator::StringToHash("Stay");
constexpr int speedAttack = Animator::StringToHash("SpeedAttack");

// The boxer's combo: Idle/Run by "Stay", three punches chained by triggers, a jump from anywhere.
std::shared_ptr<const AnimatorController> ComboController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Attack_1");
    c->AddTrigger("Attack_2");
    c->AddTrigger("Attack_3");
    c->AddTrigger("Jump");
    c->AddInt("Stay", 0);
    c->AddFloat("SpeedAttack", 1.0f);
    c->AddFloat("SpeedRun", 1.0f);
    // State and clip share a name with the trigger that starts the punch. The single event at 0.5
    // of a 0.6 s clip puts the impact at 0.3 s when SpeedAttack is 1.
    auto punch = [](const char* name) {
        return engine::AnimatorState{.name = name,
                                     .clip = {.name = name, .length = punchLength, .events = {{0.5f, "Hit"}}},
                                     .speedParameter = "SpeedAttack"};
    };
    const int idle = c->AddState({.name = "Idle", .clip = {.name = "idle", .length = 2.0f, .loop = true}});
    // The two Step events are listed out of time order, so the looping test also covers events
    // that are not sorted by their time.
    const int run = c->AddState({.name = "Run",
                                 .clip = {.name = "run", .length = 0.8f, .loop = true,
                                          .events = {{0.5f, "Step"}, {0.0f, "Step"}}},
                                 .speedParameter = "SpeedRun"});
    const int punch1 = c->AddState(punch("Attack_1"));
    const int punch2 = c->AddState(punch("Attack_2"));
    const int punch3 = c->AddState(punch("Attack_3"));
    const int jumping = c->AddState({.name = "Jump", .clip = {.name = "jump", .length = 0.9f}});

    c->AddTransition(AnimatorTransition::anyState, jumping).When(AnimatorCondition::Trigger("Jump")).Crossfade(0.1f);
    c->AddTransition(idle, run).When(AnimatorCondition::IntEquals("Stay", 1)).Crossfade(0.2f);
    c->AddTransition(run, idle).When(AnimatorCondition::IntNotEquals("Stay", 1)).Crossfade(0.2f);
    // These have no exit time, so a punch starts on the tick that sees the trigger, wherever Idle
    // or Run happens to be in its loop.
    for (int from : {idle, run}) c->AddTransition(from, punch1).When(AnimatorCondition::Trigger("Attack_1"));
    // The next punch waits until this one has landed.
    c->AddTransition(punch1, punch2).When(AnimatorCondition::Trigger("Attack_2")).ExitTime(0.7f);
    c->AddTransition(punch2, punch3).When(AnimatorCondition::Trigger("Attack_3")).ExitTime(0.7f);
    // Closes the ring, so the combo can go round for as long as triggers keep coming.
    c->AddTransition(punch3, punch1).When(AnimatorCondition::Trigger("Attack_1")).ExitTime(0.7f);
    // At speed 1 a waiting trigger takes the punch onward at 0.7 × 0.6 = 0.42 s, so this way back
    // to Idle at 0.6 s is reached only when no follow-up was asked for.
    for (int from : {punch1, punch2, punch3}) c->AddTransition(from, idle).ExitTime(1.0f).Crossfade(0.1f);
    c->AddTransition(jumping, idle).ExitTime(1.0f);
    // An EXPECT because the ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(c->Build(), "");
    return c;
}

// Sets triggers from game code's Update, as the attack input does.
struct Puncher : engine::Component {
    Animator* animator = nullptr;
    // Hash of the trigger to set on the next Update; 0 means none.
    int pending = 0;
    void Update() override {
        if (pending != 0) animator->SetTrigger(pending);
        pending = 0;
    }
};

// A scene with one animated object. The pointers refer to components of that object, and the Hit
// handler captures `this`, so a Boxer must stay where it was constructed.
struct Boxer {
    Scene scene;
    Animator* animator = nullptr;
    Puncher* puncher = nullptr;
    int hits = 0;

    Boxer() {
        engine::GameObject& go = scene.CreateObject("boxer");
        animator = &go.AddComponent<Animator>();
        puncher = &go.AddComponent<Puncher>();
        puncher->animator = animator;
        animator->SetController(ComboController());
        animator->AddEventHandler("Hit", [this] { ++hits; });
        scene.Tick(frame);  // Start
    }
    // Frames until the state changes to `name` or `limit` seconds pass; returns the seconds taken.
    float TicksUntil(std::string_view name, float limit = 5.0f) {
        // The name is checked before the first tick, so the result is 0 if the state is already
        // current. Running into the limit is not reported as a failure; the caller has to check
        // the state or the time.
        float t = 0.0f;
        while (animator->CurrentStateName() != name && t < limit) {
            scene.Tick(frame);
            t += frame;
        }
        return t;
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Without it, a quotient a hair below 6 for
        // 0.1 s would be cut to 5 frames.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) scene.Tick(frame);
    }
};

TEST(Animator, ComboTriggersStartThePunchesAndEachImpactHitsOnce) {
    Boxer boxer;
    Animator& anim = *boxer.animator;
    EXPECT_EQ(anim.CurrentStateName(), "Idle");

    // Set in Update, taken in the same frame.
    boxer.puncher->pending = attack1;
    boxer.scene.Tick(frame);
    EXPECT_EQ(anim.CurrentStateName(), "Attack_1");
    EXPECT_FALSE(anim.IsTriggerSet(attack1));

    // The second click comes early: the trigger waits for the punch's exit time.
    boxer.Seconds(0.1f);
    anim.SetTrigger(attack2);
    boxer.Seconds(0.2f);  // 0.3 s in, normalised 0.5: the impact, not yet the exit time
    EXPECT_EQ(anim.CurrentStateName(), "Attack_1");
    EXPECT_TRUE(anim.IsTriggerSet(attack2));
    EXPECT_EQ(boxer.hits, 1);
    boxer.TicksUntil("Attack_2");
    // One frame is (1/60) / 0.6, about 0.028 of the clip, so 0.05 allows for a single frame of
    // play after the change of state.
    EXPECT_NEAR(anim.NormalizedTime(), 0.0, 0.05);
    EXPECT_FALSE(anim.IsTriggerSet(attack2));

    anim.SetTrigger(attack3);
    boxer.TicksUntil("Attack_3");
    // Attack_2 is left at 0.7 of its clip, after its impact at 0.5, so cutting a punch short for
    // the next one does not lose its hit.
    EXPECT_EQ(boxer.hits, 2);
    boxer.TicksUntil("Idle");
    EXPECT_EQ(boxer.hits, 3);
    // Long enough for the crossfade to end and a whole idle loop to pass; the punch being blended
    // out must not hit again.
    boxer.Seconds(2.0f);
    EXPECT_EQ(boxer.hits, 3);
    EXPECT_EQ(anim.CurrentStateName(), "Idle");

    // A trigger no transition from here takes stays set until one does, or until it is reset.
    anim.SetTrigger(attack3);
    boxer.Seconds(1.0f);
    EXPECT_TRUE(anim.IsTriggerSet(attack3));
    anim.ResetTrigger(attack3);
    EXPECT_FALSE(anim.IsTriggerSet(attack3));
}

TEST(Animator, SpeedAttackScalesThePunchClip) {
    // (SpeedAttack, seconds to the impact): the clip takes length / speed.
    const std::vector<std::pair<float, float>> cases{{1.0f, 0.3f}, {2.0f, 0.15f}, {0.5f, 0.6f}};
    for (const auto& [speed, impactAt] : cases) {
        SCOPED_TRACE(speed);
        Boxer boxer;
        boxer.animator->SetFloat(speedAttack, speed);
        EXPECT_EQ(boxer.animator->GetFloat(speedAttack), speed);
        boxer.animator->SetTrigger(attack1);
        // The trigger is set before the first tick, so `t` also counts the frame in which the
        // punch begins.
        float t = 0.0f;
        while (boxer.hits == 0 && t < 5.0f) {
            boxer.scene.Tick(frame);
            t += frame;
        }
        // An impact is only noticed at the end of a tick, so it may be seen up to one frame late;
        // the small extra absorbs rounding in the summed time.
        EXPECT_NEAR(t, impactAt, frame + 1e-4f);
        // The remaining time is added to `t` because the count in TicksUntil starts again from 0.
        // At speed 2 the sum should be 0.6 / 2 = 0.3 s.
        const float toIdle = t + boxer.TicksUntil("Idle");
        EXPECT_NEAR(toIdle, punchLength / speed, 2 * frame);
    }
}

TEST(Animator, StayRunsAndJumpCrossfadesFromAnyState) {
    Boxer boxer;
    Animator& anim = *boxer.animator;
    anim.SetInteger(stay, 1);
    boxer.scene.Tick(frame);
    EXPECT_EQ(anim.CurrentStateName(), "Run");
    // The renderer blends the state it leaves with the one it enters.
    EXPECT_TRUE(anim.InTransition());
    EXPECT_EQ(anim.PreviousStateIndex(), anim.Controller()->FindState("Idle"));
    // The tick that takes the transition already counts towards the fade: (1/60) / 0.2 is about
    // 0.083.
    EXPECT_NEAR(anim.BlendWeight(), frame / 0.2f, 1e-4f);
    // Longer than the 0.2 s fade, after which the weight has to be exactly 1 and not merely close
    // to it.
    boxer.Seconds(0.25f);
    EXPECT_FALSE(anim.InTransition());
    EXPECT_EQ(anim.BlendWeight(), 1.0f);

    anim.SetTrigger(jump);
    boxer.scene.Tick(frame);
    EXPECT_EQ(anim.CurrentStateName(), "Jump");
    // About a third of the 0.9 s jump, far enough from its end that the next tick cannot leave the
    // state by exit time.
    boxer.Seconds(0.3f);
    // An any-state transition does not restart the state it leads to; the trigger waits.
    const double before = anim.NormalizedTime();
    anim.SetTrigger(jump);
    boxer.scene.Tick(frame);
    EXPECT_EQ(anim.CurrentStateName(), "Jump");
    EXPECT_GT(anim.NormalizedTime(), before);
    // Without this the waiting trigger would start another jump as soon as the first one had gone
    // back to Idle.
    anim.ResetTrigger(jump);
    boxer.TicksUntil("Idle");
    // Stay is still 1: straight back to running.
    boxer.scene.Tick(frame);
    EXPECT_EQ(anim.CurrentStateName(), "Run");
    anim.SetInteger(stay, 0);
    boxer.scene.Tick(frame);
    EXPECT_EQ(anim.CurrentStateName(), "Idle");

    // A punch that nothing follows holds its last frame when no way out is defined.
    auto holdOnly = std::make_shared<AnimatorController>();
    holdOnly->AddState({.name = "Pose", .clip = {.name = "pose", .length = 0.5f}});
    ASSERT_EQ(holdOnly->Build(), "");
    // Replaces the combo controller on an animator that is already playing; the new one begins in
    // its only state.
    anim.SetController(holdOnly);
    boxer.Seconds(2.0f);
    EXPECT_EQ(anim.CurrentStateName(), "Pose");
    // Two seconds would be four lengths of this 0.5 s clip. Time stops at exactly 1 for a clip
    // that does not loop.
    EXPECT_EQ(anim.NormalizedTime(), 1.0);
}

TEST(Animator, LoopingClipFiresEachEventOncePerLoopEvenInOneLargeStep) {
    Boxer boxer;
    Animator& anim = *boxer.animator;
    int steps = 0;
    anim.AddEventHandler("Step", [&] { ++steps; });
    anim.SetInteger(stay, 1);  // keeps it running
    // Enters Run directly, with no transition and from time 0, so the event at 0 still lies ahead
    // and is among the seven counted below.
    anim.Play(anim.Controller()->FindState("Run"));
    // Steps at 0 and 0.5 of each loop; 3.25 loops cross 0, .5, 1, 1.5, 2, 2.5 and 3.
    anim.Advance(3.25f * 0.8f);
    EXPECT_EQ(steps, 7);
    // For a looping clip the normalised time keeps growing past 1: the whole part counts finished
    // loops and the fraction is the place in the current one.
    EXPECT_NEAR(anim.NormalizedTime(), 3.25, 1e-6);
    anim.Advance(0.8f);  // 3.5 and 4
    EXPECT_EQ(steps, 9);
    anim.Advance(0.0f);  // time stands still
    EXPECT_EQ(steps, 9);
    anim.SetFloat("SpeedRun", 2.0f);
    // 0.2 s × 2 / 0.8 s = 0.5 loop, from 4.25 to 4.75, which crosses only the event at 4.5.
    anim.Advance(0.2f);  // half a loop at double speed: 4.5
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(boxer.hits, 0);
}

TEST(Animator, HandlersMayRemoveThemselvesAndTriggerTheNextPunch) {
    Boxer boxer;
    Animator& anim = *boxer.animator;
    std::vector<std::string> calls;
    // Declared ahead of the handler and captured by reference, because the token is known only
    // once AddEventHandler has returned.
    engine::EventToken once = 0;
    once = anim.AddEventHandler("Hit", [&] {
        calls.push_back("once");
        // Removal happens while the event is being delivered. The handler registered after this
        // one must still get the same event, which is why "always" follows "once" in the expected
        // list.
        anim.RemoveEventHandler(once);
        // Set at the impact, 0.5, so the trigger is already waiting when the exit time of 0.7
        // comes.
        anim.SetTrigger(attack2);  // the next punch follows without another click
    });
    anim.AddEventHandler("Hit", [&] { calls.push_back("always"); });
    anim.SetTrigger(attack1);
    boxer.TicksUntil("Attack_2");
    boxer.TicksUntil("Idle");
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));
    EXPECT_EQ(boxer.hits, 2);
}

TEST(Animator, TimeScaleZeroFreezesPlayback) {
    Boxer boxer;
    Animator& anim = *boxer.animator;
    anim.SetTrigger(attack1);
    boxer.Seconds(0.1f);
    const double at = anim.NormalizedTime();
    boxer.scene.time.timeScale = 0.0f;
    // More than three times the length of the punch, so any leak of unscaled time would finish it
    // and count a hit.
    boxer.Seconds(2.0f);
    EXPECT_EQ(anim.NormalizedTime(), at);
    EXPECT_EQ(boxer.hits, 0);
    boxer.scene.time.timeScale = 1.0f;
    boxer.TicksUntil("Idle");
    EXPECT_EQ(boxer.hits, 1);
}

TEST(Animator, UnknownParametersAreHarmless) {
    Boxer boxer;
    Animator& anim = *boxer.animator;
    anim.SetTrigger("NoSuchTrigger");
    anim.SetInteger(attack1, 5);  // a trigger, not an int
    EXPECT_EQ(anim.GetInteger(attack1), 0);
    // The refused integer write must not have set the trigger that shares the hash.
    EXPECT_FALSE(anim.IsTriggerSet(attack1));
    EXPECT_FALSE(anim.HasParameter(Animator::StringToHash("NoSuchTrigger")));
    EXPECT_EQ(anim.GetInteger(stay), 0);
    boxer.Seconds(0.5f);
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST(AnimatorController, BuildNamesWhatIsWrong) {
    struct Case {
        // `why` labels the case in failure output, `spoil` makes one change to a valid controller,
        // and `expectedPart` is a piece of the message, so the rest of the wording may change
        // freely.
        const char* why;
        std::function<void(AnimatorController&)> spoil;
        const char* expectedPart;
    };
    const std::vector<Case> cases{
        {"undeclared parameter",
         [](AnimatorController& c) { c.AddTransition(0, 1).When(AnimatorCondition::Trigger("Attack_9")); },
         "parameter \"Attack_9\" is not declared"},
        {"wrong type", [](AnimatorController& c) { c.AddTransition(0, 1).When(AnimatorCondition::IntEquals("Go", 1)); },
         "must be of type int"},
        {"fires every frame", [](AnimatorController& c) { c.AddTransition(0, 1); },
         "needs a condition or an exit time"},
        {"missing state", [](AnimatorController& c) { c.AddTransition(0, 7).ExitTime(1.0f); },
         "target state 7 does not exist"},
        {"zero-length clip", [](AnimatorController& c) { c.AddState({.name = "Bad", .clip = {.length = 0.0f}}); },
         "state \"Bad\": clip length must be above 0"},
        {"speed parameter not a float",
         [](AnimatorController& c) { c.AddState({.name = "Fast", .clip = {.length = 1.0f}, .speedParameter = "Go"}); },
         "speed parameter \"Go\" must be a float"},
        {"event outside the clip",
         [](AnimatorController& c) {
             c.AddState({.name = "Late", .clip = {.length = 1.0f, .events = {{1.5f, "Hit"}}}});
         },
         "event \"Hit\" must lie at a normalised time from 0 to 1"},
        {"duplicate parameter", [](AnimatorController& c) { c.AddBool("Go"); }, "clashes"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Each case gets its own controller: states 0 and 1 joined by the trigger "Go". The
        // spoilers rely on those indices and on that name already being taken by a trigger.
        AnimatorController c;
        c.AddTrigger("Go");
        c.AddState({.name = "A", .clip = {.length = 1.0f}});
        c.AddState({.name = "B", .clip = {.length = 1.0f}});
        c.AddTransition(0, 1).When(AnimatorCondition::Trigger("Go"));
        // Build passes before the change, so the error afterwards can only come from the spoiler,
        // and IsBuilt turning false shows that a failed Build withdraws the earlier success.
        ASSERT_EQ(c.Build(), "");
        k.spoil(c);
        const std::string error = c.Build();
        EXPECT_NE(error.find(k.expectedPart), std::string::npos) << error;
        EXPECT_FALSE(c.IsBuilt());
    }

    // An animator refuses an unbuilt controller with a message saying what to do.
    engine::LogCapture log;
    Scene scene;
    auto& anim = scene.CreateObject("x").AddComponent<Animator>();
    auto raw = std::make_shared<AnimatorController>();
    raw->AddState({.name = "A"});
    anim.SetController(raw);
    EXPECT_EQ(anim.Controller(), nullptr);
    // With no controller accepted there is no current state, which reads as -1.
    EXPECT_EQ(anim.CurrentStateIndex(), -1);
    EXPECT_TRUE(log.ContainsPart("Build()"));
}

}  // namespace
