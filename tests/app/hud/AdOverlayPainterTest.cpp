/*
 * Checks where adverts are drawn, how their settings are put together and how a full-screen advert
 * holds up the game. The layout tests call plain functions with a screen size and scale, so they
 * need no window. Settings come from a JSON content file with command-line flags laid over it, and
 * mistakes in either are reported as exact messages. The last test joins the parts: a headless run
 * shows a rewarded video, pauses the scene and resumes once the video has closed.
 */
#include "app/hud/AdOverlayPainter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "app/desktop/App.h"
#include "app/desktop/CommandLine.h"
#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"

namespace {

// Edges may touch, and the small tolerance absorbs float rounding in scaled layouts.
bool Inside(const app::ScreenRect& inner, const app::ScreenRect& outer) {
    return inner.min.x >= outer.min.x - 1e-3f && inner.min.y >= outer.min.y - 1e-3f &&
           inner.max.x <= outer.max.x + 1e-3f && inner.max.y <= outer.max.y + 1e-3f;
}

// The close button must stay on the card and on screen, at a size a thumb can hit, on every screen.
TEST(AdOverlayPainterTest, TheCloseButtonIsAlwaysOnScreenAndLargeEnough) {
    // The last two rows are the extremes: a window far too small for its scale of 3, and a scale
    // of 0, which must still give a button of usable size.
    const struct {
        glm::vec2 screen;
        float uiScale;
    } cases[] = {{{1280, 720}, 1.0f}, {{3840, 2160}, 2.5f}, {{360, 640}, 1.0f}, {{200, 150}, 3.0f}, {{1280, 720}, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " @" << c.uiScale);
        const app::AdOverlayLayout l = app::LayoutAdOverlay(c.screen, c.uiScale);
        const app::ScreenRect screen{{0, 0}, c.screen};
        EXPECT_TRUE(Inside(l.closeButton, l.card));
        EXPECT_TRUE(Inside(l.closeButton, screen));
        // Only the 200x150 window is lower than 300 pixels, so it alone may shrink the button to
        // 20; the other cases need at least 36 pixels.
        EXPECT_GE(l.closeButton.Size().x, c.screen.y >= 300.0f ? 36.0f : 20.0f);
        EXPECT_FALSE(l.closeButton.Contains((l.message.min + l.message.max) * 0.5f));
    }
}

// The interstitial fills the window and carries its "Ad" mark; its close shows only after a few seconds,
// while a video's close is there from the start.
TEST(AdOverlayPainterTest, TheInterstitialFillsTheWindowAndItsCloseComesAfterAFewSeconds) {
    const glm::vec2 screen{1280, 720};
    const app::AdOverlayLayout full = app::LayoutAdOverlay(screen, 1.0f, true);
    EXPECT_GE(full.card.Size().x, screen.x - 40.0f);
    EXPECT_GE(full.card.Size().y, screen.y - 40.0f);
    EXPECT_TRUE(Inside(full.badge, full.card));
    EXPECT_FALSE(full.badge.Contains((full.title.min + full.title.max) * 0.5f)) << "the mark beside the title";
    EXPECT_LT(app::LayoutAdOverlay(screen, 1.0f, false).card.Size().x, screen.x * 0.6f) << "a video keeps its card";
    // The limit itself counts as late enough: at exactly kInterstitialCloseAfter the button is
    // shown, 0.1 s earlier it is not.
    const struct {
        ads::AdType type;
        float elapsed;
        bool closeShown;
    } cases[] = {{ads::AdType::Interstitial, 0.0f, false},
                 {ads::AdType::Interstitial, app::kInterstitialCloseAfter - 0.1f, false},
                 {ads::AdType::Interstitial, app::kInterstitialCloseAfter, true},
                 {ads::AdType::Rewarded, 0.0f, true}};
    for (const auto& c : cases) {
        ads::HouseAdOverlay overlay;
        overlay.type = c.type;
        overlay.elapsed = c.elapsed;
        overlay.length = 5.0f;
        EXPECT_EQ(app::AdCloseShown(overlay), c.closeShown) << c.elapsed;
    }
}

TEST(AdOverlayPainterTest, BannersSitAtTheirPosition) {
    const glm::vec2 screen{1280, 720};
    using P = ads::BannerPosition;
    // A standard banner is 320x50 and y grows downwards. Centred, x is (1280 - 320) / 2 = 480; at
    // the right edge it is 1280 - 320 = 960. The bottom row starts at 720 - 50 = 670, and the
    // middle one at (720 - 50) / 2 = 335.
    const struct {
        P position;
        glm::vec2 min;
    } cases[] = {{P::Bottom, {480, 670}}, {P::Top, {480, 0}},        {P::BottomLeft, {0, 670}}, {P::BottomRight, {960, 670}},
                 {P::TopLeft, {0, 0}},    {P::TopRight, {960, 0}}, {P::Center, {480, 335}}};
    for (const auto& c : cases) {
        const app::ScreenRect r = app::BannerRect({ads::BannerSize::Standard, c.position}, screen, 1.0f);
        EXPECT_EQ(r.min, c.min) << ads::NameOf(c.position);
        EXPECT_EQ(r.Size(), glm::vec2(320, 50));
    }
    const app::ScreenRect wide = app::BannerRect({ads::BannerSize::FullWidth, P::Top}, screen, 1.0f);
    EXPECT_EQ(wide.Size().x, 1280.0f);
}

TEST(AdOverlayPainterTest, FlagsOverrideTheContentFileAndABadAdsObjectIsReported) {
    engine::ScopedDataFolder folder;
    const auto file = folder.Path() / "content.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the settings are read from it.
    std::ofstream(file) << R"({"ads": {"fill": false, "videoSeconds": 9, "interstitialSeconds": 3}})";

    ads::HouseAdSettings settings;
    std::string error;
    ASSERT_TRUE(app::MakeHouseAdSettings({}, file, &settings, &error)) << error;
    EXPECT_FALSE(settings.fill);
    EXPECT_EQ(settings.videoSeconds, 9.0f);
    EXPECT_LT(settings.autoCloseSeconds, 0.0f);  // a person closes the video

    // Each flag that is set beats the file. No interstitial length is set here, so the file's 3
    // seconds remain.
    app::AdSetup flags;
    flags.fill = true;
    flags.failMessage = "Offline";
    flags.videoSeconds = 2.0f;
    flags.autoplay = true;
    ASSERT_TRUE(app::MakeHouseAdSettings(flags, file, &settings, &error)) << error;
    EXPECT_TRUE(settings.fill);
    EXPECT_EQ(settings.failMessage, "Offline");
    EXPECT_EQ(settings.videoSeconds, 2.0f);
    EXPECT_EQ(settings.interstitialSeconds, 3.0f);
    EXPECT_EQ(settings.autoCloseSeconds, app::kAutoplayCloseSeconds);

    // Opening the stream again empties the file first. The expected error joins the file's path to
    // the place of the bad value inside the JSON.
    std::ofstream(file) << R"({"ads": {"videoSeconds": -1}})";
    EXPECT_FALSE(app::MakeHouseAdSettings({}, file, &settings, &error));
    EXPECT_EQ(error, file.string() + ": /ads/videoSeconds: must be between 0.1 and 600 seconds");
}

TEST(AdOverlayPainterTest, TheThreeAdvertFlagsParseOrSayWhatIsWrong) {
    using Args = std::vector<std::string_view>;
    // Both spellings are covered: the value as the next argument and the value after an equals
    // sign.
    auto parsed = app::ParseCommandLine(Args{"--ads-fill", "no", "--ads-fail", "Server down", "--ad-seconds=2.5"});
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.options.adsFill, false);
    EXPECT_EQ(parsed.options.adsFail, "Server down");
    EXPECT_EQ(parsed.options.adSeconds, 2.5f);
    // Without the flag the option stays unset, which differs from "no" and leaves the choice to
    // the content file.
    EXPECT_FALSE(app::ParseCommandLine(Args{}).options.adsFill.has_value());

