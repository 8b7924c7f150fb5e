/*
 * Feeds hand-made SDL events through the input bridge and checks what the game reads from
 * engine::Input and what the UI buttons receive. The fixture sets up one scene with a single
 * button in the top-right corner, and its Frame helper plays one frame: begin, events in order,
 * end. Held keys and buttons carry over from one Frame call to the next, while presses, mouse
 * deltas and wheel steps last for one. The tests therefore often follow a frame with an empty one
 * to see what remains. Mouse and finger positions decide whether the on-screen controls, the UI or
 * the game gets a press.
 */
#include "app/desktop/InputBridge.h"

#include <gtest/gtest.h>

#include "app/hud/FrontendPrefs.h"
#include "app/hud/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Axis;
using engine::InputButton;
using engine::Key;
using engine::MouseButton;

// Only the scancode is filled in, so these tests exercise bindings by physical key, not by the
// character a keyboard layout gives it.
SDL_Event KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// The default which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event
// as one SDL made from a touch.
SDL_Event MouseButtonEvent(uint8_t button, bool down, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Position and relative movement are separate in SDL, and the bridge uses both: x and y for the
// pointer, dx and dy for the mouse axes. SDL's y grows downwards.
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so callers divide pixel
// positions by the screen size.
SDL_Event Finger(uint32_t type, int64_t id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& go = scene.CreateObject("Button", &canvas.transform());
        go.AddComponent<engine::RectTransform>().Anchor({1, 1}, {200, 100});  // top-right corner
        go.AddComponent<engine::Image>();
        button = &go.AddComponent<engine::Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        // The layout is built from the scene, so the canvas and button must exist by now. A test
        // that adds another button has to call Build again before sending events.
        layout.Build(scene, screen, 1.0f);
        bridge.onUiClick = [this](engine::Button&) { ++clickSounds; };
        // The on-screen controls are placed for the same screen size, so tests can read their
        // centres and aim at them.
        bridge.Touch().Layout(screen, 1.0f);
    }
    // One frame: the events, then the axes.
    void Frame(std::initializer_list<SDL_Event> events) {
        bridge.BeginFrame(input);
        for (const SDL_Event& e : events) bridge.HandleEvent(e, input, layout, screen, 1.0f);
        bridge.EndFrame(input);
    }

    glm::vec2 screen{1920, 1080};  // canvas scale 1: the button spans x 1720..1920, y 0..100
    engine::Scene scene;
    // Refers to the scene's own input, so scene must stay declared above it.
    engine::Input& input = scene.input;
    app::UiLayout layout;
    app::InputBridge bridge;
    engine::Button* button = nullptr;
    int clicks = 0, clickSounds = 0;
};

TEST_F(InputBridgeTest, KeysFillTheRawAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float vertical, horizontal;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_W}, 1, 0},
        {{SDL_SCANCODE_S, SDL_SCANCODE_A}, -1, -1},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 1, 1},
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, 0, 0},   // opposite keys cancel
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, 1, 0},  // both forward keys still read 1
    };
    for (const Case& c : cases) {
        // A new bridge for each case starts with no keys held; otherwise W from the first case
        // would cancel S in the second. The input object is shared, so the fixture's bridge clears
        // it first.
        app::InputBridge fresh;
        bridge.ReleaseAll(input);
        fresh.BeginFrame(input);
        for (SDL_Scancode k : c.held) fresh.HandleEvent(KeyEvent(k, true), input, layout, screen, 1.0f);
        fresh.EndFrame(input);
        EXPECT_EQ(input.GetAxisRaw(Axis::Vertical), c.vertical);
        EXPECT_EQ(input.GetAxisRaw(Axis::Horizontal), c.horizontal);
    }
}

TEST_F(InputBridgeTest, KeyDownLastsOneFrameAndATapWithinAFrameCounts) {
    Frame({KeyEvent(SDL_SCANCODE_SPACE, true)});
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    Frame({});
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    // No new event arrived in the empty frame, yet the key still counts as held until its key-up
    // comes.
    EXPECT_TRUE(input.GetKey(Key::Space));
    Frame({KeyEvent(SDL_SCANCODE_SPACE, false)});
    EXPECT_FALSE(input.GetKey(Key::Space));
    // Press and release arrive in one frame, so the down edge must be recorded separately from the
    // held state, which is already false when the frame ends.
    Frame({KeyEvent(SDL_SCANCODE_E, true), KeyEvent(SDL_SCANCODE_E, false)});
    EXPECT_TRUE(input.GetKeyDown(Key::E)) << "a quick tap is not lost";
    EXPECT_FALSE(input.GetKey(Key::E));
}

TEST_F(InputBridgeTest, DebugKeysReachTheGame) {
    Frame({KeyEvent(SDL_SCANCODE_K, true), KeyEvent(SDL_SCANCODE_L, true), KeyEvent(SDL_SCANCODE_O, true),
           KeyEvent(SDL_SCANCODE_P, true), KeyEvent(SDL_SCANCODE_R, true), KeyEvent(SDL_SCANCODE_TAB, true)});
    for (Key k : {Key::K, Key::L, Key::O, Key::P, Key::R, Key::Tab}) EXPECT_TRUE(input.GetKeyDown(k));
}

