// The HUD painter and the fonts against a real ImGui context (no window: draw lists only).
#include "app/hud/HudPainter.h"

#include <algorithm>
#include <cfloat>

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/hud/FontSet.h"
#include "app/hud/SpriteIcons.h"
#include "app/render/Renderer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Each test gets a fresh ImGui context with a frame already open, because the painter writes into
// that frame's foreground draw list. The setup order matters: fonts are loaded and the atlas is
// built before NewFrame, and TearDown closes the frame before it destroys the context.
class HudPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        std::string error;
        app::FontPaths paths;
        if (!app::FindFonts(app::DefaultFontFolders(), &paths, &error)) GTEST_SKIP() << error;
        chinese = !paths.chinese.empty();
        ASSERT_TRUE(fonts.Load(paths, &error)) << error;
        // Characters have to be announced before Build, which puts them into the atlas. These four
        // are the code points 0x88C5, 0x5907, 0x666E and 0x901A that the glyph test looks up.
        fonts.AddGlyphText("装备 普通");
        fonts.Build();
        unsigned char* pixels;
        int w, h;
        // NewFrame asserts that the font atlas is built, and there is no renderer backend here to
        // ask for the texture. The pixels themselves are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    void TearDown() override {
        if (ImGui::GetCurrentContext()) {
            ImGui::EndFrame();
            ImGui::DestroyContext();
        }
    }
    // Vertices the painter adds for the scene's HUD.
    int PaintedVertices() {
        // The foreground list keeps growing through the frame, so a paint is measured as the
        // difference in size and not as the size itself. That lets a test paint several times in
        // one frame.
        ImDrawList& draw = *ImGui::GetForegroundDrawList();
        const int before = draw.VtxBuffer.Size;
        app::FrameCamera camera;
        painter.Paint(scene, draw, fonts, camera, {1280, 720}, 1.0f);
        return draw.VtxBuffer.Size - before;
    }
    engine::GameObject& Element(engine::Transform* parent) {
        engine::GameObject& go = scene.CreateObject("Element", parent);
        go.AddComponent<engine::RectTransform>().Anchor({0.5f, 0.5f}, {300, 100});
        return go;
    }

    // gtest destroys the fixture after TearDown, so these members outlive the ImGui context and
    // their destructors cannot count on one.
    app::FontSet fonts;
    app::HudPainter painter;
    engine::Scene scene;
    // Set from the font search: false means no Chinese face was found, and the glyph test then
    // skips its Chinese half instead of failing.
    bool chinese = false;
};

TEST_F(HudPainterTest, EveryCaptionScriptHasItsGlyphs) {
    ImFont* font = fonts.Bold(30.0f);
    ASSERT_NE(font, nullptr);
    // The lookup without fallback returns null for a missing character. The ordinary lookup would
    // hand back the replacement glyph and hide the gap. 0x0410 and 0x0432 are a Cyrillic capital
    // and a small letter.
    for (ImWchar cp : {ImWchar('A'), ImWchar(0x0410), ImWchar(0x0432)})
        EXPECT_NE(font->FindGlyphNoFallback(cp), nullptr) << cp;
    if (!chinese) GTEST_SKIP() << "no Chinese font installed";
    for (ImWchar cp : {ImWchar(0x88C5), ImWchar(0x5907), ImWchar(0x666E), ImWchar(0x901A)})
        EXPECT_NE(font->FindGlyphNoFallback(cp), nullptr) << cp;
}

TEST_F(HudPainterTest, DrawsTextsAndImagesAndNothingUnderAFadedGroup) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = Element(&canvas.transform());
    // The reference is used again after more components and objects have been added, so the test
    // relies on a component keeping its address.
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    panel.AddComponent<engine::Image>();
    Element(&panel.transform()).AddComponent<engine::Text>().text = "Активировать";
    Element(&panel.transform()).AddComponent<engine::Image>().sprite = "cup";
    // The 12 letters make 48 vertices as plain quads, so a single pass of the text alone would not
    // reach 100.
    EXPECT_GT(PaintedVertices(), 100);
    group.alpha = 0.0f;
    // Zero is meant exactly: a group with no alpha must add no geometry at all, not transparent
    // triangles. The group sits on the panel, so it covers the panel's own image as well as both
    // children.
    EXPECT_EQ(PaintedVertices(), 0);
}

// The atlas's texels under a glyph (or any uv box): the largest alpha and the darkest colour seen.
struct Texels {
    // The starting values are the neutral ones for max and min. A box with no texel above the
    // alpha limit leaves minRed at 255.
    int maxAlpha = 0;
    int minRed = 255;
};
Texels Under(ImVec2 uv0, ImVec2 uv1) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // When the atlas holds coverage alone, ImGui expands it to white texels with that coverage as
    // alpha. That is why a plain glyph must read red 255 here.
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Texels t;
    // The start is cut down and the exclusive end is rounded. On a 512 wide atlas, u from 0.1 to
    // 0.125 gives texels 51 to 63. A box with no size at a texel's centre, such as 2.5, runs from
    // 2 up to 3, which is one texel, so the white pixel can be checked with the same function.
    for (int y = static_cast<int>(uv0.y * h); y < static_cast<int>(uv1.y * h + 0.5f); ++y)
        for (int x = static_cast<int>(uv0.x * w); x < static_cast<int>(uv1.x * w + 0.5f); ++x) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            t.maxAlpha = std::max<int>(t.maxAlpha, p[3]);
            // Faint edge texels are left out, as their colour says little about the rim or the
            // fill.
            if (p[3] > 100) t.minRed = std::min<int>(t.minRed, p[0]);
        }
    return t;
}