    // NaN has its own row because it compares false with both bounds, so a check for too small or
    // too large would let it through.
    const struct {
        Args args;
        const char* error;
    } bad[] = {
        {{"--ads-fill", "maybe"}, "--ads-fill needs yes or no, got 'maybe'"},
        {{"--ads-fail", ""}, "--ads-fail needs a message of 1 to 200 characters"},
        {{"--ad-seconds", "0"}, "--ad-seconds needs a number from 0.1 to 600, got '0'"},
        {{"--ad-seconds", "nan"}, "--ad-seconds needs a number from 0.1 to 600, got 'nan'"},
    };
    for (const auto& c : bad) EXPECT_EQ(app::ParseCommandLine(c.args).error, c.error);
}

// Headless, a full-screen advert pauses the game as in a window: the scene is not ticked (nor driven)
// while it is up, and the advert runs on the simulated real time; with the bot, a watched video closes.
TEST(AdOverlayPainterTest, HeadlessTheGameWaitsWhileAnAdvertCoversIt) {
    engine::ScopedPlatform platform;
    ads::HouseAdSettings settings;
    // No loading delay, so the video can be shown as soon as the driver asks for it.
    settings.loadSeconds = 0.0f;
    settings.videoSeconds = 2.0f;
    settings.autoCloseSeconds = app::kAutoplayCloseSeconds;
    ads::ScopedAdService scope(std::make_unique<ads::HouseAdService>(settings));
    // The save data is static and outlives the scene, so it is reset before the run and again at
    // the end to keep tests independent.
    NimboGame::savesData = SavesNB{};

    engine::Scene scene;
    scene.Load([](engine::Scene& s) { s.CreateObject("NimboGame").AddComponent<NimboGame>(); });
    std::vector<int> rewards;
    engine::Subscription<int> sub(NimboGame::RewardVideoEvent, [&](int id) { rewards.push_back(id); });
    int driven = 0;
    app::Options options;
    options.frames = 300;  // 5 s at 60 steps a second
    const uint64_t ran = app::RunHeadless(scene, options, [&](engine::Scene& s) {
        // The count passes 30 once, so the video is requested a single time, with id 7. The driver
        // is not called while the advert is up, so driven stands still until it closes.
        if (++driven == 30) NimboGame::RewVideoShow(7);
        (void)s;
    });
    // The runner counts the frames spent under the advert too, while the scene's own frameCount
    // does not: 120 for the video and 30 for the closing delay are missing there.
    EXPECT_EQ(ran, 300u);
    EXPECT_EQ(rewards, std::vector<int>{7});
    EXPECT_FALSE(app::HouseAdCovering());
    // 2.5 s under the advert (2 s of video, 0.5 s on "Reward earned"), give or take a step.
    EXPECT_NEAR(static_cast<double>(scene.time.frameCount), 300.0 - 150.0, 2.0);
    // Driver calls and scene ticks must match one for one, so the pause holds back both together.
    EXPECT_EQ(static_cast<uint64_t>(driven), scene.time.frameCount);
    NimboGame::savesData = SavesNB{};
}

}  // namespace
