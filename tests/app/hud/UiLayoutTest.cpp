/*
 * Checks how a scene's canvases and rect transforms become a flat list of screen rectangles, and
 * how a point on the screen finds its button. The tests build small object trees, run Build for a
 * screen size and a UI scale, then look nodes up by object or call Pick. Anchors and offsets are
 * in canvas units with y up, while the resulting rectangles are in screen points with y down.
 * Changes to the scene are followed by another Build before the results are read.
 */
#include "app/hud/UiLayout.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using app::UiLayout;

class UiLayoutTest : public ::testing::Test {
protected:
    engine::GameObject& Canvas(int sortingOrder = 0) {
        engine::GameObject& go = scene.CreateObject("Canvas");
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // The box hangs on the given anchor of its parent and carries an image, so that it can be hit
    // by Pick as well as laid out.
    engine::GameObject& Box(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
        engine::GameObject& go = scene.CreateObject("Box", &parent.transform());
        go.AddComponent<engine::RectTransform>().Anchor(anchor, size, offset);
        go.AddComponent<engine::Image>();
        return go;
    }
    // Returns null when the layout left the object out, which some tests expect. The pointer leads
    // into the layout's own list, so it must not be kept past the next Build.
    const app::UiNode* NodeOf(const UiLayout& layout, const engine::GameObject& go) {
        for (const auto& n : layout.Nodes())
            if (n.object == &go) return &n;
        return nullptr;
    }
    engine::Scene scene;
};

TEST_F(UiLayoutTest, AnchorsFollowTheWindowSize) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& topRight = Box(canvas, {1, 1}, {200, 100}, {-20, -10});
    engine::GameObject& bottomLeft = Box(canvas, {0, 0}, {200, 100});
    for (glm::vec2 screen :
         {glm::vec2{1920, 1080}, glm::vec2{1280, 720}, glm::vec2{2560, 1080}, glm::vec2{720, 1280}}) {
        UiLayout layout;
        layout.Build(scene, screen, 1.0f);
        float ppu = 0;
        // The scale is asked from the engine for each screen, so the expectations hold for wide
        // and upright windows without figures written by hand.
        engine::CanvasSizeForScreen(*canvas.GetComponent<engine::Canvas>(), screen, &ppu);
        const auto* tr = NodeOf(layout, topRight);
        const auto* bl = NodeOf(layout, bottomLeft);
        ASSERT_TRUE(tr && bl);
        // The offset (-20, -10) pulls the box in from the top right corner: 20 units left of the
        // right edge and, with y turned over, 10 units below the top.
        EXPECT_NEAR(tr->rect.max.x, screen.x - 20 * ppu, 0.01f) << screen.x;
        EXPECT_NEAR(tr->rect.min.y, 10 * ppu, 0.01f) << screen.x;
        EXPECT_NEAR(tr->rect.Size().x, 200 * ppu, 0.01f);
        EXPECT_NEAR(bl->rect.min.x, 0.0f, 0.01f);
        EXPECT_NEAR(bl->rect.max.y, screen.y, 0.01f);
    }
}

TEST_F(UiLayoutTest, UiScaleGrowsElementsButKeepsThemAnchored) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& corner = Box(canvas, {1, 0}, {100, 100});
    UiLayout normal, big;
    normal.Build(scene, {1920, 1080}, 1.0f);
    big.Build(scene, {1920, 1080}, 1.5f);
    EXPECT_NEAR(NodeOf(big, corner)->rect.Size().x, NodeOf(normal, corner)->rect.Size().x * 1.5f, 0.01f);
    // Growth goes inwards: the right edge stays at 1920 while the width becomes one and a half
    // times as large.
    EXPECT_NEAR(NodeOf(big, corner)->rect.max.x, 1920.0f, 0.01f);
}