TEST_F(HudPainterTest, OutlinedTextIsOneQuadAGlyphFromTheSameTextureAndSurvivesARebuild) {
    // The second pass repeats the checks after the atlas was rebuilt. Fonts and glyphs are looked
    // up inside the loop because pointers from the first pass must not be used after the rebuild.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        ImFont* plain = fonts.Bold(20.0f);
        // The text is passed along with the size because the answer depends on its characters: at
        // size 80 there is a face for "-100" but null for the Cyrillic word.
        ImFont* rim = fonts.Outlined(20.0f, "Win");
        ASSERT_NE(rim, nullptr);
        EXPECT_NE(fonts.Outlined(20.0f, "Лига"), nullptr);
        EXPECT_EQ(fonts.Outlined(app::FontSet::kBakedRimFrom - 1.0f, "Win"), nullptr);  // small text keeps the copies
        // The largest face has rims for ASCII only: the big numbers.
        EXPECT_NE(fonts.Outlined(80.0f, "-100"), nullptr);
        EXPECT_EQ(fonts.Outlined(80.0f, "Лига"), nullptr);
        // Sharing one atlas means sharing one texture, so outlined and plain text can go into the
        // same draw command.
        EXPECT_EQ(rim->ContainerAtlas, plain->ContainerAtlas);
        const ImFontGlyph* a = plain->FindGlyphNoFallback('W');
        const ImFontGlyph* b = rim->FindGlyphNoFallback('W');
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->AdvanceX, b->AdvanceX);  // the same layout
        EXPECT_LT(b->X0, a->X0);
        EXPECT_GT(b->X1, a->X1);
        EXPECT_GT(b->Y1, a->Y1);
        // The plain glyph still reads white coverage after the texture grew; the baked one has its dark rim.
        const Texels plainTexels = Under({a->U0, a->V0}, {a->U1, a->V1});
        EXPECT_EQ(plainTexels.maxAlpha, 255);
        EXPECT_EQ(plainTexels.minRed, 255);
        const Texels rimTexels = Under({b->U0, b->V0}, {b->U1, b->V1});
        EXPECT_EQ(rimTexels.maxAlpha, 255);
        EXPECT_LT(rimTexels.minRed, 40);
        EXPECT_GE(b->V0, a->V1);  // below the atlas ImGui built
        // ImGui fills solid shapes from this texel. Its uv is relative to the texture's size, so
        // it has to follow when the texture grows, or shapes would sample something else.
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        EXPECT_EQ(Under(white, white).maxAlpha, 255);

        ImDrawList& draw = *ImGui::GetForegroundDrawList();
        const app::ScreenRect box{{0, 0}, {400, 40}};
        int before = draw.VtxBuffer.Size;
        app::DrawTextBlock(draw, plain, 20.0f, box, "Win", 0, 0, glm::vec4(1.0f), true, rim);
        // Three letters at four vertices each make 12: the rim is already in the glyph's texels.
        // Without the rim face, the call below needs five passes over the same letters, 60
        // vertices.
        EXPECT_EQ(draw.VtxBuffer.Size - before, 3 * 4);
        before = draw.VtxBuffer.Size;
        app::DrawTextBlock(draw, plain, 20.0f, box, "Win", 0, 0, glm::vec4(1.0f), true);
        EXPECT_EQ(draw.VtxBuffer.Size - before, 5 * 3 * 4);
        // A new character rebuilds the atlas; the baked faces are made again with it.
        ImGui::EndFrame();  // the atlas is rebuilt between frames
        fonts.AddGlyphText("\xE2\x84\x96");  // the numero sign, outside the first ranges
        fonts.Build();
        // Opens a frame again for the next pass, or for TearDown's EndFrame after the last one.
        ImGui::NewFrame();
    }
}

TEST_F(HudPainterTest, EverySpriteDrawsAndUnknownOnesDoNot) {
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    for (const char* sprite :
         {"cup",   "damage", "fist", "pet",  "pet_0", "pet_1", "pet_2", "pet_17", "glove", "trail",     "trail_3",
          "video", "gift",   "lock", "star", "coin",  "check", "close", "arrow",  "sound", "sound_off", "circle"}) {
        const int before = draw.VtxBuffer.Size;
        EXPECT_TRUE(app::DrawSprite(draw, sprite, ImVec2(0, 0), ImVec2(64, 64), glm::vec4(1.0f))) << sprite;
        EXPECT_GT(draw.VtxBuffer.Size, before) << sprite;
        EXPECT_TRUE(app::IsKnownSprite(sprite)) << sprite;
    }
    const int before = draw.VtxBuffer.Size;
    EXPECT_FALSE(app::DrawSprite(draw, "dragon", ImVec2(0, 0), ImVec2(64, 64), glm::vec4(1.0f)));
    // This name begins with "pet", a known sprite, so matching by prefix alone would wrongly
    // accept it.
    EXPECT_FALSE(app::IsKnownSprite("petunia"));
    EXPECT_EQ(draw.VtxBuffer.Size, before);
}

