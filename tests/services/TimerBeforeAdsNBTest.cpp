#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/AdsFixture.h"
#include "services/AdsSceneBuilder.h"
#include "services/TimerBeforeAdsNB.h"

namespace {

class TimerBeforeAdsNBTest : public AdsFixture {
protected:
    void BuildTimer(bool realtimeSeconds = true) {
        Build([&](engine::Scene& s) {
            objects = BuildAdvertObjects(s);
            objects.timer->realtimeSeconds = realtimeSeconds;
            timer = objects.timer;
            timer->onShowTimer.Subscribe([this] { shows += 1; });
            timer->onHideTimer.Subscribe([this] { hides += 1; });
        });
    }

    // The countdown objects shown now, by name ("" when none).
    std::string ShownStep() const {
        std::string shown;
        for (engine::GameObject* step : objects.steps)
            if (step->ActiveSelf()) shown += step->name;
        return shown;
    }
    bool PanelShown() const { return objects.secondsPanel->ActiveSelf(); }
    bool InterstitialUp() const { return house->Overlay() && house->Overlay()->type == ads::AdType::Interstitial; }

    // Frames until the countdown starts, at most `seconds` of real time; true if it did.
    bool RunUntilCounting(double seconds) {
        const double until = scene->time.realtimeSinceStartup + seconds;
        while (!timer->Counting() && scene->time.realtimeSinceStartup < until) Frame();
        return timer->Counting();
    }

