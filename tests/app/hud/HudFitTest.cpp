// The play scene's HUD laid out at every window shape a player uses, in both languages, with and
// without the touch controls: no HUD element over another (nor under a touch control), nothing off
// screen, and every caption fitting its box at a readable size (it shrinks to fit, so a caption that
// would have to shrink to almost nothing counts as clipped). The windows are opened one by one and their
// captions checked the same way.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/hud/FontSet.h"
#include "app/hud/HudPainter.h"
#include "app/hud/TouchControls.h"
#include "app/hud/UiLayout.h"
#include "content/ContentLoader.h"
#include "core/ProgressFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Text.h"
#include "scene/PlayScene.h"
#include "scene/components/HudShape.h"

namespace {

struct Shape {
    const char* name;
    glm::vec2 screen;
};
// The width of 720 also selects the phone readability check in the first test, so changing that
// shape here would silently switch the check off.
constexpr Shape kShapes[] = {{"800x600", {800, 600}}, {"1280x720", {1280, 720}}, {"2560x1440", {2560, 1440}},
                             {"720x1280", {720, 1280}}};
constexpr float kReadable = 0.6f;  // a caption may shrink to this share of its size, no further

// Boxes may share up to `slack` pixels on an axis before they count as overlapping, which absorbs
// rounding at touching edges. With a slack of 1, spans 0–100 and 99–200 are apart (99 + 1 is not
// below 100), while 0–100 and 98–200 overlap.
bool Overlap(const app::ScreenRect& a, const app::ScreenRect& b, float slack = 1.0f) {
    return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
           b.min.y + slack < a.max.y;
}

// Clamping the centre into the box gives the box's nearest point, which is the centre itself when
// it lies inside. A circle at (50, 50) with radius 20 against a box from (60, 40) to (100, 60):
// the nearest point is (60, 50), 10 away and under 19, so they overlap.
bool CircleOverRect(const app::TouchControls::Round& c, const app::ScreenRect& r) {
    const glm::vec2 nearest = glm::clamp(c.centre, r.min, r.max);
    return glm::distance(nearest, c.centre) < c.radius - 1.0f;
}

// Coordinates are cut toward zero for the message, so an edge at -0.6 prints as 0.
std::string Describe(const app::ScreenRect& r) {
    return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " – " +
           std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

// Tells whether an object puts something visible on screen by itself. Containers without a text or
// image return false, so their often larger boxes do not widen an element's bounds. An image needs
// no sprite to count, just an alpha above 0.01.
bool Draws(const engine::GameObject& o) {
    if (auto* text = o.GetComponent<engine::Text>(); text && text->Enabled() && !text->text.empty()) return true;
    auto* image = o.GetComponent<engine::Image>();
    return image && image->Enabled() && image->color.w > 0.01f;
}

// Builds the real play scene from the shipped content and measures it with the real fonts, without
// a window. A test calls Build for a language, adjusts what is shown, then calls Layout for each
// screen shape before using the checks, which read the nodes of the latest layout. Those nodes
// point at objects of the current scene, so after another Build they must not be read until Layout
// has run again.
class HudFitTest : public ProgressFixture {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        // Without a file name ImGui keeps its settings in memory and leaves no ini file behind in
        // the working folder.
        ImGui::GetIO().IniFilename = nullptr;
        std::string error;
        app::FontPaths paths;
        // A machine without the fonts skips the test instead of failing it. The skip returns from
        // SetUp here, so the content stays unloaded and the test body does not run.
        if (!app::FindFonts(app::DefaultFontFolders(), &paths, &error)) GTEST_SKIP() << error;
        ASSERT_TRUE(fonts.Load(paths, &error)) << error;
        fonts.Build();
        ContentLoadResult loaded = LoadContentFile(std::filesystem::path(BOXER_CONTENT_DIR) / "content.json");
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        content = std::move(*loaded.data);
    }
    void TearDown() override {
        scene.reset();
        // TearDown also runs after a skipped or failed SetUp, hence the checks that tolerate a
        // partly built fixture.
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    }

    void Build(const char* language, bool touch) {
        scene.reset();
        // The save data is static and outlives the scene, so it is reset for each build; otherwise
        // the finished tutorial that one test sets would carry over into the next language.
        NimboGame::savesData = SavesNB{};
        // The language is set before the scene is built, so captions filled in during building
        // already use it.
        engine::SetSystemLanguageOverride(language);
        scene = std::make_unique<engine::Scene>();
        PlaySceneOptions options;
        options.touch = touch;
        scene->Load([&](engine::Scene& s) { BuildPlayScene(s, content, options); });
        // Thirty frames of 1/60 s let half a second of game time pass, so start-up work and short
        // animations are over before measuring.
        Tick(30);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene->input.BeginFrame();
            scene->Tick(1.0f / 60.0f);
        }
    }
    // Returns the first object with this name, or null when there is none. Names that occur more
    // than once, such as "Panel", have to be told apart by their parent instead.
    engine::GameObject* Named(std::string_view name) const {
        for (const auto& o : scene->Objects())
            if (o->name == name) return o.get();
        return nullptr;
    }
    // Everything the HUD can show at once: the boost offers and the tutorial's wall counter.
    void ShowEverything() {
        // The offers are made visible through their group's alpha, because Elements and the
        // caption checks skip nodes at 0.01 or less. The counter is switched on as an object
        // instead.
        for (const char* name : {"BoostDamageX2", "BoostBagX2", "BoostAutoClick"})
            if (engine::GameObject* go = Named(name)) go->GetComponent<engine::CanvasGroup>()->alpha = 1.0f;
        if (engine::GameObject* counter = Named("WallCounter")) counter->SetActive(true);
    }
    // Lays out twice: the HUD's shape follows the first layout's canvas size.
    void Layout(glm::vec2 screen) {
        layout.Build(*scene, screen, 1.0f);
        // This frame lets the scene's components react to the canvas size that the first pass set;
        // the second pass then measures the rearranged result.
        Tick();
        layout.Build(*scene, screen, 1.0f);
    }