TEST_F(HudPainterTest, AWorldLabelIsNotDrawnWhereItWouldCoverAHudPanel) {
    // A camera looking down −z: the label straight ahead lands in the middle of the screen.
    app::FrameCamera camera;
    camera.projection = glm::perspective(glm::radians(55.0f), 1280.0f / 720.0f, 0.1f, 100.0f);
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = Element(&canvas.transform());
    panel.AddComponent<engine::Image>();
    engine::GameObject& label = scene.CreateObject("Label");
    // On the camera's axis and between the near and far planes, so it projects to the middle of
    // the 1280×720 screen, point (640, 360).
    label.transform().localPosition = {0.0f, 0.0f, -10.0f};
    label.AddComponent<engine::Text3D>().text = "TRAIN";
    // The panel is painted in both runs, so any surplus of vertices with the label shown comes
    // from the label.
    const auto painted = [&](bool labelShown) {
        label.SetActive(labelShown);
        ImDrawList& draw = *ImGui::GetForegroundDrawList();
        const int before = draw.VtxBuffer.Size;
        painter.Paint(scene, draw, fonts, camera, {1280, 720}, 1.0f);
        return draw.VtxBuffer.Size - before;
    };
    // (panel where, whether the label shows)
    const struct {
        // Anchors have y up: (0.5, 0.5) puts the panel over the label, while (0, 1) moves it to
        // the top left corner, clear of the middle.
        glm::vec2 anchor;
        bool drawn;
    } cases[] = {{{0.5f, 0.5f}, false}, {{0.0f, 1.0f}, true}};
    for (const auto& c : cases) {
        panel.GetComponent<engine::RectTransform>()->Anchor(c.anchor, {300, 100});
        const int withLabel = painted(true);
        const int without = painted(false);
        EXPECT_EQ(withLabel > without, c.drawn) << c.anchor.x << "," << c.anchor.y;
    }
}

}  // namespace

// A bar filled partway ends at its fill without splitting the HUD into another draw.
TEST(HudPainterBars, APartlyFilledBarStopsAtItsFillInTheSameDraw) {
    // Makes its own context with ImGui's default font, so it does not depend on installed fonts.
    // The FontSet below stays unloaded, which is enough because the scene has no text.
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(1280, 720);
    ImGui::GetIO().Fonts->Build();
    ImGui::NewFrame();
    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& bar = scene.CreateObject("Bar", &canvas.transform());
    bar.AddComponent<engine::RectTransform>().Anchor({0.5f, 0.5f}, {300, 100});
    auto& image = bar.AddComponent<engine::Image>();
    // Rounded corners make the fill cut a curved shape, not just shorten a rectangle.
    image.cornerRadius = 20.0f;
    app::HudPainter painter;
    app::FontSet fonts;
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    // The painted extent along the fill's direction, and whether the painting added a draw command.
    const auto paint = [&](bool horizontal, bool* splitDraw) {
        // Remembers where this paint begins, so that vertices of earlier paints in the same list
        // do not widen the extent.
        const int commands = draw.CmdBuffer.Size, first = draw.VtxBuffer.Size;
        painter.Paint(scene, draw, fonts, app::FrameCamera{}, {1280, 720}, 1.0f);
        *splitDraw = draw.CmdBuffer.Size != commands;
        float lo = FLT_MAX, hi = -FLT_MAX;
        for (int i = first; i < draw.VtxBuffer.Size; ++i) {
            const ImVec2 p = draw.VtxBuffer[i].pos;
            lo = std::min(lo, horizontal ? p.x : p.y), hi = std::max(hi, horizontal ? p.x : p.y);
        }
        return hi - lo;
    };
    for (auto method : {engine::FillMethod::Horizontal, engine::FillMethod::Vertical}) {
        const bool horizontal = method == engine::FillMethod::Horizontal;
        bool split = false;
        image.fillMethod = method;
        image.fillAmount = 1.0f;
        const float full = paint(horizontal, &split);
        image.fillAmount = 0.25f;
        const float part = paint(horizontal, &split);
        EXPECT_FALSE(split);
        // If the full bar measures 200 points, the quarter has to measure 50, give or take 1.5. A
        // bar that was cut by a clip rectangle would keep its full vertex extent and fail here.
        EXPECT_NEAR(part, 0.25f * full, 1.5f) << (horizontal ? "horizontal" : "vertical");
    }
    ImGui::EndFrame();
    ImGui::DestroyContext();
}
