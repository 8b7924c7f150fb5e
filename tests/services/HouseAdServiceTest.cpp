/*
 * Runs ads::HouseAdService on its own, with no scene or game component. A test builds the service
 * from Settings, takes a manager from BuildManager, lets a Journal subscribe to the manager's
 * events and then moves time by hand with Advance or AdvanceFor. Comparing the whole journal with
 * an exact list checks the order of events and also that no extra one arrived. The last tests
 * leave the running service and check how the "ads" object of a content file is parsed or refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "services/HouseAdService.h"

namespace {

using ads::AdType;
using ads::HouseAdService;
using ads::HouseAdSettings;

// Every event of a manager, in arrival order: "interstitial loaded", "rewarded failed: No fill", ...
struct Journal {
    // The handlers capture this and nothing here unsubscribes them, so a Journal must stay at one
    // address for as long as its manager can raise events.
    explicit Journal(ads::MediationManager& m) {
        m.interstitialLoaded.Subscribe([this] { lines.push_back("interstitial loaded"); });
        m.interstitialFailedToLoad.Subscribe(
            [this](const ads::LoadError& e) { lines.push_back("interstitial failed: " + e.Message()); });
        m.rewardedLoaded.Subscribe([this] { lines.push_back("rewarded loaded"); });
        m.rewardedFailedToLoad.Subscribe(
            [this](const ads::LoadError& e) { lines.push_back("rewarded failed: " + e.Message()); });
        m.rewardedCompleted.Subscribe([this] { lines.push_back("rewarded completed"); });
        m.rewardedClosed.Subscribe([this] { lines.push_back("rewarded closed"); });
    }
    // Empties the journal as it returns it, so each check sees just the events since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// Only the load time varies between tests. The expected times below rest on the 5 s video, the 2 s
// interstitial and the 3 s retry set here.
HouseAdSettings Settings(float load = 0.5f) {
    HouseAdSettings s;
    s.loadSeconds = load;
    s.videoSeconds = 5.0f;
    s.interstitialSeconds = 2.0f;
    s.retrySeconds = 3.0f;
    return s;
}

// Rounds up to whole steps: 1.05 s in steps of 0.1 takes 11 steps, so 1.1 s pass. The 1e-6 slack
// avoids an extra step when the summed t ends a hair below the target.
void AdvanceFor(HouseAdService& service, double seconds, float dt = 0.1f) {
    for (double t = 0.0; t + 1e-6 < seconds; t += dt) service.Advance(dt);
}

TEST(HouseAdServiceTest, AdvertsLoadAfterTheirLoadTimeAndOnlyThenCanBeShown) {
    HouseAdService service(Settings(0.5f));
    auto manager = service.BuildManager();
    Journal journal(*manager);
    engine::LogCapture log;

    manager->ShowAd(AdType::Rewarded);  // still loading: dropped
    EXPECT_FALSE(service.OverlayUp());
    EXPECT_TRUE(log.ContainsPart("no rewarded advert is loaded yet"));
    // 0.4 s is short of the 0.5 s load time and the next 0.2 s crosses it, so both loaded events
    // must fall in the second stretch.
    AdvanceFor(service, 0.4);
    EXPECT_TRUE(journal.Take().empty());
    AdvanceFor(service, 0.2);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"interstitial loaded", "rewarded loaded"}));

    manager->ShowAd(AdType::Rewarded);
    ASSERT_TRUE(service.OverlayUp());
    manager->ShowAd(AdType::Interstitial);  // one advert on screen at a time
    EXPECT_EQ(service.Overlay()->type, AdType::Rewarded);
    EXPECT_TRUE(log.ContainsPart("already on screen"));
}

TEST(HouseAdServiceTest, ARewardedVideoCompletesThenClosesAndThenLoadsAgain) {
    HouseAdService service(Settings(0.5f));
    auto manager = service.BuildManager();
    Journal journal(*manager);
    AdvanceFor(service, 0.6);
    journal.Take();

    manager->ShowAd(AdType::Rewarded);
    AdvanceFor(service, 4.0);
    // The played time is a sum of forty float steps, hence the tolerance instead of an exact 1.
    EXPECT_NEAR(service.Overlay()->Remaining(), 1.0f, 1e-3f);
    EXPECT_FALSE(service.Overlay()->completed);
    // Eleven steps bring the video to 5.1 s, just past its 5 s length.
    AdvanceFor(service, 1.05);
    ASSERT_TRUE(service.OverlayUp());  // it waits for the close button
    EXPECT_TRUE(service.Overlay()->completed);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"rewarded completed"}));
    // The empty journal also shows that no new video is loaded while the finished one still covers
    // the screen.
    AdvanceFor(service, 30.0);
    EXPECT_TRUE(journal.Take().empty());  // completed is reported once

    service.CloseOverlay();
    EXPECT_FALSE(service.OverlayUp());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"rewarded closed"}));
    // The 0.5 s load starts over after the close. The interstitial was never shown, so it stays
    // loaded and reports nothing.
    AdvanceFor(service, 0.6);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"rewarded loaded"}));
}

TEST(HouseAdServiceTest, ClosingEarlyReportsClosedOnlyAndAnInterstitialClosesItself) {
    HouseAdService service(Settings(0.0f));
    auto manager = service.BuildManager();
    Journal journal(*manager);
    // With a load time of 0 a step of no length is enough to make both adverts ready. Take then
    // discards their loaded events.
    service.Advance(0.0f);
    journal.Take();

    manager->ShowAd(AdType::Rewarded);
    // Stops one step before the 5 s end. The 10 s after the close would bring out a completion
    // that still arrived late.
    AdvanceFor(service, 4.9);
    service.CloseOverlay();
    AdvanceFor(service, 10.0);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"rewarded closed", "rewarded loaded"}));

    manager->ShowAd(AdType::Interstitial);
    // 1.9 s is just under the interstitial's 2 s and the next 0.2 s passes it, with no call to
    // CloseOverlay.
    AdvanceFor(service, 1.9);
    EXPECT_TRUE(service.OverlayUp());
    AdvanceFor(service, 0.2);
    EXPECT_FALSE(service.OverlayUp());
    service.Advance(0.1f);
    // The Journal has no line for an interstitial that ends, so the reload is the only trace of
    // it.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"interstitial loaded"}));
}

TEST(HouseAdServiceTest, FailedLoadsCarryTheirMessageAndAreRetried) {
    HouseAdSettings settings = Settings(0.5f);
    settings.fill = false;
    HouseAdService service(settings);
    auto manager = service.BuildManager();
    Journal journal(*manager);
    AdvanceFor(service, 0.6);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"interstitial failed: No fill", "rewarded failed: No fill"}));

    settings.fill = true;  // an advert becomes available: the next try (3 s + 0.5 s later) finds it
    service.SetSettings(settings);
    // The load failed at about 0.5 s, so the next try starts near 3.5 s and ends near 4.0 s. This
    // stretch ends at 3.6 s, still silent, and the next at 4.6 s.
    AdvanceFor(service, 3.0);
    EXPECT_TRUE(journal.Take().empty());
    AdvanceFor(service, 1.0);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"interstitial loaded", "rewarded loaded"}));

    settings.failMessage = "Server error 500";
    service.SetSettings(settings);
    // New settings do not take back an advert that is already loaded: this video plays to its end,
    // and only the load after it fails with the new message.
    manager->ShowAd(AdType::Rewarded);
    AdvanceFor(service, 5.1);
    service.CloseOverlay();
    AdvanceFor(service, 0.6);
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"rewarded completed", "rewarded closed", "rewarded failed: Server error 500"}));
}

TEST(HouseAdServiceTest, AutoCloseClosesAFinishedVideoAfterItsDelay) {
    HouseAdSettings settings = Settings(0.0f);
    settings.autoCloseSeconds = 0.5f;
    HouseAdService service(settings);
    auto manager = service.BuildManager();
    Journal journal(*manager);
    service.Advance(0.0f);
    journal.Take();
    manager->ShowAd(AdType::Rewarded);
    // The video ends at 5.0 s and the delay at 5.5 s, so the overlay is up at 5.3 s and gone at
    // 5.6 s.
    AdvanceFor(service, 5.3);
    EXPECT_TRUE(service.OverlayUp());
    AdvanceFor(service, 0.3);
    EXPECT_FALSE(service.OverlayUp());
    service.Advance(0.1f);
    // The automatic close raises the same closed event as the close button, after the completion.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"rewarded completed", "rewarded closed", "rewarded loaded"}));
}

TEST(HouseAdServiceTest, AHandlerMayAskForTheNextAdvertFromTheClosedEvent) {
    HouseAdService service(Settings(0.0f));
    auto manager = service.BuildManager();
    service.Advance(0.0f);
    manager->ShowAd(AdType::Rewarded);
    manager->ShowAd(AdType::Interstitial);  // dropped: the video is up
    // Since a request is dropped while an advert is up, this one can succeed only if the video has
    // left the screen before rewardedClosed is raised.
    manager->rewardedClosed.Subscribe([&] { manager->ShowAd(AdType::Interstitial); });
    service.CloseOverlay();
    ASSERT_TRUE(service.OverlayUp());
    EXPECT_EQ(service.Overlay()->type, AdType::Interstitial);
}

TEST(HouseAdServiceTest, BannersStartHiddenAndGoWithTheirLastHandle) {
    HouseAdService service(Settings());
    auto manager = service.BuildManager();
    std::vector<ads::HouseBanner> banners;
    auto view = manager->CreateBannerView(ads::BannerSize::Large);
    service.VisibleBanners(banners);
    EXPECT_TRUE(banners.empty());

    view->SetVisible(true);
    view->SetPosition(ads::BannerPosition::TopLeft);
    service.VisibleBanners(banners);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].size, ads::BannerSize::Large);
    EXPECT_EQ(banners[0].position, ads::BannerPosition::TopLeft);

    view.reset();
    // The vector still holds the banner from the previous call, so VisibleBanners has to replace
    // its contents, not append to them.
    service.VisibleBanners(banners);
    EXPECT_TRUE(banners.empty());

    // A manager dropped while its advert is on screen takes the advert with it.
    service.Advance(1.0f);
    manager->ShowAd(AdType::Interstitial);
    ASSERT_TRUE(service.OverlayUp());
    manager.reset();
    EXPECT_FALSE(service.OverlayUp());
    service.CloseOverlay();  // harmless
}

TEST(HouseAdServiceTest, SettingsSetInCodeArePulledIntoRange) {
    HouseAdSettings settings;
    settings.videoSeconds = -3.0f;
    settings.interstitialSeconds = 1e9f;
    // NaN compares false with both bounds, so it has no nearest limit to be pulled to and the
    // default is used instead. In a content file, out-of-range numbers are refused, not adjusted.
    settings.retrySeconds = std::numeric_limits<float>::quiet_NaN();
    HouseAdService service(settings);
    EXPECT_EQ(service.Settings().videoSeconds, ads::kMinAdSeconds);
    EXPECT_EQ(service.Settings().interstitialSeconds, ads::kMaxAdSeconds);
    EXPECT_EQ(service.Settings().retrySeconds, HouseAdSettings{}.retrySeconds);
}

// ----- The "ads" object of the content file ----------------------------------------------------

TEST(HouseAdSettingsTest, TheContentFileSetsWhatItNamesAndKeepsTheRest) {
    std::string error;
    // A content file without an "ads" object is valid and gives the default settings.
    auto none = ads::ParseHouseAdSettings(R"({"levels": []})", "content.json", error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->fill);
    EXPECT_EQ(none->videoSeconds, HouseAdSettings{}.videoSeconds);

    auto some = ads::ParseHouseAdSettings(
        R"({"ads": {"fill": false, "failMessage": "Offline", "videoSeconds": 8, "loadSeconds": 0}})", "content.json",
        error);
    ASSERT_TRUE(some) << error;
    EXPECT_FALSE(some->fill);
    EXPECT_EQ(some->failMessage, "Offline");
    EXPECT_EQ(some->videoSeconds, 8.0f);
    // Zero is accepted for the load time, while a videoSeconds of 0 is refused in the next test.
    EXPECT_EQ(some->loadSeconds, 0.0f);
    EXPECT_EQ(some->interstitialSeconds, HouseAdSettings{}.interstitialSeconds);
}

TEST(HouseAdSettingsTest, ABadAdsObjectIsRefusedWithItsPath) {
    // Each expected error is the file name, the path of the bad value and the reason. The
    // misspelled key is deliberate: refusing unknown keys keeps a typo from silently leaving a
    // default in force.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"ads": 3})", "content.json: /ads: must be an object"},
        {R"({"ads": {"fill": "yes"}})", "content.json: /ads/fill: must be true or false"},
        {R"({"ads": {"videoSeconds": 0}})", "content.json: /ads/videoSeconds: must be between 0.1 and 600 seconds"},
        {R"({"ads": {"videoSeconds": "5"}})", "content.json: /ads/videoSeconds: must be a number of seconds"},
        {R"({"ads": {"retrySeconds": 1e9}})", "content.json: /ads/retrySeconds: must be between 0.1 and 600 seconds"},
        {R"({"ads": {"failMessage": 7}})", "content.json: /ads/failMessage: must be a text"},
        {R"({"ads": {"vidoeSeconds": 5}})",
         "content.json: /ads/vidoeSeconds: unknown key (known: fill, failMessage, videoSeconds, interstitialSeconds, "
         "loadSeconds, retrySeconds)"},
        {R"({"ads": )", "content.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ads::ParseHouseAdSettings(c.text, "content.json", error));
        // The whole message is compared, so a change of wording or of the list of known keys must
        // be repeated in the table.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
