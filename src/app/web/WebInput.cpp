/*
 * Collects key, mouse, finger and gamepad events between frames and turns them into one consistent
 * set of axes, keys and buttons for the engine. The handlers mostly update held and tapped flags,
 * and EndFrame writes the combined result once per frame. A frame therefore runs as BeginFrame,
 * then the events and SetPad, then EndFrame; anything collected before BeginFrame is wiped by it.
 * A press belongs to one owner, the touch layer, a UI element or the plain mouse buttons, and its
 * release goes back to that owner.
 */
#include "app/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/hud/UiLayout.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

using engine::Axis;
using engine::Key;

// Follows the DOM's numbering, where 1 is the middle button and 2 the right. Side buttons and
// kFinger give nullopt, so they never index the mouse arrays.
std::optional<engine::MouseButton> MouseFromDom(uint8_t button) {
    switch (button) {
        case WebInput::kLeft: return engine::MouseButton::Left;
        case WebInput::kRight: return engine::MouseButton::Right;
        case WebInput::kMiddle: return engine::MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Rescales the length so that output starts from zero at the zone's edge instead of jumping. With
// zone 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction; a diagonal
// longer than 1 is capped at 1. The early return also avoids dividing by a zero length.
glm::vec2 DeadZone(glm::vec2 v, float zone) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len <= zone) return {0.0f, 0.0f};
    return v * (std::min(1.0f, (len - zone) / (1.0f - zone)) / len);
}

size_t I(Key k) { return static_cast<size_t>(k); }
size_t I(engine::MouseButton b) { return static_cast<size_t>(b); }

// The standard mapping's buttons.
enum Pad { kA = 0, kB = 1, kX = 2, kRb = 5, kStart = 9, kDpadUp = 12, kDpadDown = 13 };

}  // namespace

// Codes name physical keys, so W, A, S and D keep their positions on other keyboard layouts.
std::optional<Key> KeyFromCode(std::string_view code) {
    struct Entry {
        std::string_view code;
        Key key;
    };
    static constexpr Entry kTable[] = {
        {"KeyA", Key::A},         {"KeyD", Key::D},         {"KeyE", Key::E},          {"KeyK", Key::K},
        {"KeyL", Key::L},         {"KeyO", Key::O},         {"KeyP", Key::P},          {"KeyR", Key::R},
        {"KeyS", Key::S},         {"KeyW", Key::W},         {"KeyQ", Key::Q},          {"KeyF", Key::F},
        {"Space", Key::Space},    {"Tab", Key::Tab},        {"Escape", Key::Escape},   {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter}, {"ShiftLeft", Key::LeftShift}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"F11", Key::F11},
    };
    for (const Entry& e : kTable)
        if (e.code == code) return e.key;
    return std::nullopt;
}

void WebInput::BeginFrame(engine::Input& input) {
    input.BeginFrame();
    std::fill(std::begin(keyTapped), std::end(keyTapped), false);
    std::fill(std::begin(mouseTapped), std::end(mouseTapped), false);
    mouseDelta = {0.0f, 0.0f};
    wheel = 0.0f;
    menuPressed = backPressed = false;
}

void WebInput::OnKey(std::string_view code, bool down) {
    const auto k = KeyFromCode(code);
    if (!k) return;
    // Browsers repeat keydown while a key is held; only the change from up to down counts as a
    // tap.
    if (down && !keyHeld[I(*k)]) keyTapped[I(*k)] = true;
    keyHeld[I(*k)] = down;
}

void WebInput::OnMouseMove(glm::vec2 p, glm::vec2 movement, engine::Input& input, float pixelsPerPoint) {
    // Several moves can arrive in one frame, so they add up. The engine gets the position in
    // pixels, while the touch layer stays in points.
    mouseDelta += movement;
    input.SetMousePosition(p * pixelsPerPoint);
    if (mouseToTouch) touch.Move(kMousePointer, p);
}

void WebInput::OnMouseButton(glm::vec2 p, uint8_t button, bool down, engine::Input& input, const UiLayout& layout,
                             float pixelsPerPoint) {
    input.SetMousePosition(p * pixelsPerPoint);
    if (down) PointerDown(kMousePointer, p, layout, button);
    else PointerUp(kMousePointer, p, layout, button);
}

