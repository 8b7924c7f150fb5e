#include "app/desktop/InputBridge.h"

#include <algorithm>
#include <cmath>

#include "app/hud/UiLayout.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

using engine::Axis;
using engine::Key;
using engine::MouseButton;

std::optional<MouseButton> MouseFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

float StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

// Radial dead zone, rescaled so the edge of the zone reads 0 and full tilt reads 1.
glm::vec2 DeadZone(glm::vec2 v, float zone) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len <= zone) return {0.0f, 0.0f};
    float scaled = std::min(1.0f, (len - zone) / (1.0f - zone));
    return v * (scaled / len);
}

size_t I(Key k) { return static_cast<size_t>(k); }
size_t I(MouseButton b) { return static_cast<size_t>(b); }

}  // namespace

std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_K: return Key::K;
        case SDL_SCANCODE_L: return Key::L;
        case SDL_SCANCODE_O: return Key::O;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_F11: return Key::F11;
        default: return std::nullopt;
    }
}

void InputBridge::BeginFrame(engine::Input& input) {
    input.BeginFrame();
    std::fill(std::begin(keyTapped), std::end(keyTapped), false);
    std::fill(std::begin(mouseTapped), std::end(mouseTapped), false);
    mouseDelta = {0.0f, 0.0f};
    wheel = 0.0f;
    menuPressed = false;
    backPressed = false;
}

void InputBridge::PointerDown(int64_t pointer, glm::vec2 p, engine::Input& input, const UiLayout& layout,
                              uint8_t mouseButton) {
    (void)input;
    const bool isMouse = pointer == kMousePointer;
    // Only the primary press can belong to the UI or the on-screen controls. The drawn controls sit on
    // top of the HUD and win; the open areas of the touch layer come after the HUD.
    if (!isMouse || mouseButton == SDL_BUTTON_LEFT) {
        const bool touchLayer = touchMode || !isMouse;
        if (touchLayer && touch.Press(pointer, p, false)) {
            if (isMouse) mouseToTouch = true;
            return;
        }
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
    if (!isMouse) return;
    if (auto b = MouseFromSdl(mouseButton)) {
        mouseHeld[I(*b)] = true;
        mouseTapped[I(*b)] = true;
    }
}

void InputBridge::PointerUp(int64_t pointer, glm::vec2 p, engine::Input& input, const UiLayout& layout,
                            uint8_t mouseButton) {
    (void)input;
    const bool isMouse = pointer == kMousePointer;
    if (!isMouse || mouseButton == SDL_BUTTON_LEFT) {
        for (UiCapture& c : captures) {
            if (!c.active || c.pointer != pointer) continue;
            c.active = false;
            // A click is a press and a release on the same button, as on every desktop toolkit.
            engine::Button* pressed = c.button.Get();
            if (pressed && layout.Pick(p).button == pressed && pressed->Click() && onUiClick) onUiClick(*pressed);
            return;
        }
        if (!isMouse || mouseToTouch) {
            touch.Release(pointer);
            if (isMouse) mouseToTouch = false;
            return;
        }
    }
    if (!isMouse) return;
    if (auto b = MouseFromSdl(mouseButton)) mouseHeld[I(*b)] = false;
}

void InputBridge::HandleEvent(const SDL_Event& e, engine::Input& input, const UiLayout& layout, glm::vec2 windowPoints,
                              float pixelsPerPoint) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto k = KeyFromScancode(e.key.keysym.scancode)) {
                const bool down = e.type == SDL_KEYDOWN;
                if (down && !keyHeld[I(*k)]) keyTapped[I(*k)] = true;
                keyHeld[I(*k)] = down;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
            mouseDelta += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            input.SetMousePosition(glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) *
                                   pixelsPerPoint);
            if (mouseToTouch)
                touch.Move(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            glm::vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            input.SetMousePosition(p * pixelsPerPoint);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(kMousePointer, p, input, layout, e.button.button);
            else
                PointerUp(kMousePointer, p, input, layout, e.button.button);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            wheel += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            usedTouch = true;
            glm::vec2 p{e.tfinger.x * windowPoints.x, e.tfinger.y * windowPoints.y};
            const auto id = static_cast<int64_t>(e.tfinger.fingerId & 0x7FFFFFFFFFFF);
            if (e.type == SDL_FINGERDOWN)
                PointerDown(id, p, input, layout, 0);
            else if (e.type == SDL_FINGERUP)
                PointerUp(id, p, input, layout, 0);
            else
                touch.Move(id, p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!controller) OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller && e.cdevice.which == controllerId) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
                controllerId = -1;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) menuPressed = true;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) backPressed = true;
            break;
        default: break;
    }
}

