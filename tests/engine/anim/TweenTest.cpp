/*
 * Checks the tweens and sequences that a Scene owns: start and end values, easing, loops, delays,
 * killing, callbacks and what happens when a target is destroyed. Each test makes its own Scene,
 * starts tweens through Tweens(), and lets Play tick the scene a whole number of times; one test
 * also calls Advance to force a single huge step. Handles stay in the tests to ask whether a tween
 * is active or to kill it. Callbacks capture locals by reference, so they must run while their
 * test does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Ref;
using engine::Scene;
using engine::SequenceHandle;
using engine::TweenHandle;

constexpr float frame = 1.0f / 60.0f;

// Ticks whole frames of `dt` until `seconds` of game time have passed.
void Play(Scene& scene, float seconds, float dt = frame) {
    // Rounds to the nearest number of ticks, so 0.25 s at 0.05 s gives 5 even if the division
    // falls just short. The count does not depend on the scene's clock, so the loop also ends
    // while timeScale is 0.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) scene.Tick(dt);
}

// Holds a plain number for FloatTo to drive. Being a component, it can also be destroyed by
// itself, to see its tweens go with it.
struct Knob : engine::Component {
    float value = 0.0f;
};

TEST(Tween, ScaleReachesItsTargetExactlyAndCompletesOnce) {
    Scene scene;
    GameObject& bag = scene.CreateObject("bag");
    int completions = 0;
    TweenHandle tween = scene.Tweens().ScaleTo(bag.transform(), 2.0f, 0.5f).OnComplete([&] { ++completions; });

    // Half of the 0.5 s tween. From 1 to 2 with 1 - (1 - 0.5)² = 0.75 of the way done, the scale
    // is 1.75.
    Play(scene, 0.25f, 0.05f);
    // Ease-out: half the time covers three quarters of the way.
    EXPECT_NEAR(bag.transform().localScale.x, 1.75f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);

    Play(scene, 1.0f, 0.05f);
    // Compared without a tolerance: the finished value must be the target itself, not an
    // interpolation that comes close.
    EXPECT_EQ(bag.transform().localScale, glm::vec3(2.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(scene.Tweens().ActiveTweenCount(), 0u);

    // A finished handle is harmless.
    tween.SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { completions += 10; }).Kill(true);
    Play(scene, 0.2f);
    // Still 1, so neither the callback added late nor Kill(true) had any effect on the finished
    // tween.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bag.transform().localScale, glm::vec3(2.0f));
}

TEST(Tween, EveryKindReadsItsStartWhenItStartsAndEndsOnItsTarget) {
    struct Case {
        // `kind` picks the tween and the property that goes with it. Fade and float use only the x
        // of the two vectors.
        const char* kind;
        glm::vec3 start;  // value set while the tween waits out its delay
        glm::vec3 target;
    };
    const std::vector<Case> cases{
        {"scale", {2, 2, 2}, {0.5f, 0.25f, 1}},
        {"moveLocal", {4, 0, 0}, {0, 2, 0}},
        {"moveWorld", {4, 0, 0}, {10, 20, 30}},  // under a moved, scaled parent
        {"fade", {0.2f, 0, 0}, {1, 0, 0}},
        {"float", {-3, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Scene scene;
        GameObject& parent = scene.CreateObject("parent");
        // World position is 1 + 2 × local here, so the world target (10, 20, 30) is local (4.5,
        // 9.5, 14.5). A world move that wrote its values as local ones would miss.
        parent.transform().localPosition = {1, 1, 1};
        parent.transform().localScale = glm::vec3(2.0f);
        GameObject& go = scene.CreateObject("target", &parent.transform());
        auto& group = go.AddComponent<engine::CanvasGroup>();
        auto& knob = go.AddComponent<Knob>();
        engine::Transform& t = go.transform();
        auto& tweens = scene.Tweens();

        const std::string kind = c.kind;
        TweenHandle tween;
        if (kind == "scale") tween = tweens.ScaleTo(t, c.target, 1.0f);
        if (kind == "moveLocal") tween = tweens.MoveLocalTo(t, c.target, 1.0f);
        if (kind == "moveWorld") tween = tweens.MoveTo(t, c.target, 1.0f);
        if (kind == "fade") tween = tweens.FadeTo(group, c.target.x, 1.0f);
        if (kind == "float")
            tween = tweens.FloatTo(
                knob, [&] { return knob.value; }, [&](float v) { knob.value = v; }, c.target.x, 1.0f);
        tween.SetEase(Ease::Linear).SetDelay(0.5f);
        // Returns each kind as a vector, with 0 in the axes it does not use, so that one loop over
        // three axes can check them all.
        auto read = [&]() -> glm::vec3 {
            if (kind == "scale") return t.localScale;
            if (kind == "moveLocal") return t.localPosition;
            if (kind == "moveWorld") return t.Position();
            if (kind == "fade") return {group.alpha, 0, 0};
            return {knob.value, 0, 0};
        };
        auto write = [&](glm::vec3 v) {
            if (kind == "scale") t.localScale = v;
            if (kind == "moveLocal") t.localPosition = v;
            if (kind == "moveWorld") t.SetPosition(v);
            if (kind == "fade") group.alpha = v.x;
            if (kind == "float") knob.value = v.x;
        };

        // Half of the 0.5 s delay. The value written next must become the start, which fails if
        // the tween read its start when it was created.
        Play(scene, 0.25f, 0.05f);
        write(c.start);
        // Now 1.0 s in all: 0.5 s of delay and 0.5 s of the 1 s tween. With linear easing, a scale
        // from 2 to 0.5 should stand at 1.25.
        Play(scene, 0.75f, 0.05f);  // half-way through the tween proper
        const glm::vec3 half = c.start + (c.target - c.start) * 0.5f;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(read()[axis], half[axis], 1e-3f);

        Play(scene, 1.0f, 0.05f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(read()[axis], c.target[axis], 1e-4f);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(Tween, SquashChainEndsAtExactlyOne) {
    Scene scene;
    GameObject& bag = scene.CreateObject("bag");
    engine::Transform& t = bag.transform();
    float lowest = 1.0f;
    int backDone = 0;
    auto squash = [&] {
        scene.Tweens().ScaleTo(t, 0.9f, 0.1f).OnComplete([&] {
            // The end value is already applied when the completion callback runs, so this reads
            // exactly 0.9.
            lowest = t.localScale.x;
            // Started from inside another tween's callback, which the tween system has to allow
            // while it is working through its own tweens.
            scene.Tweens().ScaleTo(t, 1.0f, 0.1f).OnComplete([&] { ++backDone; });
        });
    };
    squash();
    Play(scene, 0.5f);
    EXPECT_EQ(lowest, 0.9f);
    EXPECT_EQ(t.localScale, glm::vec3(1.0f));
    EXPECT_EQ(backDone, 1);

    // Punches faster than the squash: each new squash starts from wherever the last one left the bag,
    // and the last one still brings it back to exactly 1.
    for (int i = 0; i < 5; ++i) {
        squash();
        // Three frames, half the length of one squash, so several tweens pull at the same scale at
        // once. The last to finish is a return to 1.
        Play(scene, 0.05f);
    }
    Play(scene, 1.0f);
    EXPECT_EQ(t.localScale, glm::vec3(1.0f));
    EXPECT_EQ(scene.Tweens().ActiveTweenCount(), 0u);
}

TEST(Tween, EndlessYoyoOscillatesBetweenStartAndTarget) {
    Scene scene;
    GameObject& button = scene.CreateObject("button");
    bool completed = false;
    TweenHandle pulse = scene.Tweens()
                            .ScaleTo(button.transform(), 1.3f, 0.6f)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete([&] { completed = true; });
    // (tenths of a second since the start, expected scale): up in even loops, down in odd ones.
    const std::vector<std::pair<int, float>> samples{
        {3, 1.15f},  {6, 1.3f},   {9, 1.15f},  {12, 1.0f}, {15, 1.15f},
        {18, 1.3f},  {21, 1.15f}, {63, 1.15f}, {66, 1.3f}, {72, 1.0f},
    };
    int tenths = 0;
    for (const auto& [at, expected] : samples) {
        // `tenths` carries over from one sample to the next, and counting whole ticks keeps the
        // sample times exact. At 9 tenths, 1.5 loops have passed: half-way down from 1.3, or 1.15.
        // At 66, 11 loops have passed, so the scale is at the top.
        for (; tenths < at; ++tenths) scene.Tick(0.1f);
        SCOPED_TRACE(at);
        EXPECT_NEAR(button.transform().localScale.x, expected, 1e-4f);
    }

    // Both start outside the range of the tween, so the first frame replaces them.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 60 * 120; ++i) {  // two minutes of frames
        scene.Tick(frame);
        low = std::min(low, button.transform().localScale.x);
        high = std::max(high, button.transform().localScale.x);
    }
    // The first two limits rule out overshoot, and the next two make sure both ends are really
    // reached. One frame moves the scale by 0.3 / 36, about 0.008, so some frame lands within 0.01
    // of each end.
    EXPECT_GE(low, 1.0f - 1e-5f);
    EXPECT_LE(high, 1.3f + 1e-5f);
    EXPECT_LT(low, 1.01f);
    EXPECT_GT(high, 1.29f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(completed);
}

TEST(Tween, RestartLoopsJumpBackAndCompleteAfterTheLastLoop) {
    Scene scene;
    GameObject& go = scene.CreateObject("go");
    int completions = 0;
    scene.Tweens()
        .MoveLocalTo(go.transform(), {10, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    // One and a half loops. Restart begins the second from 0 again, so x is 5; yoyo would also
    // give 5 here, but would end the three loops at 10 as well.
    Play(scene, 1.5f, 0.1f);
    EXPECT_NEAR(go.transform().localPosition.x, 5.0f, 1e-3f);
    Play(scene, 1.0f, 0.1f);
    EXPECT_NEAR(go.transform().localPosition.x, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Play(scene, 1.0f, 0.1f);
    // The value rests at the end of the last loop and does not jump back to the start.
    EXPECT_EQ(go.transform().localPosition.x, 10.0f);
    EXPECT_EQ(completions, 1);
}

// The floating gain text: wait, then shrink into the counter and go.
TEST(TweenSequence, IntervalThenJoinedScaleAndMoveEndsAtZeroAndDestroysTheObject) {
    Scene scene;
    GameObject& counter = scene.CreateObject("counter");
    counter.transform().localPosition = {100, 50, 0};
    GameObject& text = scene.CreateObject("gain", &counter.transform());
    text.transform().localPosition = {3, 4, 0};
    // Turns false once the object is destroyed, which the plain reference and the pointer `t`
    // cannot show.
    Ref<GameObject> textRef(&text);
    engine::Transform* t = &text.transform();
    int completions = 0;
    SequenceHandle sequence = scene.Tweens().Sequence();
    sequence.AppendInterval(1.0f)
        .Append(scene.Tweens().ScaleTo(*t, 0.0f, 0.49f))
        .Join(scene.Tweens().MoveLocalTo(*t, {0, 0, 0}, 0.49f))
        .OnComplete([&] {
            ++completions;
            // After this `t` points to a destroyed object, so the checks below use only the Ref,
            // the handle and the counts.
            if (textRef) scene.Destroy(*textRef);
        });
    // Both tweens count as active from the time they are made, though the sequence is still in its
    // interval.
    EXPECT_EQ(scene.Tweens().ActiveTweenCount(), 2u);

    Play(scene, 0.5f);
    EXPECT_EQ(t->localScale, glm::vec3(1.0f));  // tweens in a sequence do not play alone
    t->localPosition = {8, 0, 0};               // still waiting: the move starts from here
    // 0.745 s is 44.7 frames and rounds to 45, so the sample lies about 0.005 s past the middle of
    // the 0.49 s tweens. The wide tolerances below leave room for that.
    Play(scene, 0.5f + 0.245f);
    EXPECT_NEAR(t->localScale.x, 0.25f, 0.02f);    // ease-out, half-way: three quarters done
    // A quarter of the way is left: 8 × 0.25 = 2. Had the start been read when the tween was made,
    // it would be 3 × 0.25.
    EXPECT_NEAR(t->localPosition.x, 2.0f, 0.15f);
    EXPECT_TRUE(sequence.IsActive());

    Play(scene, 0.3f);
    EXPECT_FALSE(textRef);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(scene.Tweens().ActiveTweenCount(), 0u);
    EXPECT_EQ(scene.Tweens().ActiveSequenceCount(), 0u);
    Play(scene, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenSequence, EndValuesAndCallbacksInOrderEvenInOneLargeStep) {
    Scene scene;
    GameObject& panel = scene.CreateObject("panel");
    engine::Transform& t = panel.transform();
    std::vector<std::string> calls;
    auto& tweens = scene.Tweens();
    // Pop up, hold, wait, shrink away.
    SequenceHandle popup = tweens.Sequence()
                               .Append(tweens.ScaleTo(t, 1.1f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
                                   calls.push_back("grown");
                               }))
                               .Append(tweens.ScaleTo(t, 1.1f, 0.2f).SetEase(Ease::Linear))
                               .AppendCallback([&] { calls.push_back("held"); })
                               .AppendInterval(1.0f)
                               .Append(tweens.ScaleTo(t, 0.0f, 0.2f))
                               .OnComplete([&] { calls.push_back("done"); });
    // The whole sequence lasts 0.2 + 0.2 + 1.0 + 0.2 = 1.6 s, so one step runs past every part.
    // Each must still apply its end value and make its calls in order.
    tweens.Advance(10.0f);
    EXPECT_EQ(t.localScale, glm::vec3(0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"grown", "held", "done"}));
    EXPECT_FALSE(popup.IsActive());

    // The same at frame rate, sampled during the hold.
    t.localScale = glm::vec3(1.0f);
    calls.clear();
    popup = tweens.Sequence()
                .Append(tweens.ScaleTo(t, 1.1f, 0.2f).SetEase(Ease::Linear))
                .Append(tweens.ScaleTo(t, 1.1f, 0.2f).SetEase(Ease::Linear))
                .AppendInterval(1.0f)
                .Append(tweens.ScaleTo(t, 0.0f, 0.2f))
                .OnComplete([&] { calls.push_back("done"); });
    Play(scene, 0.1f, 0.05f);
    EXPECT_NEAR(t.localScale.x, 1.05f, 1e-4f);
    // 1.0 s in all, inside the interval that runs from 0.4 s to 1.4 s. The second tween, from 1.1
    // to 1.1, only held the scale.
    Play(scene, 0.9f, 0.05f);
    EXPECT_NEAR(t.localScale.x, 1.1f, 1e-5f);
    // Stopping the previous popup before a new one leaves it where it was, without callbacks.
    popup.Kill();
    Play(scene, 2.0f, 0.05f);
    EXPECT_NEAR(t.localScale.x, 1.1f, 1e-5f);
    EXPECT_TRUE(calls.empty());
    // Killing the sequence takes its tweens with it, including the one that had not started.
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);

    // Killing with completion runs the rest at once.
    tweens.Sequence().Append(tweens.ScaleTo(t, 3.0f, 1.0f)).OnComplete([&] { calls.push_back("done"); }).Kill(true);
    // No tick has passed since the sequence was made, so Kill(true) itself must apply the end
    // value and make the call.
    EXPECT_EQ(t.localScale, glm::vec3(3.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

TEST(Tween, TimeScaleZeroFreezesTweensAndSequences) {
    Scene scene;
    GameObject& go = scene.CreateObject("go");
    bool sequenceDone = false;
    scene.Tweens().ScaleTo(go.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    scene.Tweens().Sequence().AppendInterval(0.5f).OnComplete([&] { sequenceDone = true; });
    Play(scene, 0.25f, 0.05f);
    scene.time.timeScale = 0.0f;
    Play(scene, 5.0f, 0.05f);
    EXPECT_NEAR(go.transform().localScale.x, 1.25f, 1e-4f);
    EXPECT_FALSE(sequenceDone);
    scene.time.timeScale = 1.0f;
    // Brings the running time to 0.75 s. The frozen 5 s must not count, so the scale is 1.75 and
    // the 0.5 s interval is over.
    Play(scene, 0.5f, 0.05f);
    EXPECT_NEAR(go.transform().localScale.x, 1.75f, 1e-4f);
    EXPECT_TRUE(sequenceDone);
}

TEST(Tween, KillMidwayLeavesTheValueAndSkipsTheCallback) {
    Scene scene;
    GameObject& go = scene.CreateObject("go");
    int completions = 0;
    TweenHandle tween =
        scene.Tweens().MoveLocalTo(go.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    Play(scene, 0.5f, 0.05f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Play(scene, 2.0f, 0.05f);
    EXPECT_NEAR(go.transform().localPosition.x, 5.0f, 1e-4f);
    EXPECT_EQ(completions, 0);

    // Starts from the 5 where the killed tween left x, and reuses the same counter.
    TweenHandle other = scene.Tweens().MoveLocalTo(go.transform(), {-1, 0, 0}, 1.0f).OnComplete([&] {
        ++completions;
    });
    other.Kill(true);
    EXPECT_EQ(go.transform().localPosition.x, -1.0f);
    EXPECT_EQ(completions, 1);
    tween.Kill(true);  // stale: its slot may hold another tween by now
    // Killing with completion a second time must not call back again.
    other.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, CallbackMayKillATweenWhoseCallbackIsQueuedInTheSameFrame) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    std::vector<std::string> calls;
    // Declared first so that the callback of the other tween can capture it. It is assigned before
    // any tick, so the callback finds a valid handle.
    TweenHandle second;
    scene.Tweens().ScaleTo(a.transform(), 2.0f, 0.1f).OnComplete([&] {
        calls.push_back("first");
        // Both tweens end in the same tick, so the second callback is already due when this runs,
        // and killing must still cancel it. Destroying the target and starting a new tween add to
        // the changes made during delivery.
        second.Kill();
        scene.Destroy(b);
        scene.Tweens().ScaleTo(a.transform(), 1.0f, 0.1f).OnComplete([&] { calls.push_back("third"); });
    });
    second = scene.Tweens().ScaleTo(b.transform(), 2.0f, 0.1f).OnComplete([&] { calls.push_back("second"); });
    Play(scene, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(a.transform().localScale, glm::vec3(1.0f));
}

TEST(Tween, TweensOnDestroyedTargetsAreDropped) {
    Scene scene;
    GameObject& doomed = scene.CreateObject("doomed");
    auto& group = doomed.AddComponent<engine::CanvasGroup>();
    GameObject& keeper = scene.CreateObject("keeper");
    auto& knob = keeper.AddComponent<Knob>();
    int completions = 0;
    // Counts calls of the FloatTo setters, which write to `knob` and so must stop once it is
    // destroyed.
    int sets = 0;
    auto& tweens = scene.Tweens();
    tweens.ScaleTo(doomed.transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.FadeTo(group, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.FloatTo(
              knob, [&] { return knob.value; }, [&](float v) { knob.value = v, ++sets; }, 1.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    // A sequence with one tween on the doomed object goes whole, callbacks and all.
    tweens.Sequence()
        .Append(tweens.ScaleTo(keeper.transform(), 3.0f, 0.2f))
        .Append(tweens.MoveLocalTo(doomed.transform(), {1, 1, 1}, 2.0f))
        .AppendCallback([&] { ++completions; })
        .OnComplete([&] { ++completions; });
    // So does a callback-only sequence linked to it, and one whose tween's owner component goes alone.
    tweens.Sequence().AppendInterval(0.5f).AppendCallback([&] { ++completions; }).SetLink(doomed);
    tweens.Sequence()
        .Append(tweens.FloatTo(
            knob, [&] { return knob.value; }, [&](float v) { knob.value = v, ++sets; }, 9.0f, 2.0f))
        .OnComplete([&] { ++completions; });

    Play(scene, 0.3f);
    // Left are the scale, the fade and the move on `doomed`, and the two FloatTo tweens on `knob`.
    EXPECT_EQ(tweens.ActiveTweenCount(), 5u);  // the keeper's scale has finished
    scene.Destroy(knob);  // the component alone: its object stays
    // One tick lets the tween system notice the loss. Both tweens on `knob` go, and 5 becomes 3.
    Play(scene, frame);
    const int setsAtDestroy = sets;
    EXPECT_EQ(tweens.ActiveTweenCount(), 3u);
    // About 0.32 s in, before the linked sequence reaches its callback at 0.5 s, so that callback
    // has to be cancelled too.
    scene.Destroy(doomed);
    Play(scene, frame);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
    EXPECT_EQ(tweens.ActiveSequenceCount(), 0u);
    // Longer than any of the tweens would have needed, so a survivor would show up in the
    // counters.
    Play(scene, 3.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sets, setsAtDestroy);
    EXPECT_EQ(keeper.transform().localScale, glm::vec3(3.0f));  // what ran before stays
}

}  // namespace