void WebInput::OnFinger(int64_t id, glm::vec2 p, int phase, engine::Input&, const UiLayout& layout) {
    usedTouch = true;
    if (phase == 0) PointerDown(id, p, layout, kFinger);
    else if (phase == 2) PointerUp(id, p, layout, kFinger);
    else touch.Move(id, p);
}

void WebInput::PointerDown(int64_t pointer, glm::vec2 p, const UiLayout& layout, uint8_t button) {
    const bool isMouse = pointer == kMousePointer;
    // Only the primary press can belong to the UI or the on-screen controls; the drawn controls win over
    // the HUD, the open areas of the touch layer come after it.
    if (!isMouse || button == kLeft) {
        const bool touchLayer = touchMode || !isMouse;
        if (touchLayer && touch.Press(pointer, p, false)) {
            if (isMouse) mouseToTouch = true;
            return;
        }
        // A hit ends the press here even when all four capture slots are taken, so it can't fall
        // through and become a mouse button press.
        if (UiPick pick = layout.Pick(p); pick.hit) {
            for (UiCapture& c : captures) {
                if (c.active) continue;
                c = {pointer, true, engine::Ref<engine::Button>(pick.button)};
                break;
            }
            return;
        }
        if (touchLayer && touch.Press(pointer, p, true)) {
            if (isMouse) mouseToTouch = true;
            return;
        }
    }
    // A finger that no control took does nothing; it never stands in for a mouse button.
    if (!isMouse) return;
    if (auto b = MouseFromDom(button)) {
        mouseHeld[I(*b)] = true;
        mouseTapped[I(*b)] = true;
    }
}

void WebInput::PointerUp(int64_t pointer, glm::vec2 p, const UiLayout& layout, uint8_t button) {
    const bool isMouse = pointer == kMousePointer;
    if (!isMouse || button == kLeft) {
        for (UiCapture& c : captures) {
            if (!c.active || c.pointer != pointer) continue;
            c.active = false;
            engine::Button* pressed = c.button.Get();
            // A click needs the release over the same button as the press, so sliding off cancels
            // it. The button is looked up again through the Ref and checked for null before use.
            if (pressed && layout.Pick(p).button == pressed && pressed->Click() && onUiClick) onUiClick(*pressed);
            return;
        }
        // The touch layer took this press before mouseHeld was set, so there is no mouse button to
        // let go.
        if (!isMouse || mouseToTouch) {
            touch.Release(pointer);
            if (isMouse) mouseToTouch = false;
            return;
        }
    }
    if (!isMouse) return;
    if (auto b = MouseFromDom(button)) mouseHeld[I(*b)] = false;
}

void WebInput::SetPad(const PadState& state) {
    previousPad = pad;
    pad = state;
    // Comparing with the previous state reports a held button once, on the call where it goes
    // down.
    if (pad.buttons[kStart] && !previousPad.buttons[kStart]) menuPressed = true;
    if (pad.buttons[kB] && !previousPad.buttons[kB]) backPressed = true;
}

