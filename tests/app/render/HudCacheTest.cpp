// The HUD's cached picture against painting the same draw list straight onto the screen, in a real GL
// context: it must look the same, and repaint only the tiles whose triangles changed.
#include "app/render/HudCache.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHudWidth = 320, kHudHeight = 200;

// The window and GL context are made once for the suite, while the ImGui context, its GL backend
// and the cache are new for each test. So no test starts with tiles another one painted.
class HudCacheGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // With no display server SDL is told to use its offscreen driver. The last argument 0
        // keeps a driver that is already set in the environment.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            skipReason = std::string("no video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("hud cache test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kHudWidth, kHudHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) {
            skipReason = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window, context);
    }
    static void TearDownTestSuite() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        SDL_Quit();
    }
    void SetUp() override {
        // A suite setup that failed leaves the context null and the reason in skipReason, so
        // machines without GL skip these tests instead of failing.
        if (!context) GTEST_SKIP() << skipReason;
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kHudWidth, kHudHeight);
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
        ImGui_ImplOpenGL3_NewFrame();  // the font texture
        ImGui::NewFrame();
        std::string error;
        ASSERT_TRUE(cache.Init(&error)) << error;
        // A list of its own, not one of ImGui's, so it can be refilled and rendered several times
        // within one frame.
        list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    }
    void TearDown() override {
        // gtest calls TearDown after a skipped SetUp too, and then there is no ImGui context to
        // shut down. Otherwise the cache goes first, while the GL context is still current.
        if (!context) return;
        cache.Destroy();
        list.reset();
        ImGui::EndFrame();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }

    // Panels, a disc, a line and text, overlapping and see-through: `shift` moves the small panel.
    void PaintHud(float shift, ImU32 smallColor = IM_COL32(40, 200, 90, 150)) {
        // The reset empties the texture and clip stacks, so both must be pushed again before
        // anything is added.
        list->_ResetForNewFrame();
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
        list->PushClipRectFullScreen();
        list->AddRectFilled({10, 10}, {200, 70}, IM_COL32(20, 24, 36, 140), 18.0f);
        list->AddCircleFilled({60, 40}, 24, IM_COL32(230, 70, 60, 255));
        list->AddText({80, 30}, IM_COL32(255, 220, 40, 255), "Level 12  +1");
        list->AddRectFilled({150 + shift, 100}, {260 + shift, 150}, smallColor, 10.0f);
        list->AddLine({5, 190}, {315, 160}, IM_COL32(255, 255, 255, 200), 3.0f);
        // The rectangle is 90 high, but this clip leaves the band from y 120 to 140. It checks
        // that the cache honours a command's clip rectangle and not just its triangles.
        list->PushClipRect({0, 120}, {kHudWidth, 140});
        list->AddRectFilled({100, 90}, {300, 180}, IM_COL32(90, 60, 200, 120));
        list->PopClipRect();
    }
    // The window's pixels after clearing to a world-like colour and drawing `data`.
    std::vector<unsigned char> Draw(const std::function<void()>& draw) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kHudWidth, kHudHeight);
        // glClear obeys the scissor rectangle, so one left on by an earlier draw would keep part
        // of the old picture.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.35f, 0.62f, 0.27f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        std::vector<unsigned char> pixels(static_cast<size_t>(kHudWidth * kHudHeight * 4));
        glReadPixels(0, 0, kHudWidth, kHudHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels;
    }
    static void Render(ImDrawList& drawList) {
        // The draw data points at this local array, which is enough because rendering finishes
        // before the function returns.
        ImDrawList* lists[] = {&drawList};
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.TotalVtxCount = drawList.VtxBuffer.Size;
        data.TotalIdxCount = drawList.IdxBuffer.Size;
        data.DisplayPos = ImVec2(0, 0);
        data.DisplaySize = ImVec2(kHudWidth, kHudHeight);
        data.FramebufferScale = ImVec2(1, 1);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
    }
    std::vector<unsigned char> Direct() {
        return Draw([&] { Render(*list); });
    }
    std::vector<unsigned char> Cached() {
        return Draw([&] {
            // Update has to come before Compose, which draws the tiles it painted. Nothing binds
            // the window again before Render, so Update must leave framebuffer 0 bound or the
            // pixels read back would lack the HUD.
            cache.Update(*list, {kHudWidth, kHudHeight}, 1.0f);
            ImDrawList compose(ImGui::GetDrawListSharedData());
            compose._ResetForNewFrame();
            compose.PushTextureID(ImGui::GetIO().Fonts->TexID);
            compose.PushClipRectFullScreen();
            cache.Compose(compose);
            Render(compose);
        });
    }
    static int LargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int largest = 0;
        // Each fourth byte is alpha and is skipped: the comparison is about the visible colour.
        // The bytes widen to int before the subtraction, so the difference may be negative.
        for (size_t i = 0; i < a.size(); ++i)
            if (i % 4 != 3) largest = std::max(largest, std::abs(a[i] - b[i]));
        return largest;
    }

    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline std::string skipReason;
    app::HudCache cache;
    std::unique_ptr<ImDrawList> list;
};

TEST_F(HudCacheGl, TheCopyLooksAsPaintingStraightOntoTheScreen) {
    PaintHud(0.0f);
    const auto direct = Direct();
    // Blending through a stored picture rounds once more than painting directly, so a channel may
    // be off by 2 of 255.
    EXPECT_LE(LargestDifference(direct, Cached()), 2);
    EXPECT_EQ(cache.Tiles().DirtyTileCount(), cache.Tiles().TileCount()) << "the first frame paints everything";
    // Unchanged, nothing is painted again and the copy still matches.
    EXPECT_LE(LargestDifference(direct, Cached()), 2);
    EXPECT_EQ(cache.Tiles().DirtyTileCount(), 0);
}

TEST_F(HudCacheGl, OnlyTheTilesOfWhatChangedArePaintedAgain) {
    PaintHud(0.0f);
    Cached();
    // The small panel moves right and changes colour: what it left must be cleared, what it reaches drawn.
    PaintHud(30.0f, IM_COL32(200, 40, 90, 200));
    const auto cached = Cached();
    const int dirty = cache.Tiles().DirtyTileCount();
    EXPECT_GT(dirty, 0);
    // The panel covers x 150 to 260 before and 180 to 290 after, a small part of the picture, so
    // under a quarter of the tiles may be repainted.
    EXPECT_LT(dirty, cache.Tiles().TileCount() / 4);
    EXPECT_LE(LargestDifference(Direct(), cached), 2);
    // Back again, with a picture one frame older under it.
    PaintHud(0.0f);
    const auto back = Cached();
    EXPECT_LE(LargestDifference(Direct(), back), 2);
}

TEST_F(HudCacheGl, AnInvalidatedOrResizedPictureIsPaintedWhole) {
    PaintHud(0.0f);
    Cached();
    // The draw list stays the same, so without this call the next update would find nothing to
    // paint.
    cache.Invalidate();
    Cached();
    EXPECT_EQ(cache.Tiles().DirtyTileCount(), cache.Tiles().TileCount());
    // Half the size counts as a new picture, and so does the return to full size in the Cached
    // call below, although the list never changed.
    cache.Update(*list, {kHudWidth / 2, kHudHeight / 2}, 1.0f);
    EXPECT_EQ(cache.Tiles().DirtyTileCount(), cache.Tiles().TileCount());
    Cached();
    EXPECT_EQ(cache.Tiles().DirtyTileCount(), cache.Tiles().TileCount());
}

}  // namespace
