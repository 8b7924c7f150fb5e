/*
 * Plays fingers on the touch controls and checks the joystick frame that comes out. The fixture
 * lays the controls out for a 1280×720 screen first, since the tests take their press points from
 * that layout. Each finger is followed by its id from Press through Move to Release, and Read
 * turns the current state into axes and held buttons.
 */
#include "app/hud/TouchControls.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using app::JoystickFrame;
using app::TouchControls;
using engine::Axis;
using engine::InputButton;
using C = TouchControls::Control;

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override { touch.Layout({1280, 720}, 1.0f); }
    JoystickFrame Read() {
        JoystickFrame f;
        touch.Read(f);
        return f;
    }
    TouchControls touch;
};

TEST_F(TouchControlsTest, StickGivesAxesWithinTheUnitCircle) {
    const auto& stick = touch.Stick();
    ASSERT_TRUE(touch.Press(1, stick.centre));
    // Screen y points down, so half a radius of negative y must read as +0.5 on the vertical axis.
    touch.Move(1, stick.centre + glm::vec2(0, -stick.radius * 0.5f));  // half way up the screen
    JoystickFrame f = Read();
    EXPECT_NEAR(f.Axis(Axis::Vertical), 0.5f, 1e-5f);
    EXPECT_NEAR(f.Axis(Axis::Horizontal), 0.0f, 1e-5f);
    // The finger is about 4.24 radii away, yet the axes together must keep length 1.
    touch.Move(1, stick.centre + glm::vec2(stick.radius * 3, stick.radius * 3));
    f = Read();
    EXPECT_NEAR(std::hypot(f.Axis(Axis::Vertical), f.Axis(Axis::Horizontal)), 1.0f, 1e-5f);
    touch.Release(1);
    f = Read();
    EXPECT_EQ(f.Axis(Axis::Vertical), 0.0f);
}

TEST_F(TouchControlsTest, ButtonsAreHeldWhilePressedByAnyFinger) {
    ASSERT_TRUE(touch.Press(7, touch.Button(C::Fire).centre));
    ASSERT_TRUE(touch.Press(8, touch.Button(C::Jump).centre));
    JoystickFrame f = Read();
    EXPECT_TRUE(f.Held(InputButton::Fire));
    EXPECT_TRUE(f.Held(InputButton::Jump));
    touch.Release(7);
    f = Read();
    EXPECT_FALSE(f.Held(InputButton::Fire));
    EXPECT_TRUE(f.Held(InputButton::Jump));
    ASSERT_TRUE(touch.Press(9, touch.Button(C::ZoomIn).centre));
    ASSERT_TRUE(touch.Press(10, touch.Button(C::ZoomOut).centre));
    f = Read();
    EXPECT_TRUE(f.Held(InputButton::Up));
    EXPECT_TRUE(f.Held(InputButton::Down));
}

TEST_F(TouchControlsTest, LookPadGivesDeltasOncePerRead) {
    ASSERT_TRUE(touch.Press(2, {900, 200}));
    touch.Move(2, {920, 190});
    JoystickFrame f = Read();
    // 20 points right give 2.0 and 10 points up give 1.0, a tenth per point. Reading uses the
    // movement up, so the next read gives zero.
    EXPECT_FLOAT_EQ(f.Axis(Axis::LookX), 2.0f);
    EXPECT_FLOAT_EQ(f.Axis(Axis::LookY), 1.0f) << "dragging up looks up";
    f = Read();
    EXPECT_EQ(f.Axis(Axis::LookX), 0.0f);
}

TEST_F(TouchControlsTest, TopLeftIsNoControl) {
    // Pressed twice to show that a refused press does not leave the finger registered.
    EXPECT_FALSE(touch.Press(3, {100, 100}));
    EXPECT_FALSE(touch.Press(3, {100, 100}));
}

}  // namespace
