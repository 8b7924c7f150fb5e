// The service layer's small components: the language label, the leaderboard calls and entries, the
// picture loader and the two diagnostics, on a bare scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NimboGame.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TestPictures.h"
#include "engine/net/LoopbackHttpServer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "services/DebugViewing.h"
#include "services/ImageLoadNB.h"
#include "services/LBPlayerDataNB.h"
#include "services/LanguageNB.h"
#include "services/LeaderboardNB.h"
#include "services/LeaderboardPanel.h"
#include "services/SwitchSceneTest.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ServiceWidgetsTest : public ::testing::Test {
protected:
    // Runs one frame on the empty scene, so whatever a test adds later joins a scene that is
    // already ticking.
    ServiceWidgetsTest() { scene.Tick(kFrame); }

    // An ImageLoadNB with both widgets and the loading animation, built like a loaded scene's object.
    ImageLoadNB& Loader(bool debug = true, bool startLoad = false, std::string url = "") {
        // Each call builds a further loader and points raw, image and spinner at its widgets, so
        // WidgetsOn and WidgetsOff speak of the latest one.
        ImageLoadNB* loader = nullptr;
        scene.Load([&](engine::Scene& s) {
            engine::GameObject& go = s.CreateObject("Photo");
            raw = &go.AddComponent<engine::RawImage>();
            image = &go.AddComponent<engine::Image>();
            spinner = &s.CreateObject("Loading", &go.transform());
            loader = &go.AddComponent<ImageLoadNB>();
            loader->rawImage.Reset(raw);
            loader->spriteImage.Reset(image);
            loader->loadAnimObj.Reset(spinner);
            loader->debug = debug;
            // The fields are set inside the batch because a loader with startLoad begins its
            // download before Load returns. Setting them afterwards would be too late.
            loader->startLoad = startLoad;
            loader->urlImage = std::move(url);
            // A short limit, so that the Wait in Finish cannot hold up the run for long when a
            // server gives no answer.
            loader->limits.timeoutSeconds = 2.0;
        });
        return *loader;
    }
    // Waits for the loader's download to end, then runs the frame that takes its answer.
    void Finish(ImageLoadNB& loader) {
        // Ticks alone could run out before the answer arrives. Waiting for the download first
        // makes the result independent of network timing. With no download in progress there is
        // nothing to wait for.
        if (const engine::PictureDownload* d = loader.CurrentDownload()) d->Wait();
        scene.Tick(kFrame);
        scene.Tick(kFrame);
    }
    bool WidgetsOn() const { return raw->Enabled() && image->Enabled(); }
    // Not the opposite of WidgetsOn: with one widget on and the other off both are false, so a
    // half-switched pair fails either check.
    bool WidgetsOff() const { return !raw->Enabled() && !image->Enabled(); }

    // Members are destroyed in reverse order, so the scene goes first, while the platform and the
    // log capture still exist.
    engine::ScopedPlatform platform;
    engine::LogCapture log;
    engine::Scene scene;
    // Set by Loader and null until then, so a test must call Loader before it uses WidgetsOn or
    // WidgetsOff.
    engine::RawImage* raw = nullptr;
    engine::Image* image = nullptr;
    engine::GameObject* spinner = nullptr;
};

TEST_F(ServiceWidgetsTest, ALanguageLabelShowsRussianOnlyForARussianSystem) {
    // The label below has German and Ukrainian texts too, yet "de" and "uk" must show the English
    // one. Only "ru", alone or with a region and encoding, gives Russian.
    const struct {
        const char* system;
        const char* shown;
    } cases[] = {{"de", "Hello"}, {"ru", "Привет"}, {"en", "Hello"}, {"ru_RU.UTF-8", "Привет"}, {"uk", "Hello"}};
    for (const auto& c : cases) {
        // Set before the label is built, and each case gets a scene of its own, so no label is
        // left from the previous language.
        engine::SetSystemLanguageOverride(c.system);
        engine::Scene s;
        engine::Text* text = nullptr;
        s.Load([&](engine::Scene& sc) {
            engine::GameObject& go = sc.CreateObject("Label");
            text = &go.AddComponent<engine::Text>();
            auto& label = go.AddComponent<LanguageNB>();
            label.ru = "Привет";
            label.en = "Hello";
            label.de = "Hallo";
            label.uk = "Привіт";
        });
        s.Tick(kFrame);
        EXPECT_EQ(text->text, c.shown) << c.system;
    }
}