TEST_F(InputBridgeTest, TheBindingsDecideWhatAKeyDoes) {
    // Rebound in one run and saved; the next run reads the file and plays with them.
    engine::ScopedDataFolder folder;
    const auto file = folder.Path() / app::FrontendPrefs::kFileName;
    {
        // The inner scope ends before the file is loaded, so the bindings can reach the bridge
        // only through what was saved.
        app::FrontendPrefs before;
        // Slot 0 holds an action's first key, so binding it replaces the default: Space for Jump
        // and W for Forward no longer work afterwards.
        before.controls.BindKey(app::Action::Jump, 0, "J");
        before.controls.BindKey(app::Action::Punch, 0, "F");
        before.controls.BindKey(app::Action::Forward, 0, "E");  // takes a debug key: it no longer adds cups
        ASSERT_TRUE(before.Save(file));
    }
    std::string warning;
    bridge.bindings = app::FrontendPrefs::Load(file, &warning).controls;
    // Game code keeps reading Key::Space and the left mouse button; the bridge translates the
    // bound key into those inputs.
    Frame({KeyEvent(SDL_SCANCODE_J, true), KeyEvent(SDL_SCANCODE_F, true), KeyEvent(SDL_SCANCODE_E, true)});
    EXPECT_TRUE(input.GetKeyDown(Key::Space)) << "J jumps";
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left)) << "F punches";
    EXPECT_EQ(input.GetAxisRaw(Axis::Vertical), 1.0f) << "E runs forward";
    EXPECT_FALSE(input.GetKey(Key::E));
    // The new keys are released in the same frame as the old ones are pressed. If E stayed held,
    // the forward axis would still read 1 and hide whether W works.
    Frame({KeyEvent(SDL_SCANCODE_J, false), KeyEvent(SDL_SCANCODE_F, false), KeyEvent(SDL_SCANCODE_E, false),
           KeyEvent(SDL_SCANCODE_SPACE, true), KeyEvent(SDL_SCANCODE_W, true)});
    EXPECT_FALSE(input.GetKey(Key::Space)) << "Space no longer jumps";
    EXPECT_EQ(input.GetAxisRaw(Axis::Vertical), 0.0f) << "W, replaced by E, runs no more";
    // An action that was not rebound keeps its default key after the round trip through the file.
    EXPECT_EQ(bridge.KeyAction(SDL_SCANCODE_ESCAPE), app::Action::Close);
}

TEST_F(InputBridgeTest, MouseMotionAndWheelAreFrameDeltas) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Frame({Motion(100, 100, 10, 0), Motion(110, 95, 5, -5), wheel});
    // Movements within a frame add up and are scaled by 0.1: (10 + 5) * 0.1 = 1.5 for x. For y the
    // sign is flipped, so -5 gives 0.5, and two wheel steps give 0.2.
    EXPECT_FLOAT_EQ(input.GetAxisRaw(Axis::MouseX), 1.5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw(Axis::MouseY), 0.5f) << "moving up is positive";
    EXPECT_FLOAT_EQ(input.GetAxisRaw(Axis::MouseScrollWheel), 0.2f);
    EXPECT_EQ(input.MousePosition(), glm::vec2(110, 95));
    Frame({});
    EXPECT_EQ(input.GetAxisRaw(Axis::MouseX), 0.0f);
    EXPECT_EQ(input.GetAxisRaw(Axis::MouseScrollWheel), 0.0f);
}

TEST_F(InputBridgeTest, ClickOnAUiButtonIsTheUisNotAnAttack) {
    // The point (1800, 50) lies inside the button, which spans x 1720 to 1920 and y 0 to 100. The
    // release at (1810, 40) differs but is still inside, so it completes the click.
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, 1800, 50)});
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(clicks, 0) << "the click lands on release";
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, false, 1810, 40)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSounds, 1);
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

TEST_F(InputBridgeTest, PressOnAButtonReleasedElsewhereIsNoClick) {
    // The press decides the owner: it began on the button, so the UI keeps it even though the
    // release at (900, 500) is over open game area.
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, 1800, 50), MouseButtonEvent(SDL_BUTTON_LEFT, false, 900, 500)});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left)) << "nor does it turn into an attack";
}

TEST_F(InputBridgeTest, DisabledButtonStillSwallowsThePress) {
    // The button still takes part in hit testing when it is not interactable. If it did not,
    // pressing a greyed-out button would punch.
    button->interactable = false;
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, 1800, 50), MouseButtonEvent(SDL_BUTTON_LEFT, false, 1800, 50)});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clickSounds, 0);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
}

