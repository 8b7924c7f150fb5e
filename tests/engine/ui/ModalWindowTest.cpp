/*
 * Checks how a Scene tracks its modal windows: which one is on top, when a window counts as open,
 * what closing it raises, and that a destroyed one leaves the list. Each test owns a fresh Scene,
 * gets its windows from MakeWindow and moves the scene on with Tick between changes that must be
 * seen in order.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalWindow.h"

namespace {

using engine::ModalWindow;
using engine::Scene;

ModalWindow& MakeWindow(Scene& scene, const char* name, bool open) {
    engine::GameObject& go = scene.CreateObject(name);
    auto& window = go.AddComponent<ModalWindow>();
    go.SetActive(open);
    return window;
}

TEST(ModalWindow, EscClosesTheNewestOpenWindowFirst) {
    Scene scene;
    ModalWindow& first = MakeWindow(scene, "First", false);
    ModalWindow& second = MakeWindow(scene, "Second", false);
    scene.Tick(0.016f);
    EXPECT_FALSE(ModalWindow::AnyOpen(scene));

    // Opened against creation order, so the top window shows that opening time decides: first was
    // created first but opened last.
    second.Open();
    scene.Tick(0.016f);
    first.Open();
    scene.Tick(0.016f);
    EXPECT_EQ(ModalWindow::Top(scene), &first);

    EXPECT_TRUE(ModalWindow::CloseTop(scene));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(ModalWindow::Top(scene), &second);
    EXPECT_TRUE(ModalWindow::CloseTop(scene));
    EXPECT_FALSE(ModalWindow::CloseTop(scene));  // Esc then goes to the pause menu
}

TEST(ModalWindow, AWindowShownByItsCanvasGroupCountsOnlyWhileVisibleAndBlocking) {
    Scene scene;
    ModalWindow& window = MakeWindow(scene, "Faded", true);
    auto& group = window.gameObject().AddComponent<engine::CanvasGroup>();
    // The object stays active and no tick runs here, so the answer must come from the group's
    // values at the time of the query.
    group.alpha = 0.0f;
    EXPECT_FALSE(window.IsOpen());
    group.alpha = 1.0f;
    EXPECT_TRUE(ModalWindow::AnyOpen(scene));
    group.blocksRaycasts = false;
    EXPECT_FALSE(ModalWindow::AnyOpen(scene));
}

TEST(ModalWindow, CloseRunsItsCloseActionAndRaisesClosedOnce) {
    Scene scene;
    ModalWindow& window = MakeWindow(scene, "Offer", true);
    int closed = 0, actions = 0;
    window.onClosed.Subscribe([&] { ++closed; });
    window.closeAction = [&] {
        ++actions;
        window.gameObject().SetActive(false);
    };
    // The tick after the close lets the scene meet the deactivated object; an event raised by both
    // the close and that frame would count 2.
    scene.Tick(0.016f);
    ModalWindow::CloseTop(scene);
    scene.Tick(0.016f);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(closed, 1);
}

TEST(ModalWindow, ADestroyedWindowLeavesTheSceneList) {
    Scene scene;
    ModalWindow& window = MakeWindow(scene, "Gone", true);
    scene.Destroy(window.gameObject());
    scene.Tick(0.016f);
    EXPECT_FALSE(ModalWindow::AnyOpen(scene));
    EXPECT_TRUE(scene.ModalWindows().empty());
}

}  // namespace