TEST_F(ServiceWidgetsTest, ALanguageLabelWithoutATextDoesNothing) {
    engine::SetSystemLanguageOverride("ru");
    LanguageNB* label = nullptr;
    scene.Load([&](engine::Scene& s) {
        label = &s.CreateObject("Bare").AddComponent<LanguageNB>();
        label->ru = "Привет";
    });
    scene.Tick(kFrame);
    // The lookup works without a widget, and the next check shows that the component does not add
    // a Text of its own.
    EXPECT_EQ(label->GetLocalizedText(), "Привет");
    EXPECT_EQ(label->gameObject().GetComponent<engine::Text>(), nullptr);
}

TEST_F(ServiceWidgetsTest, EveryLeaderboardCallOnlyLeavesTheNotice) {
    LeaderboardNB* board = nullptr;
    scene.Load([&](engine::Scene& s) { board = &s.CreateObject("LB").AddComponent<LeaderboardNB>(); });
    board->NewScore(3);
    board->UpdateLB();
    // The static call ends in the same notice as the two methods on the component, which makes
    // three lines for three calls.
    NimboGame::NewLeaderboardScores("2", 40);
    EXPECT_EQ(log.Count("Данные не будут сохранены в лидербор потому что в google нету лидерборда"), 3u);
}

TEST_F(ServiceWidgetsTest, ALoaderStartsWithItsWidgetsOffAndItsAnimationHidden) {
    Loader();
    EXPECT_TRUE(WidgetsOff());
    EXPECT_FALSE(spinner->ActiveSelf());
}

TEST_F(ServiceWidgetsTest, LoadingTheNullAddressDoesNothingNotEvenTheAnimation) {
    ImageLoadNB& loader = Loader();
    // The word "null" as text stands for having no address. It is turned away before the animation
    // is shown or a download is created.
    loader.Load("null");
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_EQ(loader.CurrentDownload(), nullptr);
}

TEST_F(ServiceWidgetsTest, AFailedDownloadLeavesTheAnimationOnAndTheWidgetsOffWithOneErrorLine) {
    // No route is registered, so the request is answered with 404.
    LoopbackHttpServer server;
    for (bool debug : {true, false}) {
        // Cleared in each pass, so the count below covers this loader alone.
        log.Clear();
        ImageLoadNB& loader = Loader(debug);
        loader.Load(server.Url("/missing.png"));
        EXPECT_TRUE(spinner->ActiveSelf());
        Finish(loader);
        // Only a picture that arrives hides the animation. After a failure it stays, whatever the
        // debug flag says.
        EXPECT_TRUE(spinner->ActiveSelf()) << "the animation keeps running";
        EXPECT_TRUE(WidgetsOff());
        EXPECT_EQ(loader.CurrentDownload(), nullptr) << "the request is released";
        // The debug flag decides about the log line and nothing else: both passes make the same
        // checks on the widgets.
        EXPECT_EQ(log.Count("Error: HTTP 404"), debug ? 1u : 0u);
    }
}