    // The HUD's elements (the children of its root, its extras and its menu), each with the bounds of what
    // it draws, windows left out.
    std::map<std::string, app::ScreenRect> Elements() const {
        std::map<std::string, app::ScreenRect> out;
        const engine::GameObject* hud = Named("Hud");
        for (const app::UiNode& node : layout.Nodes()) {
            if (node.alpha <= 0.01f || !Draws(*node.object)) continue;
            const engine::Transform* item = nullptr;
            bool inWindows = false;
            // Climbs from the drawing node until the parent is the HUD root, "Extras" or "Menu";
            // the transform below that parent is the element the node belongs to. Stopping at the
            // nearest such parent reports a boost under "Extras" by its own name, not as one big
            // "Extras" box. Passing a parent called "Windows" on the way marks the node as window
            // content, which is dropped.
            for (const engine::Transform* t = &node.object->transform(); t && t->Parent(); t = t->Parent()) {
                const engine::GameObject& parent = t->Parent()->gameObject();
                if (parent.name == "Windows") inWindows = true;
                if (&parent == hud || parent.name == "Extras" || parent.name == "Menu") {
                    item = t;
                    break;
                }
            }
            if (!item || inWindows) continue;
            const std::string name = item->gameObject().name;
            // The first node of an element supplies its box and later ones widen it to the union:
            // (10, 10)–(50, 30) and (40, 20)–(90, 60) become (10, 10)–(90, 60). Elements with
            // equal names would merge into one entry, so a name should stay unique among them.
            auto [it, fresh] = out.try_emplace(name, node.rect);
            if (!fresh) {
                it->second.min = glm::min(it->second.min, node.rect.min);
                it->second.max = glm::max(it->second.max, node.rect.max);
            }
        }
        return out;
    }

    // Every shown caption of the layout (under `root` when given) at a readable size in its box.
    void ExpectCaptionsFit(const engine::GameObject* root = nullptr) const {
        for (const app::UiNode& node : layout.Nodes()) {
            const auto* text = node.object->GetComponent<engine::Text>();
            if (!text || text->text.empty() || node.alpha <= 0.01f) continue;
            if (root) {
                bool under = false;
                // The climb starts at the node itself, so a caption placed directly on `root` is
                // included.
                for (const engine::Transform* t = &node.object->transform(); t; t = t->Parent())
                    under = under || &t->gameObject() == root;
                if (!under) continue;
            }
            // Font sizes are in canvas units; multiplying by the node's scale gives the pixels the
            // caption would take if nothing shrank it.
            const float px = text->fontSize * node.pixelsPerUnit;
            const float fitted = app::FitTextPixels(fonts.Bold(px), px, node.rect.Size(), text->text);
            // The limit is relative: a caption meant for 30 pixels passes when it fits at 18. The
            // 0.01 absorbs float rounding.
            EXPECT_GE(fitted, px * kReadable - 0.01f)
                << "\"" << text->text << "\" (" << node.object->name << ") in " << Describe(node.rect);
        }
    }