    AdvertObjects objects;
    engine::Ref<TimerBeforeAdsNB> timer;
    int shows = 0;
    int hides = 0;
};

// The countdown's steps are real seconds whatever realtimeSeconds says: game time is stopped meanwhile.
TEST_F(TimerBeforeAdsNBTest, TheCountdownStopsGameTimeForThreeRealSecondsThenRequestsTheInterstitial) {
    for (bool realtimeSeconds : {true, false}) {
        SCOPED_TRACE(realtimeSeconds ? "realtime" : "game time");
        NimboGame::timerShowAd = 0.0f;
        shows = hides = 0;
        BuildTimer(realtimeSeconds);
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(ShownStep(), "");
        analytics.list.events.clear();

        RunGame(179.0);
        EXPECT_FALSE(timer->Counting());
        EXPECT_EQ(scene->time.timeScale, 1.0f);
        ASSERT_TRUE(RunUntilCounting(2.1));  // the watch looks once a second
        EXPECT_EQ(scene->time.timeScale, 0.0f);
        EXPECT_EQ(shows, 1);
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(ShownStep(), "3");
        EXPECT_TRUE(objects.backGround->gameObject().ActiveSelf());

        const double gameTime = scene->time.time;
        RunReal(1.0);
        EXPECT_EQ(ShownStep(), "2");
        RunReal(1.0);
        EXPECT_EQ(ShownStep(), "1");
        RunReal(0.9);
        EXPECT_FALSE(InterstitialUp());
        EXPECT_EQ(scene->time.timeScale, 0.0f);
        EXPECT_EQ(scene->time.time, gameTime);  // game time stood still

        RunReal(0.2);
        EXPECT_TRUE(InterstitialUp());
        EXPECT_EQ(scene->time.timeScale, 1.0f);
        EXPECT_FALSE(timer->Counting());
        EXPECT_LT(NimboGame::timerShowAd, 0.5f);
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(ShownStep(), "1");  // the last step stays; only its panel goes
        EXPECT_EQ(hides, 1);
        EXPECT_EQ(EventLines(), (std::vector<std::string>{"video_ads_started 3_sec_timer interstitial"}));
        EXPECT_TRUE(objects.continueButton->gameObject().ActiveSelf());

        // The continue card resumes nothing that is stopped and goes away with the backdrop.
        EXPECT_TRUE(objects.continueButton->Click());
        EXPECT_FALSE(objects.continueButton->gameObject().ActiveSelf());
        EXPECT_FALSE(objects.backGround->gameObject().ActiveSelf());
        EXPECT_EQ(scene->time.timeScale, 1.0f);

        // The closing guard finds nothing left to close; the next countdown is a full interval away.
        RunReal(3.0);
        EXPECT_EQ(hides, 1);
        RunGame(170.0);
        EXPECT_FALSE(timer->Counting());
        ASSERT_TRUE(RunUntilCounting(12.0));
        EXPECT_EQ(ShownStep(), "3");
        EXPECT_EQ(shows, 2);
    }
}

TEST_F(TimerBeforeAdsNBTest, AClearedShowInterHoldsTheCountdownOffAndHaltsOneMidway) {
    BuildTimer();
    timer->ShowInter(false);
    RunGame(200.0);
    EXPECT_FALSE(timer->Counting());
    EXPECT_GT(NimboGame::timerShowAd, 199.0f);  // the clock keeps growing while it waits
    EXPECT_EQ(scene->time.timeScale, 1.0f);

    timer->ShowInter(true);
    Frame();
    EXPECT_TRUE(timer->Counting());  // at once, not at the next one-second look
    EXPECT_EQ(ShownStep(), "3");

    RunReal(1.0);
    EXPECT_EQ(ShownStep(), "2");
    timer->ShowInter(false);
    RunReal(30.0);
    EXPECT_EQ(ShownStep(), "2");
    EXPECT_EQ(scene->time.timeScale, 0.0f);
    EXPECT_FALSE(InterstitialUp());

    // The step that was showing has had its second: the next one follows at once.
    timer->ShowInter(true);
    Frame();
    EXPECT_EQ(ShownStep(), "1");
    EXPECT_FALSE(InterstitialUp());
    RunReal(1.05);
    EXPECT_TRUE(InterstitialUp());
    EXPECT_EQ(scene->time.timeScale, 1.0f);
    EXPECT_LT(NimboGame::timerShowAd, 0.5f);  // from 0 again, not from 200
}

TEST_F(TimerBeforeAdsNBTest, ARewardedRequestTenSecondsBeforeTheIntervalPostponesItAFullInterval) {
    BuildTimer();
    RunGame(170.0);
    // What every rewarded requester does in one step.
    NimboGame::timerShowAd = 0.0f;
    NimboGame::RewVideoShow(1);
    const double requestedAt = scene->time.time;
    RunReal(5.1);
    house->CloseOverlay();

    RunGame(170.0);  // well past where the interval would have ended without the request
    EXPECT_FALSE(timer->Counting());
    ASSERT_TRUE(RunUntilCounting(12.0));
    EXPECT_GE(scene->time.time - requestedAt, 179.9);
    EXPECT_LE(scene->time.time - requestedAt, 181.1);
}

TEST_F(TimerBeforeAdsNBTest, WithNoCountdownObjectsTheErrorIsLoggedOnceAndNoInterstitialComes) {
    Build([&](engine::Scene& s) { timer = &s.CreateObject("Timer").AddComponent<TimerBeforeAdsNB>(); });
    RunGame(400.0, 0.25f);
    EXPECT_EQ(log.Count(TimerBeforeAdsNB::kEmptyArrayError), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(timer->Counting());
    EXPECT_FALSE(house->OverlayUp());
    EXPECT_EQ(scene->time.timeScale, 1.0f);
    EXPECT_GT(NimboGame::timerShowAd, 399.0f);
}

TEST_F(TimerBeforeAdsNBTest, ADuplicateTimerRemovesItselfAndRunsNoSecondCountdown) {
    engine::Ref<TimerBeforeAdsNB> duplicate;
    BuildTimer();
    // Added later, as a second scene object carrying the manager would be.
    duplicate = &scene->CreateObject("TimerCopy").AddComponent<TimerBeforeAdsNB>();
    duplicate->secondObjects.assign(std::begin(objects.steps), std::end(objects.steps));
    Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(TimerBeforeAdsNB::Instance(), timer.Get());
    RunGame(181.0);
    EXPECT_EQ(shows, 1);
}

TEST_F(TimerBeforeAdsNBTest, RemovingTheTimerMidCountdownGivesGameTimeBack) {
    BuildTimer();
    NimboGame::timerShowAd = 180.0f;
    ASSERT_TRUE(RunUntilCounting(1.1));
    EXPECT_EQ(scene->time.timeScale, 0.0f);
    scene->Destroy(timer->gameObject());
    Frame();
    EXPECT_EQ(scene->time.timeScale, 1.0f);
}

TEST_F(TimerBeforeAdsNBTest, DisablingTheTimerMidCountdownGivesGameTimeBackUntilItIsEnabledAgain) {
    BuildTimer();
    NimboGame::timerShowAd = 180.0f;
    ASSERT_TRUE(RunUntilCounting(1.1));
    timer->SetEnabled(false);
    Frame();
    EXPECT_EQ(scene->time.timeScale, 1.0f);
    timer->SetEnabled(true);
    Frame();
    EXPECT_EQ(scene->time.timeScale, timer->Counting() ? 0.0f : 1.0f);
    for (int i = 0; i < 600 && timer->Counting(); ++i) Frame();
    EXPECT_FALSE(timer->Counting());
    EXPECT_EQ(scene->time.timeScale, 1.0f);
}

}  // namespace