TEST_F(UiLayoutTest, ScaledElementsShrinkAboutTheirPivotWithTheirChildren) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& popup = Box(canvas, {0.5f, 0.5f}, {400, 200});
    engine::GameObject& child = Box(popup, {0, 0}, {100, 50});
    const glm::vec2 screen{1920, 1080};
    UiLayout full;
    full.Build(scene, screen, 1.0f);
    const app::ScreenRect whole = NodeOf(full, popup)->rect;
    const app::ScreenRect childWhole = NodeOf(full, child)->rect;

    // At one point per unit the popup spans x from 760 to 1160. Half scale about its centre at 960
    // gives 860 to 1060, and the child in its lower left corner starts at 860 too, 50 wide instead
    // of 100.
    popup.transform().localScale = glm::vec3(0.5f);
    UiLayout half;
    half.Build(scene, screen, 1.0f);
    const app::ScreenRect r = NodeOf(half, popup)->rect;
    EXPECT_NEAR(r.Size().x, whole.Size().x * 0.5f, 0.01f);
    EXPECT_NEAR((r.min.x + r.max.x) * 0.5f, (whole.min.x + whole.max.x) * 0.5f, 0.01f);  // about its centre
    const app::ScreenRect c = NodeOf(half, child)->rect;
    EXPECT_NEAR(c.Size().x, childWhole.Size().x * 0.5f, 0.01f);
    EXPECT_NEAR(c.min.x, r.min.x, 0.01f);  // still at its parent's corner
    EXPECT_NEAR(NodeOf(half, child)->pixelsPerUnit, NodeOf(full, child)->pixelsPerUnit * 0.5f, 1e-4f);

    // An element scaled to nothing is dropped from the list together with its children, not kept
    // as an empty rectangle.
    popup.transform().localScale = glm::vec3(0.0f);
    UiLayout none;
    none.Build(scene, screen, 1.0f);
    EXPECT_EQ(NodeOf(none, popup), nullptr);
    EXPECT_EQ(NodeOf(none, child), nullptr);
}

TEST_F(UiLayoutTest, CanvasesDrawBySortingOrderChildrenAfterParents) {
    // The canvas that belongs on top is created first, so creation order alone would give the
    // wrong result.
    engine::GameObject& top = Canvas(5);
    engine::GameObject& bottom = Canvas(-1);
    engine::GameObject& panel = Box(bottom, {0.5f, 0.5f}, {10, 10});
    engine::GameObject& child = Box(panel, {0.5f, 0.5f}, {5, 5});
    UiLayout layout;
    layout.Build(scene, {800, 600}, 1.0f);
    std::vector<const engine::GameObject*> order;
    for (const auto& n : layout.Nodes()) order.push_back(n.object);
    EXPECT_EQ(order, (std::vector<const engine::GameObject*>{&bottom, &panel, &child, &top}));
}

TEST_F(UiLayoutTest, HiddenObjectsAndWorldCanvasesAreLeftOut) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& hidden = Box(canvas, {0.5f, 0.5f}, {10, 10});
    Box(hidden, {0.5f, 0.5f}, {5, 5});
    hidden.SetActive(false);
    engine::GameObject& world = Canvas();
    world.GetComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    Box(world, {0.5f, 0.5f}, {5, 5});
    UiLayout layout;
    layout.Build(scene, {800, 600}, 1.0f);
    // The box under the hidden one is active itself but goes with its parent. The world canvas
    // drops out with its box, and what remains is the node of the first canvas.
    ASSERT_EQ(layout.Nodes().size(), 1u);
    EXPECT_EQ(layout.Nodes()[0].object, &canvas);
}

TEST_F(UiLayoutTest, GroupAlphaMultipliesDownTheTree) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& panel = Box(canvas, {0.5f, 0.5f}, {100, 100});
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::GameObject& inner = Box(panel, {0.5f, 0.5f}, {50, 50});
    inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::GameObject& leaf = Box(inner, {0.5f, 0.5f}, {10, 10});
    UiLayout layout;
    layout.Build(scene, {800, 600}, 1.0f);
    EXPECT_FLOAT_EQ(NodeOf(layout, panel)->alpha, 0.5f);
    // The leaf has no group of its own: it takes 0.5 from the panel times 0.5 from the inner box.
    EXPECT_FLOAT_EQ(NodeOf(layout, leaf)->alpha, 0.25f);
}