    // Held upright at 720 points wide, every caption of the HUD (windows aside) reads at 14 points or more.
    void ExpectReadableOnAPhone() const {
        const engine::GameObject* windows = Named("Windows");
        for (const app::UiNode& node : layout.Nodes()) {
            const auto* text = node.object->GetComponent<engine::Text>();
            if (!text || text->text.empty() || node.alpha <= 0.01f) continue;
            bool inWindows = false;
            for (const engine::Transform* t = &node.object->transform(); t; t = t->Parent())
                inWindows = inWindows || &t->gameObject() == windows;
            if (inWindows) continue;
            const float px = text->fontSize * node.pixelsPerUnit;
            // Unlike the share used in ExpectCaptionsFit, this limit is absolute. A 20 pixel
            // caption squeezed to 12 passes there, at exactly 0.6, but fails here.
            EXPECT_GE(app::FitTextPixels(fonts.Bold(px), px, node.rect.Size(), text->text), 14.0f)
                << "\"" << text->text << "\" (" << node.object->name << ")";
        }
    }

    // A caption's box and a picture beside it under the same parent must not overlap: the text would run
    // under the icon (a caption over its own button's face is its child, not its sibling; a number set
    // wholly on a badge is meant to sit there).
    void ExpectNoCaptionUnderASiblingPicture(const engine::GameObject* root) const {
        for (const app::UiNode& text : layout.Nodes()) {
            const auto* label = text.object->GetComponent<engine::Text>();
            if (!label || label->text.empty() || text.alpha <= 0.01f) continue;
            bool under = false;
            for (const engine::Transform* t = &text.object->transform(); t; t = t->Parent())
                under = under || &t->gameObject() == root;
            if (!under) continue;
            for (const app::UiNode& other : layout.Nodes()) {
                if (other.object == text.object || other.alpha <= 0.01f) continue;
                // Siblings alone are compared, so a picture deeper in the tree or in another
                // branch is not held against this caption.
                if (other.object->transform().Parent() != text.object->transform().Parent()) continue;
                const auto* image = other.object->GetComponent<engine::Image>();
                // Images without a sprite are plain colour areas, such as a backing behind text,
                // and may lie under a caption.
                if (!image || !image->Enabled() || image->sprite.empty()) continue;
                // The four pixels of tolerance let a number that sticks out slightly from its
                // badge still count as sitting on it. A caption that leaves the picture by more
                // goes on to the overlap check.
                const auto inside = [](const app::ScreenRect& a, const app::ScreenRect& b) {
                    return a.min.x >= b.min.x - 4 && a.min.y >= b.min.y - 4 && a.max.x <= b.max.x + 4 && a.max.y <= b.max.y + 4;
                };
                if (inside(text.rect, other.rect)) continue;
                EXPECT_FALSE(Overlap(text.rect, other.rect, 2.0f))
                    << "\"" << label->text << "\" " << Describe(text.rect) << " under the picture " << other.object->name
                    << " " << Describe(other.rect);
            }
        }
    }

    app::FontSet fonts;
    ContentData content;
    std::unique_ptr<engine::Scene> scene;
    app::UiLayout layout;
};

// Runs 3 languages, 3 touch modes and 4 shapes, 36 layouts in total. The scene is built once per
// language and mode and then resized from shape to shape, so the HUD must also rearrange correctly
// when the window changes during play.
TEST_F(HudFitTest, NoElementOverAnotherNothingOffScreenAndEveryCaptionFits) {
    // Touch controls off, on from the start, or switched on once playing (the settings, a first tap).
    enum class Touch { Off, AtStart, Later };
    for (const char* language : {"en", "ru", "zh"})
        for (Touch mode : {Touch::Off, Touch::AtStart, Touch::Later}) {
            const bool touch = mode != Touch::Off;
            Build(language, mode == Touch::AtStart);
            // Flipping the flag after the build takes the path of a player who switches touch on
            // mid-game. The tick inside Layout gives the HUD its chance to move out of the way.
            if (mode == Touch::Later) scene->FindFirstObjectOfType<HudShape>()->touch = true;
            ShowEverything();
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(testing::Message() << shape.name << " " << language
                                                << (mode == Touch::AtStart ? " touch" : mode == Touch::Later ? " touch later" : ""));
                Layout(shape.screen);
                const auto elements = Elements();
                // Guards the loops below, which would pass without checking anything if Elements
                // came back empty or nearly so.
                ASSERT_GT(elements.size(), 10u);
                EXPECT_TRUE(elements.count("BoostDamageX2") && elements.count("AutoRunToggle") &&
                            elements.count("TutorialStep1"))
                    << "the boost row, the toggles and the tutorial's caption are on show";
                const app::ScreenRect screen{{0, 0}, shape.screen};
                // Starting b just after a visits each pair once and never compares an element with
                // itself: 12 elements give 66 pairs.
                for (auto a = elements.begin(); a != elements.end(); ++a) {
                    // Half a pixel is allowed on every side for rounding in the layout.
                    EXPECT_TRUE(a->second.min.x >= -0.5f && a->second.min.y >= -0.5f &&
                                a->second.max.x <= screen.max.x + 0.5f && a->second.max.y <= screen.max.y + 0.5f)
                        << a->first << " leaves the screen: " << Describe(a->second);
                    for (auto b = std::next(a); b != elements.end(); ++b)
                        EXPECT_FALSE(Overlap(a->second, b->second))
                            << a->first << " " << Describe(a->second) << " over " << b->first << " "
                            << Describe(b->second);
                }
                if (touch) {
                    app::TouchControls controls;
                    // The touch controls are laid out from the screen size alone and are not part
                    // of the scene, so this comparison is what ties their positions to the HUD's.
                    controls.Layout(shape.screen, 1.0f);
                    using C = app::TouchControls::Control;
                    const std::pair<const char*, app::TouchControls::Round> rounds[] = {
                        {"stick", controls.Stick()},          {"fire", controls.Button(C::Fire)},
                        {"jump", controls.Button(C::Jump)},   {"zoom in", controls.Button(C::ZoomIn)},
                        {"zoom out", controls.Button(C::ZoomOut)}};
                    for (size_t i = 0; i < std::size(rounds); ++i) {
                        // Two circles are apart when their centres are further from each other
                        // than the sum of their radii; exactly touching fails as well.
                        for (size_t j = i + 1; j < std::size(rounds); ++j)
                            EXPECT_GT(glm::distance(rounds[i].second.centre, rounds[j].second.centre),
                                      rounds[i].second.radius + rounds[j].second.radius)
                                << rounds[i].first << " over " << rounds[j].first;
                        for (const auto& [name, rect] : elements)
                            EXPECT_FALSE(CircleOverRect(rounds[i].second, rect))
                                << "the " << rounds[i].first << " button over " << name << " " << Describe(rect);
                    }
                }
                ExpectCaptionsFit();
                // The exact float comparison works because the value comes unchanged from kShapes.
                if (shape.screen.x == 720.0f) ExpectReadableOnAPhone();
            }
        }
}