TEST_F(InputBridgeTest, PressesOffTheUiGoToTheGame) {
    // The right press uses the very point where a left press would go to the button, which shows
    // that the UI claims only the left one.
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, 900, 500), MouseButtonEvent(SDL_BUTTON_RIGHT, true, 1800, 50)});
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right)) << "the camera drag works over the HUD too";
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, false, 900, 500)});
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputBridgeTest, TouchModeMouseWorksTheOnScreenControls) {
    // In touch mode the left mouse button acts like a finger on the on-screen controls.
    bridge.touchMode = true;
    const auto& stick = bridge.Touch().Stick();
    const int sx = static_cast<int>(stick.centre.x), sy = static_cast<int>(stick.centre.y);
    // A drag of 1000 pixels shows that the axis tops out at 1, however far the pointer goes.
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, sx, sy), Motion(sx + 1000, sy, 1000, 0)});
    EXPECT_NEAR(input.GetJoystickAxis(Axis::Horizontal), 1.0f, 1e-3f);
    EXPECT_NEAR(input.GetJoystickAxis(Axis::Vertical), 0.0f, 1e-2f);  // the centre was rounded to a pixel
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left)) << "working the stick is no attack";
    // Letting go returns the stick to 0, wherever the pointer is at that moment.
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, false, sx + 1000, sy)});
    EXPECT_EQ(input.GetJoystickAxis(Axis::Horizontal), 0.0f);

    const auto& fire = bridge.Touch().Button(app::TouchControls::Control::Fire);
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, static_cast<int>(fire.centre.x), static_cast<int>(fire.centre.y))});
    EXPECT_TRUE(input.GetJoystickButtonDown(InputButton::Fire));
    // With no release sent, the down edge ends after one frame while the button stays held, just
    // as for keys.
    Frame({});
    EXPECT_FALSE(input.GetJoystickButtonDown(InputButton::Fire));
    EXPECT_TRUE(input.GetJoystickButton(InputButton::Fire));
}

TEST_F(InputBridgeTest, FingersWorkTheControlsAndTheUi) {
    const auto& jump = bridge.Touch().Button(app::TouchControls::Control::Jump);
    // touchMode is left alone here: finger events reach the controls without it, and they set
    // usedTouch.
    Frame({Finger(SDL_FINGERDOWN, 3, jump.centre.x / screen.x, jump.centre.y / screen.y)});
    EXPECT_TRUE(bridge.usedTouch);
    EXPECT_TRUE(input.GetJoystickButtonDown(InputButton::Jump));
    // Finger 3 lifts and finger 4 taps the UI button within the same frame. Presses are told apart
    // by finger id, so neither disturbs the other.
    Frame({Finger(SDL_FINGERUP, 3, jump.centre.x / screen.x, jump.centre.y / screen.y),
           Finger(SDL_FINGERDOWN, 4, 1800.0f / 1920.0f, 50.0f / 1080.0f),
           Finger(SDL_FINGERUP, 4, 1800.0f / 1920.0f, 50.0f / 1080.0f)});
    EXPECT_FALSE(input.GetJoystickButton(InputButton::Jump));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputBridgeTest, DrawnControlsWinOverTheHudAndTheHudOverOpenAreas) {
    bridge.touchMode = true;
    // A second HUD button right under the on-screen Fire button.
    engine::GameObject& under = scene.CreateObject("Under", &button->transform().Parent()->gameObject().transform());
    // Anchored to the bottom-right corner, it covers x 1320 to 1920 and y 480 to 1080.
    under.AddComponent<engine::RectTransform>().Anchor({1, 0}, {600, 600});
    under.AddComponent<engine::Image>();
    int underClicks = 0;
    under.AddComponent<engine::Button>().onClick.Subscribe([&] { ++underClicks; });
    // The fixture built its layout before this button existed, so it has to be built again for the
    // new button to be hit at all.
    layout.Build(scene, screen, 1.0f);
    const auto& fire = bridge.Touch().Button(app::TouchControls::Control::Fire);
    const float fx = fire.centre.x / screen.x, fy = fire.centre.y / screen.y;
    Frame({Finger(SDL_FINGERDOWN, 1, fx, fy), Finger(SDL_FINGERUP, 1, fx, fy)});
    EXPECT_TRUE(input.GetJoystickButtonDown(InputButton::Fire));
    EXPECT_EQ(underClicks, 0);
    // The top-right button lies in the look pad's open area: the HUD gets it.
    Frame({Finger(SDL_FINGERDOWN, 2, 1800.0f / 1920.0f, 0.05f), Finger(SDL_FINGERUP, 2, 1800.0f / 1920.0f, 0.05f)});
    // 0.05 of 1080 is y = 54, inside the top-right button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputBridgeTest, MouseEventsMadeFromTouchesAreIgnored) {
    // SDL can send a mouse event alongside the finger event for one touch. Accepting both would
    // handle the touch twice, here as an attack.
    Frame({MouseButtonEvent(SDL_BUTTON_LEFT, true, 900, 500, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
}

TEST_F(InputBridgeTest, ReleaseAllLetsGoOfEverything) {
    Frame({KeyEvent(SDL_SCANCODE_W, true), MouseButtonEvent(SDL_BUTTON_RIGHT, true, 10, 10)});
    bridge.ReleaseAll(input);
    // No key-up or button-up was sent. The axes are filled again at the end of this frame, so the
    // bridge itself must have forgotten W, not just the input object.
    Frame({});
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_EQ(input.GetAxisRaw(Axis::Vertical), 0.0f);
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
}

}  // namespace