TEST_F(UiLayoutTest, PickFindsTheTopmostTargetAndItsButton) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& buttonObject = Box(canvas, {0.5f, 0.5f}, {400, 200});
    auto& button = buttonObject.AddComponent<engine::Button>();
    engine::GameObject& label = Box(buttonObject, {0.5f, 0.5f}, {100, 50});  // an image inside the button
    engine::GameObject& decoration = Box(canvas, {0, 0}, {100, 100});
    decoration.GetComponent<engine::Image>()->raycastTarget = false;
    UiLayout layout;
    layout.Build(scene, {1920, 1080}, 1.0f);
    const glm::vec2 centre{960, 540};

    app::UiPick onLabel = layout.Pick(centre);
    EXPECT_TRUE(onLabel.hit);
    EXPECT_EQ(onLabel.button, &button) << "a press on a child bubbles up to the button";
    (void)label;
    // At x 1150 the point is past the label, which ends at 1010, but still inside the button,
    // which ends at 1160. So this press lands on the button's own image.
    app::UiPick edge = layout.Pick(centre + glm::vec2(190, 0));
    EXPECT_EQ(edge.button, &button);
    // The point lies inside the decoration, which covers x 0 to 100 and y 980 to 1080, so the miss
    // comes from the flag and not from the position.
    EXPECT_FALSE(layout.Pick({10, 1070}).hit) << "an image that is no raycast target lets the press through";
    EXPECT_FALSE(layout.Pick({1900, 20}).hit) << "empty screen";
}

TEST_F(UiLayoutTest, GroupThatLetsClicksThroughHidesItsButtons) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& panel = Box(canvas, {0.5f, 0.5f}, {400, 400});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    engine::GameObject& buttonObject = Box(panel, {0.5f, 0.5f}, {100, 100});
    auto& button = buttonObject.AddComponent<engine::Button>();
    UiLayout layout;

    group.alpha = 0.0f;  // invisible but still blocking: as the model says
    layout.Build(scene, {1920, 1080}, 1.0f);
    EXPECT_EQ(layout.Pick({960, 540}).button, &button);

    group.blocksRaycasts = false;
    // The same layout is built again, so Build has to replace the old nodes: one left over from
    // the first build would still be hit.
    layout.Build(scene, {1920, 1080}, 1.0f);
    EXPECT_FALSE(layout.Pick({960, 540}).hit);

    group.blocksRaycasts = true;
    group.interactable = false;  // still takes the press, but the button does not react
    layout.Build(scene, {1920, 1080}, 1.0f);
    app::UiPick pick = layout.Pick({960, 540});
    ASSERT_TRUE(pick.hit);
    // The pick still names the button, so the press is taken and does not reach what lies beneath.
    // It is Click that refuses.
    EXPECT_FALSE(pick.button->Click());
}

}  // namespace

namespace {

TEST_F(UiLayoutTest, ATurnedElementCarriesItsChildrenRoundItsCentreAndTheyStayUpright) {
    engine::GameObject& canvas = Canvas();
    engine::GameObject& wheel = Box(canvas, {0.5f, 0.5f}, {400, 400});
    engine::GameObject& label = Box(wheel, {0.5f, 0.5f}, {100, 50}, {150, 0});  // right of the centre
    // Sits exactly on the centre of rotation, so it must stay at x 960 for each angle.
    engine::GameObject& hub = Box(wheel, {0.5f, 0.5f}, {40, 40});
    struct Case {
        float degrees;
        glm::vec2 labelCentre;  // screen points, y down, on a 1920×1080 screen (1 point per unit)
    };
    const Case cases[] = {
        {0.0f, {1110.0f, 540.0f}},
        {90.0f, {960.0f, 390.0f}},   // a quarter turn counter-clockwise puts it above the centre
        {180.0f, {810.0f, 540.0f}},
        {-90.0f, {960.0f, 690.0f}},
    };
    for (const Case& c : cases) {
        // A positive angle about z turns counter-clockwise with y up. At 90 degrees the label's
        // offset (150, 0) becomes (0, 150), which on the y-down screen is 540 - 150 = 390.
        wheel.transform().localRotation = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1));
        UiLayout layout;
        layout.Build(scene, {1920, 1080}, 1.0f);
        const auto* node = NodeOf(layout, label);
        const auto* centre = NodeOf(layout, hub);
        ASSERT_TRUE(node && centre);
        const glm::vec2 at = (node->rect.min + node->rect.max) * 0.5f;
        EXPECT_NEAR(at.x, c.labelCentre.x, 0.05f) << c.degrees;
        EXPECT_NEAR(at.y, c.labelCentre.y, 0.05f) << c.degrees;
        // A box that turned with the wheel would be 50 wide at 90 degrees. The angle is reported
        // apart from the rectangle, in the node's rotation.
        EXPECT_NEAR(node->rect.Size().x, 100.0f, 0.01f) << c.degrees;  // upright: same box
        EXPECT_NEAR((centre->rect.min.x + centre->rect.max.x) * 0.5f, 960.0f, 0.05f);
        EXPECT_NEAR(node->rotation, glm::radians(c.degrees), 1e-4f);
    }
}

}  // namespace