TEST_F(HudFitTest, AfterTheTutorialTheGoalLineFitsBesideEverything) {
    for (const char* language : {"en", "ru", "zh"}) {
        Build(language, false);
        // Set after Build, which resets the save data. The goal line takes over once the tutorial
        // counts as done.
        NimboGame::savesData.tutorial = true;
        ShowEverything();
        // The tutorial's captions are switched off by hand so that they do not take part in the
        // overlap check against the goal line.
        for (const char* caption : {"TutorialStep1", "TutorialStep2", "TutorialStep3", "TutorialStep4"})
            if (engine::GameObject* go = Named(caption)) go->SetActive(false);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(testing::Message() << shape.name << " " << language);
            Layout(shape.screen);
            const auto elements = Elements();
            // Has to stop the test here, because `at` below throws when the goal line is absent.
            ASSERT_TRUE(elements.count("GoalCaption"));
            for (const auto& [name, rect] : elements)
                if (name != "GoalCaption")
                    EXPECT_FALSE(Overlap(rect, elements.at("GoalCaption"))) << name << " under the goal line";
            ExpectCaptionsFit();
        }
    }
}

// One scene per language serves all five windows in turn. Each is opened, measured at the four
// shapes and closed again, so state left by one window is still there for the next.
TEST_F(HudFitTest, EveryWindowFitsTheScreenWithItsCaptions) {
    for (const char* language : {"en", "ru", "zh"}) {
        Build(language, false);
        for (const char* window : {"PetsWindow", "ShopWindow", "GiftsWindow", "WheelWindow", "LeaderboardWindow"}) {
            engine::GameObject* root = Named(window);
            ASSERT_NE(root, nullptr) << window;
            root->GetComponent<engine::ModalWindow>()->Open();
            Tick(30);  // past the pop-in
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(testing::Message() << window << " " << shape.name << " " << language);
                Layout(shape.screen);
                // Requiring the window's root as the direct parent picks out this window's own
                // panel, since other windows have objects of the same name. Unlike the HUD's
                // elements, a panel gets no rounding allowance at the screen's edge.
                for (const app::UiNode& node : layout.Nodes())
                    if (node.object->name == "Panel" && node.object->transform().Parent() == &root->transform())
                        EXPECT_TRUE(node.rect.min.x >= 0 && node.rect.min.y >= 0 && node.rect.max.x <= shape.screen.x &&
                                    node.rect.max.y <= shape.screen.y)
                            << "the panel leaves the screen: " << Describe(node.rect);
                // Limited to this window's subtree, so HUD captions behind it are left to the
                // other tests.
                ExpectCaptionsFit(root);
                ExpectNoCaptionUnderASiblingPicture(root);
            }
            // Closes the window on top, the one just measured, and lets half a second pass so that
            // it is gone before the next one opens.
            engine::ModalWindow::CloseTop(*scene);
            Tick(30);
        }
    }
}

}  // namespace