TEST_F(ServiceWidgetsTest, AGoodDownloadFillsBothWidgetsAndHidesTheAnimation) {
    LoopbackHttpServer server;
    server.Route("/me.png", {200, "image/png", TestPng(8, 6)});
    ImageLoadNB& loader = Loader(true, true, server.Url("/me.png"));  // loads at creation
    // Active without a call to Load, so the download was started by the creation itself.
    EXPECT_TRUE(spinner->ActiveSelf());
    Finish(loader);
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_TRUE(WidgetsOn());
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width, 8);
    ASSERT_TRUE(image->picture);
    // Both widgets share one texture. The Image gets a picture that spans all of it, 8 by 6
    // pixels, with its pivot at the origin.
    EXPECT_EQ(image->picture->texture, raw->texture);
    EXPECT_EQ(image->picture->rect, glm::vec4(0.0f, 0.0f, 8.0f, 6.0f));
    EXPECT_EQ(image->picture->pivot, glm::vec2(0.0f));

    loader.ClearImage();
    EXPECT_TRUE(WidgetsOff());
    // Clearing also drops the references to the texture, beyond switching the widgets off.
    EXPECT_FALSE(raw->texture);
    EXPECT_FALSE(image->picture);
}

TEST_F(ServiceWidgetsTest, ANewerAddressReplacesOneStillLoading) {
    LoopbackHttpServer server;
    server.Route("/slow.png", {200, "image/png", "", "", true, true});
    server.Route("/fast.png", {200, "image/png", TestPng(2, 2)});
    ImageLoadNB& loader = Loader();
    loader.Load(server.Url("/slow.png"));
    // Issued with no frame in between, so the first request is still current when the second
    // replaces it.
    loader.Load(server.Url("/fast.png"));
    Finish(loader);
    EXPECT_TRUE(WidgetsOn());
    // A width of 2 identifies the picture of the second address. Finish waits for the current
    // download, so it does not wait for the slow one.
    EXPECT_EQ(raw->texture->width, 2);
}

TEST_F(ServiceWidgetsTest, AnEntryShowsItsTextsItsPictureAndItsFlags) {
    ImageLoadNB& loader = Loader();
    LBPlayerDataNB* entry = nullptr;
    engine::Text *rank = nullptr, *name = nullptr, *score = nullptr;
    engine::Image *crown = nullptr, *outline = nullptr;
    // This second Load adds to the scene and does not clear it: the loader built above and its
    // widgets are still used below.
    scene.Load([&](engine::Scene& s) {
        engine::GameObject& go = s.CreateObject("Entry");
        rank = &s.CreateObject("Rank", &go.transform()).AddComponent<engine::Text>();
        name = &s.CreateObject("Name", &go.transform()).AddComponent<engine::Text>();
        score = &s.CreateObject("Score", &go.transform()).AddComponent<engine::Text>();
        crown = &s.CreateObject("Crown", &go.transform()).AddComponent<engine::Image>();
        outline = &s.CreateObject("Outline", &go.transform()).AddComponent<engine::Image>();
        entry = &go.AddComponent<LBPlayerDataNB>();
        entry->imageLoad.Reset(&loader);
        // The position in the list decides which text goes where: rank, then name, then score.
        entry->textLegasy = {rank, name, score};
        entry->topPlayerActivityComponents.emplace_back(crown);
        entry->thisPlayerActivityComponents.emplace_back(outline);
    });
    // Put there first so that an overwrite with the empty score would be noticed.
    score->text = "kept";
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 1;
    // Four bytes, the RGBA values of the single pixel.
    texture->rgba = {1, 2, 3, 4};
    entry->data.rank = "1";
    entry->data.name = "Max";
    entry->data.inTop = true;
    entry->data.photoSprite = engine::Sprite::Whole(texture);
    entry->UpdateEntries();
    EXPECT_EQ(rank->text, "1");
    EXPECT_EQ(name->text, "Max");
    EXPECT_EQ(score->text, "kept") << "an entry without a score leaves the widget as it was";
    EXPECT_TRUE(crown->Enabled());
    EXPECT_FALSE(outline->Enabled());
    // The sprite reaches the loader's widgets directly, with no address and no download.
    EXPECT_TRUE(WidgetsOn());
    EXPECT_EQ(raw->texture, texture);

    // Resets every field of the entry and then sets the other flag, so the crown must go off and
    // the outline on. This checks both flags in both directions.
    entry->data = {};
    entry->data.thisPlayer = true;
    entry->UpdateEntries();
    EXPECT_TRUE(WidgetsOff()) << "no sprite and no address: no picture";
    EXPECT_FALSE(crown->Enabled());
    EXPECT_TRUE(outline->Enabled());

    // The loader's rule for the "null" text also holds when the address comes from an entry.
    entry->data.photoUrl = "null";
    entry->UpdateEntries();
    EXPECT_EQ(loader.CurrentDownload(), nullptr);
}