void InputBridge::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (controller) controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

void InputBridge::ReadController(JoystickFrame& frame, engine::Input& input) {
    padFire = padJump = padLook = false;
    if (!controller) return;
    glm::vec2 move =
        DeadZone({StickAxis(controller, SDL_CONTROLLER_AXIS_LEFTX), StickAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)},
                 kStickDeadZone);
    glm::vec2 look =
        DeadZone({StickAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX), StickAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY)},
                 kStickDeadZone);
    if (move != glm::vec2(0.0f)) {
        frame.Axis(Axis::Horizontal) = move.x;
        frame.Axis(Axis::Vertical) = -move.y;  // stick up is forward
    }
    frame.Axis(Axis::LookX) += look.x;
    frame.Axis(Axis::LookY) += -look.y;
    const auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller, b) != 0; };
    const bool trigger = StickAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    padJump = held(SDL_CONTROLLER_BUTTON_A);
    padFire = held(SDL_CONTROLLER_BUTTON_X) || held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) || trigger;
    frame.Held(engine::InputButton::Jump) |= padJump;
    frame.Held(engine::InputButton::Fire) |= padFire;
    frame.Held(engine::InputButton::Up) |= held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    frame.Held(engine::InputButton::Down) |= held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // The desktop controls read the keyboard layer: the stick adds to the keys, the right stick turns the
    // camera as a mouse drag with the right button held would.
    input.SetAxis(Axis::Vertical, std::clamp(input.GetAxisRaw(Axis::Vertical) - move.y, -1.0f, 1.0f));
    input.SetAxis(Axis::Horizontal, std::clamp(input.GetAxisRaw(Axis::Horizontal) + move.x, -1.0f, 1.0f));
    if (look != glm::vec2(0.0f)) {
        padLook = true;
        input.SetAxis(Axis::MouseX, input.GetAxisRaw(Axis::MouseX) + look.x * 1.5f);
        input.SetAxis(Axis::MouseY, input.GetAxisRaw(Axis::MouseY) - look.y * 1.5f);
    }
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP))
        input.SetAxis(Axis::MouseScrollWheel, input.GetAxisRaw(Axis::MouseScrollWheel) + 0.05f);
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        input.SetAxis(Axis::MouseScrollWheel, input.GetAxisRaw(Axis::MouseScrollWheel) - 0.05f);
}

void InputBridge::EndFrame(engine::Input& input) {
    const auto key = [&](Key k) { return keyHeld[I(k)] ? 1.0f : 0.0f; };
    input.SetAxis(Axis::Vertical, std::clamp(key(Key::W) + key(Key::Up) - key(Key::S) - key(Key::Down), -1.0f, 1.0f));
    input.SetAxis(Axis::Horizontal,
                  std::clamp(key(Key::D) + key(Key::Right) - key(Key::A) - key(Key::Left), -1.0f, 1.0f));
    input.SetAxis(Axis::MouseX, mouseDelta.x * kMouseAxisPerPoint);
    input.SetAxis(Axis::MouseY, -mouseDelta.y * kMouseAxisPerPoint);  // moving the mouse up is positive
    input.SetAxis(Axis::MouseScrollWheel, wheel * kWheelAxisPerNotch);

    JoystickFrame frame;
    touch.Read(frame);
    ReadController(frame, input);
    frame.WriteTo(input);

    for (size_t i = 0; i < kKeys; ++i) {
        bool held = keyHeld[i] || (static_cast<Key>(i) == Key::Space && padJump);
        if (keyTapped[i] && !held) input.SetKey(static_cast<Key>(i), true);  // pressed and let go within the frame
        input.SetKey(static_cast<Key>(i), held);
    }
    for (size_t i = 0; i < kMouse; ++i) {
        const auto b = static_cast<MouseButton>(i);
        bool held = mouseHeld[i] || (b == MouseButton::Left && padFire) || (b == MouseButton::Right && padLook);
        if (mouseTapped[i] && !held) input.SetMouseButton(b, true);
        input.SetMouseButton(b, held);
    }
}

void InputBridge::ReleaseAll(engine::Input& input) {
    std::fill(std::begin(keyHeld), std::end(keyHeld), false);
    std::fill(std::begin(mouseHeld), std::end(mouseHeld), false);
    for (UiCapture& c : captures) c.active = false;
    touch.ReleaseAll();
    mouseToTouch = false;
    input.Clear();
}

}  // namespace app