// Needs the keyboard and mouse axes and the touch frame already written, because it adds to them
// or overrides them.
void WebInput::ReadPad(JoystickFrame& frame, engine::Input& input) {
    padFire = padJump = padLook = false;
    if (!pad.connected) return;
    const glm::vec2 move = DeadZone({pad.axes[0], pad.axes[1]}, kStickDeadZone);
    const glm::vec2 look = DeadZone({pad.axes[2], pad.axes[3]}, kStickDeadZone);
    // A resting stick leaves the touch joystick's movement in place.
    if (move != glm::vec2(0.0f)) {
        frame.Axis(Axis::Horizontal) = move.x;
        frame.Axis(Axis::Vertical) = -move.y;  // stick up is forward
    }
    frame.Axis(Axis::LookX) += look.x;
    frame.Axis(Axis::LookY) += -look.y;
    padJump = pad.buttons[kA];
    padFire = pad.buttons[kX] || pad.buttons[kRb] || pad.rightTrigger > 0.5f;
    frame.Held(engine::InputButton::Jump) |= padJump;
    frame.Held(engine::InputButton::Fire) |= padFire;
    frame.Held(engine::InputButton::Up) |= pad.buttons[kDpadUp];
    frame.Held(engine::InputButton::Down) |= pad.buttons[kDpadDown];
    // Keyboard and stick add up within -1 to 1: S held (-1) with the stick fully up (move.y = -1)
    // gives 0.
    input.SetAxis(Axis::Vertical, std::clamp(input.GetAxisRaw(Axis::Vertical) - move.y, -1.0f, 1.0f));
    input.SetAxis(Axis::Horizontal, std::clamp(input.GetAxisRaw(Axis::Horizontal) + move.x, -1.0f, 1.0f));
    if (look != glm::vec2(0.0f)) {
        padLook = true;
        // Full deflection adds 1.5 per frame, as much as 15 points of mouse movement at
        // kMouseAxisPerPoint.
        input.SetAxis(Axis::MouseX, input.GetAxisRaw(Axis::MouseX) + look.x * 1.5f);
        input.SetAxis(Axis::MouseY, input.GetAxisRaw(Axis::MouseY) - look.y * 1.5f);
    }
    if (pad.buttons[kDpadUp]) input.SetAxis(Axis::MouseScrollWheel, input.GetAxisRaw(Axis::MouseScrollWheel) + 0.05f);
    if (pad.buttons[kDpadDown]) input.SetAxis(Axis::MouseScrollWheel, input.GetAxisRaw(Axis::MouseScrollWheel) - 0.05f);
}

void WebInput::EndFrame(engine::Input& input) {
    const auto key = [&](engine::Key k) { return keyHeld[I(k)] ? 1.0f : 0.0f; };
    input.SetAxis(Axis::Vertical, std::clamp(key(Key::W) + key(Key::Up) - key(Key::S) - key(Key::Down), -1.0f, 1.0f));
    input.SetAxis(Axis::Horizontal,
                  std::clamp(key(Key::D) + key(Key::Right) - key(Key::A) - key(Key::Left), -1.0f, 1.0f));
    input.SetAxis(Axis::MouseX, mouseDelta.x * kMouseAxisPerPoint);
    // Page coordinates grow downwards, so y is negated to make moving up positive.
    input.SetAxis(Axis::MouseY, -mouseDelta.y * kMouseAxisPerPoint);
    input.SetAxis(Axis::MouseScrollWheel, wheel * kWheelAxisPerNotch);

    JoystickFrame frame;
    touch.Read(frame);
    ReadPad(frame, input);
    frame.WriteTo(input);

    for (size_t i = 0; i < kKeys; ++i) {
        const bool held = keyHeld[i] || (static_cast<engine::Key>(i) == Key::Space && padJump);
        // A key pressed and released within one frame is no longer held here. Sending true before
        // false lets the engine see the press, which would otherwise be lost.
        if (keyTapped[i] && !held) input.SetKey(static_cast<engine::Key>(i), true);
        input.SetKey(static_cast<engine::Key>(i), held);
    }
    for (size_t i = 0; i < kMouse; ++i) {
        const auto b = static_cast<engine::MouseButton>(i);
        // Pad fire and pad look count as the left and right mouse buttons, so letting go of the
        // mouse doesn't end them.
        const bool held = mouseHeld[i] || (b == engine::MouseButton::Left && padFire) ||
                          (b == engine::MouseButton::Right && padLook);
        if (mouseTapped[i] && !held) input.SetMouseButton(b, true);
        input.SetMouseButton(b, held);
    }
}

void WebInput::ReleaseAll(engine::Input& input) {
    std::fill(std::begin(keyHeld), std::end(keyHeld), false);
    std::fill(std::begin(mouseHeld), std::end(mouseHeld), false);
    // Captures are dropped without a click, so a release that arrives later can't trigger the
    // button.
    for (UiCapture& c : captures) c.active = false;
    touch.ReleaseAll();
    mouseToTouch = false;
    input.Clear();
}

}  // namespace app