TEST_F(ServiceWidgetsTest, ThePanelRanksThePlayerAmongTheAvatarsByCups) {
    LeaderboardPanel panel;
    panel.playerName = "You";
    // B has 0 cups, the same as the player, which makes the tie. The list is unsorted on purpose:
    // C with 900 must move ahead of A with 50.
    for (const auto& [name, cups] : std::vector<std::pair<std::string, double>>{{"A", 50}, {"B", 0}, {"C", 900}}) {
        LeaderboardPanel::Entry e;
        e.name = name;
        e.cups = AlphabeticNotation(cups);
        panel.avatars.push_back(e);
    }
    std::string order;
    // A star marks the player's own entry, and a space follows every name, the last one included.
    for (const auto& e : panel.Ranked()) order += e.name + (e.thisPlayer ? "*" : "") + " ";
    EXPECT_EQ(order, "C A B You* ") << "no statistics: the player has 0 cups and comes after a tie";
}

TEST_F(ServiceWidgetsTest, TheDebugViewTurnsItsCubeAndShowsTheTimeScaleAndSoundPause) {
    DebugViewing* view = nullptr;
    engine::Text *scale = nullptr, *pause = nullptr;
    scene.Load([&](engine::Scene& s) {
        engine::GameObject& go = s.CreateObject("Debug");
        scale = &s.CreateObject("Scale", &go.transform()).AddComponent<engine::Text>();
        pause = &s.CreateObject("Pause", &go.transform()).AddComponent<engine::Text>();
        view = &go.AddComponent<DebugViewing>();
        view->cubeRotation.Reset(&s.CreateObject("Cube"));
        view->timeScale.Reset(scale);
        view->audioPause.Reset(pause);
    });
    // Half speed separates game time from real time: the 30 degrees expected below belong to 1 s
    // of game time, while 2 s of real time would give 60.
    scene.time.timeScale = 0.5f;
    scene.audioPaused = true;
    for (int i = 0; i < 120; ++i) scene.Tick(kFrame);  // 2 s real, 1 s of game time
    EXPECT_EQ(scale->text, "timeScale: 0.5");
    EXPECT_EQ(pause->text, "audioPause: True");
    const glm::vec3 forward = view->cubeRotation->transform().Forward();
    // The angle of the forward direction about the vertical axis. One frame turns the cube by 0.25
    // degrees, so the tolerance allows for two frames.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 30.0f, 0.5f);
}

TEST_F(ServiceWidgetsTest, TheSceneSwitchReloadsTheSceneWithThatIndex) {
    int built = 0;
    SwitchSceneTest* button = nullptr;
    // Every build counts itself and renews button, because the component from the previous build
    // is destroyed with its scene.
    scene.buildScenes = {[&](engine::Scene& s) {
        ++built;
        button = &s.CreateObject("Switch").AddComponent<SwitchSceneTest>();
    }};
    scene.Load(scene.buildScenes[0]);
    EXPECT_EQ(built, 1);
    button->SwitchScene(0);
    // The switch is checked after a frame, which gives the scene the chance to replace its
    // objects. Unlike a plain Load, it removes the old ones.
    scene.Tick(kFrame);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(scene.Objects().size(), 1u) << "the old scene is gone";
    // Looked up in the reloaded scene. Index 4 lies past the single entry of buildScenes, so the
    // call leaves a log line and the current scene stays.
    scene.FindFirstObjectOfType<SwitchSceneTest>()->SwitchScene(4);
    scene.Tick(kFrame);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(log.Contains("SwitchScene: no scene with build index 4"));
}

}  // namespace
