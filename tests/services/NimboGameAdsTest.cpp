/*
 * Checks the NimboGame component together with the house-ad service that the fixture installs.
 * Requests go in through NimboGame's static calls or the component's own methods, the service puts
 * an advert on its overlay, and the outcome comes back as status texts, log lines, analytics
 * events and the id raised through RewardVideoEvent. Frames from the fixture move the service and
 * the scene together. The banner tests at the end depend on the scene's game time, so they use
 * RunGame and the time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "services/AdsFixture.h"
#include "services/RewardAdNimboGame.h"

namespace {

using ads::AdType;

class NimboGameAdsTest : public AdsFixture {
protected:
    // Status lines wired as the editor would, and a recorder of reward ids while `listening`.
    void BuildWithStatus() {
        // The lambda already uses nimbo, so Build must have created the component before calling
        // it. Wiring the labels here puts them in place before the frame that Build runs.
        Build([&](engine::Scene& s) {
            interstitialStatus = &s.CreateObject("InterstitialStatus").AddComponent<engine::Text>();
            rewardedStatus = &s.CreateObject("RewardedStatus").AddComponent<engine::Text>();
            nimbo->interstitialStatus = interstitialStatus;
            nimbo->rewardedStatus = rewardedStatus;
        });
        // Kept in a member because the handler captures this, while the event belongs to the class
        // NimboGame and not to one component.
        recorder = engine::Subscription<int>(NimboGame::RewardVideoEvent, [this](int id) { rewards.push_back(id); });
    }

    // Runs until the rewarded video on screen has been earned (and no further).
    void WatchToTheEnd() {
        ASSERT_NE(house->Overlay(), nullptr);
        // The limit of 10000 frames, about 166 s, makes a video that never completes fail the
        // assertion below instead of hanging the run.
        for (int i = 0; i < 10000 && !house->Overlay()->completed; ++i) Frame();
        ASSERT_TRUE(house->Overlay()->completed);
    }

    engine::Ref<engine::Text> interstitialStatus, rewardedStatus;
    engine::Subscription<int> recorder;
    std::vector<int> rewards;
};

TEST_F(NimboGameAdsTest, AWatchedVideoRaisesItsIdOnceAndClosingAddsNothing) {
    BuildWithStatus();
    EXPECT_EQ(rewardedStatus->text, "Ready");
    EXPECT_EQ(interstitialStatus->text, "Ready");

    NimboGame::RewVideoShow(1000);
    // The service drops this second request since a video is up, yet the stored id changes, so the
    // one video shown pays 2000 and never 1000.
    NimboGame::RewVideoShow(2000);  // a second request before any callback overwrites the id
    EXPECT_EQ(nimbo->indexShowReward, 2000);
    EXPECT_FALSE(nimbo->userRewardEarned);
    ASSERT_NE(house->Overlay(), nullptr);
    EXPECT_EQ(house->Overlay()->type, AdType::Rewarded);

    // 4.9 s of the 5 s video.
    RunReal(4.9);
    EXPECT_TRUE(rewards.empty());  // not yet earned
    WatchToTheEnd();
    EXPECT_EQ(rewards, (std::vector<int>{2000}));
    EXPECT_TRUE(nimbo->userRewardEarned);
    EXPECT_EQ(rewardedStatus->text, "User reward earned");

    house->CloseOverlay();
    RunReal(1.0);
    EXPECT_EQ(rewards, (std::vector<int>{2000}));
    EXPECT_FALSE(house->OverlayUp());
    EXPECT_FALSE(log.Contains("User are not rewarded"));
    // The analytics event belongs to a video closed without its reward, so an earned one leaves
    // none.
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(NimboGameAdsTest, AVideoClosedEarlyGrantsNothingAndIsLoggedOnce) {
    BuildWithStatus();
    NimboGame::RewVideoShow(5000);
    RunReal(2.0);
    house->CloseOverlay();
    // Together with the 2 s before the close this goes well past the 5 s mark, where a reward
    // still pending would show up.
    RunReal(10.0);  // the video's end would have come by now

    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(nimbo->userRewardEarned);
    EXPECT_EQ(log.Count("User are not rewarded"), 1u);
    EXPECT_EQ(EventLines(), (std::vector<std::string>{"video_ads_finish ads_offer rewarded close"}));
    EXPECT_EQ(rewardedStatus->text, "Ready");  // loaded again after it closed
}

TEST_F(NimboGameAdsTest, EveryEnabledHandlerOfTheIdReactsAndADisabledOneHearsNothing) {
    engine::Ref<RewardAdNimboGame> example;
    Build([&](engine::Scene& s) { example = &s.CreateObject("RewardAd").AddComponent<RewardAdNimboGame>(); });
    int otherHandlerCalls = 0;
    // Adds 1 for id 1 and 0 for other ids, so the later requests for 3 and 2 do not change this
    // count.
    engine::Subscription<int> other(NimboGame::RewardVideoEvent, [&](int id) { otherHandlerCalls += id == 1; });

    example->ExampleOpenRewardAd(1);
    // 5.1 s is just past the video's 5 s, so the reward has been raised before the overlay is
    // closed.
    RunReal(5.1);
    house->CloseOverlay();
    Frame();  // the next video loads
    EXPECT_EQ(log.Count("Получить награда 1"), 1u);
    EXPECT_EQ(otherHandlerCalls, 1);

    // An id nobody enabled handles grants nothing.
    example->ExampleOpenRewardAd(3);
    ASSERT_TRUE(house->OverlayUp());
    RunReal(5.1);
    house->CloseOverlay();
    Frame();  // the next video loads
    // The sum is still the one line from id 1, so id 3 was not taken for either of the ids the
    // example handles.
    EXPECT_EQ(log.Count("Получить награда 1") + log.Count("Получить награда 2"), 1u);

    // A reward that arrives after the requester was disabled finds no handler.
    NimboGame::timerShowAd = 50.0f;
    example->ExampleOpenRewardAd(2);
    EXPECT_EQ(NimboGame::timerShowAd, 50.0f);  // the example leaves the pacing clock alone
    // Disabled after the request but before the reward: what counts is who listens when the video
    // completes.
    example->SetEnabled(false);
    ASSERT_TRUE(house->OverlayUp());
    RunReal(5.1);
    house->CloseOverlay();
    Frame();  // the next video loads
    EXPECT_FALSE(log.Contains("Получить награда 2"));

    example->SetEnabled(true);
    example->ExampleOpenRewardAd(2);
    RunReal(5.1);
    house->CloseOverlay();
    Frame();  // the next video loads
    // Exactly one line: enabling the component again hears the new reward but does not bring back
    // the one it missed.
    EXPECT_EQ(log.Count("Получить награда 2"), 1u);
}

// Load failures only reach the status lines; a request then finds nothing to show.
TEST_F(NimboGameAdsTest, LoadFailuresShowTheServiceMessageAndRaiseNothing) {
    struct Case {
        bool fill;
        std::string failMessage;
        std::string status;
    };
    const Case cases[] = {
        {false, "", "No fill"},
        {true, "Network error: timeout", "Network error: timeout"},  // the message wins over fill
        {false, "Internal error", "Internal error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Build installs the service with adSettings, so a case has to change them before
        // BuildWithStatus.
        adSettings.fill = c.fill;
        adSettings.failMessage = c.failMessage;
        rewards.clear();
        BuildWithStatus();
        EXPECT_EQ(rewardedStatus->text, c.status);
        EXPECT_EQ(interstitialStatus->text, c.status);

        NimboGame::RewVideoShow(4000);
        NimboGame::FullscreenShow();
        EXPECT_FALSE(house->OverlayUp());
        // With a retry every 3 s and no load time, 8 s cover at least two more attempts.
        RunReal(8.0);  // retries fail the same way
        EXPECT_TRUE(rewards.empty());
        // The id is stored even though no video could be shown for it.
        EXPECT_EQ(nimbo->indexShowReward, 4000);
        EXPECT_EQ(rewardedStatus->text, c.status);
    }
}

TEST_F(NimboGameAdsTest, WithoutStatusLinesTheRewardStillArrives) {
    // Both status references stay unset here, so the advert callbacks have to cope without a label
    // to write to.
    Build();
    engine::Subscription<int> sub(NimboGame::RewardVideoEvent, [this](int id) { rewards.push_back(id); });
    NimboGame::RewVideoShow(3000);
    RunReal(5.1);
    EXPECT_EQ(rewards, (std::vector<int>{3000}));
}

TEST_F(NimboGameAdsTest, WithoutARegisteredServiceRequestsDoNothing) {
    adSettings.loadSeconds = 0.0f;
    auto owned = std::make_unique<ads::HouseAdService>(adSettings);
    // Taken before the move: the scope then owns the service, but the object itself stays where it
    // is.
    ads::HouseAdService& service = *owned;
    ads::ScopedAdService scope(std::move(owned));
    auto manager = service.BuildManager();  // ready adverts, but no service component to ask for them
    service.Advance(1.0f);
    NimboGame::RewVideoShow(1);
    NimboGame::FullscreenShow();
    service.Advance(1.0f);
    EXPECT_FALSE(service.OverlayUp());
}

TEST_F(NimboGameAdsTest, AnInterstitialIsShownWithoutPacing) {
    BuildWithStatus();
    nimbo->ShowInterstitial();
    ASSERT_NE(house->Overlay(), nullptr);
    EXPECT_EQ(house->Overlay()->type, AdType::Interstitial);
    // Just past the interstitial's 2 s.
    RunReal(2.1);
    EXPECT_FALSE(house->OverlayUp());  // closed by itself, raising no reward event
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(log.Contains("User are not rewarded"));
}

TEST_F(NimboGameAdsTest, DestroyingTheServiceComponentRemovesItsSixCallbacks) {
    Build();
    // This copy of the shared pointer keeps the manager alive after the component is destroyed, so
    // its handler counts can still be read.
    std::shared_ptr<ads::MediationManager> manager = nimbo->manager;
    ASSERT_TRUE(manager);
    const auto counts = [&] {
        return std::vector<size_t>{manager->interstitialLoaded.Count(),   manager->interstitialFailedToLoad.Count(),
                                   manager->rewardedLoaded.Count(),       manager->rewardedFailedToLoad.Count(),
                                   manager->rewardedCompleted.Count(),    manager->rewardedClosed.Count()};
    };
    // The round brackets matter: they give six elements of value 1, where braces would give the
    // two elements 6 and 1.
    EXPECT_EQ(counts(), std::vector<size_t>(6, 1));
    scene->Destroy(nimbo->gameObject());
    // The counts are read after a further frame, which lets the scene carry out the destruction.
    scene->Tick(ads_test::frame);
    EXPECT_EQ(counts(), std::vector<size_t>(6, 0));
}

// ----- Banner ----------------------------------------------------------------------------------

TEST_F(NimboGameAdsTest, TheBannerAppearsAfterNinetySecondsOfGameTime) {
    Build();
    RunGame(89.9);
    EXPECT_TRUE(Banners().empty());
    // Brings game time from 89.9 s to 90.1 s, across the 90 s delay.
    RunGame(0.2);
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_EQ(Banners()[0].size, ads::BannerSize::Standard);
    EXPECT_EQ(Banners()[0].position, ads::BannerPosition::Bottom);

    // Hiding and showing an existing banner take effect at once, without another delay.
    nimbo->HideBanner();
    EXPECT_TRUE(Banners().empty());
    nimbo->ShowBanner();
    EXPECT_EQ(Banners().size(), 1u);
    nimbo->SetBannerPosition(static_cast<int>(ads::BannerPosition::Top));
    EXPECT_EQ(Banners()[0].position, ads::BannerPosition::Top);
    // The count is the first value past the valid positions.
    nimbo->SetBannerPosition(ads::kBannerPositionCount);  // no such position: logged, nothing moves
    EXPECT_EQ(Banners()[0].position, ads::BannerPosition::Top);
    EXPECT_TRUE(log.ContainsPart("SetBannerPosition: no banner position"));
}

TEST_F(NimboGameAdsTest, WhileGameTimeIsStoppedTheBannerWaits) {
    Build();
    RunGame(10.0);
    scene->time.timeScale = 0.0f;
    // Steps of 0.1 s keep these 300 s to about 3000 frames.
    RunReal(300.0, 0.1f);
    EXPECT_TRUE(Banners().empty());
    scene->time.timeScale = 1.0f;
    // 10 s before the stop and 79 s after it make 89 s of game time. The next 1.1 s pass 90, so
    // the stopped stretch counted for nothing.
    RunGame(79.0);
    EXPECT_TRUE(Banners().empty());
    RunGame(1.1);
    EXPECT_EQ(Banners().size(), 1u);
}

TEST_F(NimboGameAdsTest, SetBannerSizeHidesAtOnceAndShowsTheNewSizeNinetySecondsLater) {
    Build();
    RunGame(90.1);
    ASSERT_EQ(Banners().size(), 1u);

    nimbo->SetBannerSize(static_cast<int>(ads::BannerSize::Large));
    EXPECT_TRUE(Banners().empty());
    // The delay starts again from the size change: 89.8 s is too early and 90.1 s is enough.
    RunGame(89.8);
    EXPECT_TRUE(Banners().empty());
    RunGame(0.3);
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_EQ(Banners()[0].size, ads::BannerSize::Large);

    nimbo->SetBannerSize(-1);  // no such size: logged, the banner stays
    EXPECT_EQ(Banners().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("SetBannerSize: no banner size -1"));
}

TEST_F(NimboGameAdsTest, AnEarlierDelayShowsTheNewerBanner) {
    Build();
    RunGame(60.0);
    nimbo->CreateBanner(ads::BannerSize::MediumRectangle);
    // At 90.1 s the newer banner is only 30.1 s old, so the delay that showed it must be the one
    // from start-up.
    RunGame(30.1);  // the start-up delay ends: it shows the view current now
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_EQ(Banners()[0].size, ads::BannerSize::MediumRectangle);
}

}  // namespace
