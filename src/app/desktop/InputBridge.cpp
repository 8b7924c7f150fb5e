/*
 * Gathers SDL events into held and tapped flags, then writes them to engine::Input once a frame.
 * The order is BeginFrame, HandleEvent for each event, then EndFrame. Presses pass through
 * PointerDown, which offers them to the touch controls and the UI before the game's mouse buttons,
 * and PointerUp sends the release to whichever took the press. EndFrame sets the keyboard and
 * mouse axes, then lets the touch controls and the controller add their share through a
 * JoystickFrame, and writes keys and mouse buttons last.
 */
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

// SDL reports sticks as -32768..32767, so full negative tilt lands a hair below -1; DeadZone's cap
// on the length absorbs that.
float StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

// Radial dead zone, rescaled so the edge of the zone reads 0 and full tilt reads 1.
glm::vec2 DeadZone(glm::vec2 v, float zone) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A centred stick has length 0 and leaves here, before the division by len below.
    if (len <= zone) return {0.0f, 0.0f};
    // With zone 0.2, a tilt of (0.3, 0.4) has length 0.5 and scales to 0.3 / 0.8 = 0.375, giving
    // (0.225, 0.3): the direction is kept. The cap holds diagonals longer than 1 to full tilt.
    float scaled = std::min(1.0f, (len - zone) / (1.0f - zone));
    return v * (scaled / len);
}

size_t I(Key k) { return static_cast<size_t>(k); }
size_t I(MouseButton b) { return static_cast<size_t>(b); }

}  // namespace

// Scancodes name physical positions, so the mapping does not shift with the keyboard layout.
// HandleEvent consults it after the bindings, and lets just the debug keys through.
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

std::string KeyName(SDL_Scancode code) {
    const char* name = SDL_GetScancodeName(code);
    return name ? name : "";
}

// SDL returns null for a button it does not know, which becomes "". ReadController turns the same
// names back into buttons, so both directions must keep to SDL's spelling.
std::string PadButtonName(uint8_t button) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? name : "";
}

namespace {

size_t I(Action a) { return static_cast<size_t>(a); }

// The game's own debug keys reach it as they are, unless the player gave the key to an action.
bool IsDebugKey(Key k) { return k == Key::E || k == Key::R || k == Key::K || k == Key::L || k == Key::O || k == Key::P; }

}  // namespace

// Clears what belongs to one frame and leaves the held flags alone, since a key held across frames
// sends no new press to rely on. Run it before the frame's first event, or that event's tap or
// motion is wiped.
void InputBridge::BeginFrame(engine::Input& input) {
    input.BeginFrame();
    std::fill(std::begin(keyTapped), std::end(keyTapped), false);
    std::fill(std::begin(actionTapped), std::end(actionTapped), false);
    std::fill(std::begin(mouseTapped), std::end(mouseTapped), false);
    mouseDelta = {0.0f, 0.0f};
    wheel = 0.0f;
    menuPressed = false;
    backPressed = false;
}

// Offers a press to the drawn touch controls, the UI, the open touch areas and last the game's
// mouse buttons; the first taker ends the search. A right or middle mouse press skips straight to
// the last step.
void InputBridge::PointerDown(int64_t pointer, glm::vec2 p, engine::Input& input, const UiLayout& layout,
                              uint8_t mouseButton) {
    (void)input;
    const bool isMouse = pointer == kMousePointer;
    // Only the primary press can belong to the UI or the on-screen controls. The drawn controls sit on
    // top of the HUD and win; the open areas of the touch layer come after the HUD.
    if (!isMouse || mouseButton == SDL_BUTTON_LEFT) {
        // Fingers work the touch layer even with touchMode off; the mouse needs it on.
        const bool touchLayer = touchMode || !isMouse;
        if (touchLayer && touch.Press(pointer, p, false)) {
            // Remembered so that motion and the release follow the press to the touch controls,
            // even if touchMode changes in between.
            if (isMouse) mouseToTouch = true;
            return;
        }
        // A hit with no button, such as a bare panel, is captured as well, so the press does not
        // fall through and punch.
        if (UiPick pick = layout.Pick(p); pick.hit) {
            // With all the slots busy the press is still swallowed, but its release will click
            // nothing.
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
    // A finger that nothing took ends here and never counts as a mouse button.
    if (!isMouse) return;
    if (auto b = MouseFromSdl(mouseButton)) {
        mouseHeld[I(*b)] = true;
        // Kept apart from held so that a click shorter than a frame survives until EndFrame.
        mouseTapped[I(*b)] = true;
    }
}

// Routes a release by who took the press, not by what lies under the pointer now. Captures are
// searched first, then the touch controls, then the held mouse buttons.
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
            // Sliding off the button before release cancels the click. The button may also have
            // gone since the press, hence the null test first; the callback runs only once Click
            // has accepted.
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
    // Only held is cleared: the tap stays, so EndFrame can still report a press that began this
    // frame.
    if (auto b = MouseFromSdl(mouseButton)) mouseHeld[I(*b)] = false;
}

void InputBridge::HandleEvent(const SDL_Event& e, engine::Input& input, const UiLayout& layout, glm::vec2 windowPoints,
                              float pixelsPerPoint) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // A binding wins over the debug meaning of a key, so a debug key given to an action no
            // longer reaches the game as itself.
            if (auto action = KeyAction(e.key.keysym.scancode)) {
                // SDL repeats KEYDOWN while a key stays down; testing held first makes just the
                // first one a tap.
                if (down && !actionHeld[I(*action)]) actionTapped[I(*action)] = true;
                actionHeld[I(*action)] = down;
            } else if (auto k = KeyFromScancode(e.key.keysym.scancode); k && IsDebugKey(*k)) {
                if (down && !keyHeld[I(*k)]) keyTapped[I(*k)] = true;
                keyHeld[I(*k)] = down;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
            // Several motion events can arrive in one frame, so their deltas add up.
            mouseDelta += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            // SDL gives points while the engine gets pixels: at 2 pixels per point, x = 100
            // becomes 200. The touch controls and UI picking stay in points.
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
            // A flipped wheel reports the opposite sign; negating it keeps one direction of zoom
            // whatever the system's scroll setting.
            wheel += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            usedTouch = true;
            // SDL normalises finger positions to the window, so 0.5 on a 1280-point width is 640.
            glm::vec2 p{e.tfinger.x * windowPoints.x, e.tfinger.y * windowPoints.y};
            // The mask keeps the low 47 bits, so an id is never negative and cannot collide with
            // kMousePointer, which is -1.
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
            // Here SDL's which is a device index, but on removal it is an instance id. That is why
            // OpenController stores the instance id for the comparison below. While one controller
            // is open, others are ignored.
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
            // Menu and back need the moment of the press, so they come from events; ReadController
            // polls the other actions as held states.
            if (auto action = bindings.ActionForPad(PadButtonName(e.cbutton.button))) {
                if (*action == Action::Settings) menuPressed = true;
                if (*action == Action::Close) backPressed = true;
            }
            break;
        default: break;
    }
}

void InputBridge::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (controller) controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

// Polls the open controller into two places: the joystick frame, and the keyboard and mouse axes
// already in input. It adds to values set earlier in EndFrame, so it must run after them.
void InputBridge::ReadController(JoystickFrame& frame, engine::Input& input) {
    // Reset before the early return, so an unplugged controller does not leave fire, jump or look
    // stuck on.
    padFire = padJump = padLook = false;
    if (!controller) return;
    glm::vec2 move =
        DeadZone({StickAxis(controller, SDL_CONTROLLER_AXIS_LEFTX), StickAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)},
                 kStickDeadZone);
    glm::vec2 look =
        DeadZone({StickAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX), StickAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY)},
                 kStickDeadZone);
    // A resting stick writes nothing, which leaves the touch controls' movement in place.
    if (move != glm::vec2(0.0f)) {
        frame.Axis(Axis::Horizontal) = move.x;
        frame.Axis(Axis::Vertical) = -move.y;  // stick up is forward
    }
    frame.Axis(Axis::LookX) += look.x;
    frame.Axis(Axis::LookY) += -look.y;
    // Each action is held while any of its buttons is.
    std::fill(std::begin(padAction), std::end(padAction), false);
    for (size_t a = 0; a < kActionCount; ++a)
        for (const std::string& name : bindings.Of(static_cast<Action>(a)).pad) {
            if (name.empty()) continue;
            const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
            if (b != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(controller, b)) padAction[a] = true;
        }
    // Triggers read 0 to 1, so this counts as pressed from just past half travel.
    const bool trigger = StickAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    padJump = padAction[I(Action::Jump)];
    padFire = padAction[I(Action::Punch)] || trigger;
    frame.Held(engine::InputButton::Jump) |= padJump;
    frame.Held(engine::InputButton::Fire) |= padFire;
    frame.Held(engine::InputButton::Up) |= padAction[I(Action::ZoomIn)];
    frame.Held(engine::InputButton::Down) |= padAction[I(Action::ZoomOut)];
    // Movement given to buttons (a d-pad, say) counts as a full tilt of the stick.
    move.x += (padAction[I(Action::Right)] ? 1.0f : 0.0f) - (padAction[I(Action::Left)] ? 1.0f : 0.0f);
    // As on the stick, positive y means back, so Vertical subtracts it below. Stick and button
    // together can reach -2, which the clamp brings to full speed.
    move.y += (padAction[I(Action::Back)] ? 1.0f : 0.0f) - (padAction[I(Action::Forward)] ? 1.0f : 0.0f);
    // The desktop controls read the keyboard layer: the stick adds to the keys, the right stick turns the
    // camera as a mouse drag with the right button held would.
    input.SetAxis(Axis::Vertical, std::clamp(input.GetAxisRaw(Axis::Vertical) - move.y, -1.0f, 1.0f));
    input.SetAxis(Axis::Horizontal, std::clamp(input.GetAxisRaw(Axis::Horizontal) + move.x, -1.0f, 1.0f));
    if (look != glm::vec2(0.0f)) {
        // EndFrame holds the right mouse button while this is set, which makes the axes below read
        // as a camera drag.
        padLook = true;
        input.SetAxis(Axis::MouseX, input.GetAxisRaw(Axis::MouseX) + look.x * 1.5f);
        input.SetAxis(Axis::MouseY, input.GetAxisRaw(Axis::MouseY) - look.y * 1.5f);
    }
    if (padAction[I(Action::ZoomIn)])
        input.SetAxis(Axis::MouseScrollWheel, input.GetAxisRaw(Axis::MouseScrollWheel) + 0.05f);
    if (padAction[I(Action::ZoomOut)])
        input.SetAxis(Axis::MouseScrollWheel, input.GetAxisRaw(Axis::MouseScrollWheel) - 0.05f);
}

// Order matters: SetAxis replaces a value, so the keyboard and mouse go first and ReadController
// adds to them. Keys and mouse buttons come after it because they use padJump, padFire and
// padLook.
void InputBridge::EndFrame(engine::Input& input) {
    const auto on = [&](Action a) { return actionHeld[I(a)] ? 1.0f : 0.0f; };
    // Opposite keys held together cancel to 0.
    input.SetAxis(Axis::Vertical, std::clamp(on(Action::Forward) - on(Action::Back), -1.0f, 1.0f));
    input.SetAxis(Axis::Horizontal, std::clamp(on(Action::Right) - on(Action::Left), -1.0f, 1.0f));
    // A 30-point move gives 3.0. It is a distance per frame, so it is not scaled by time.
    input.SetAxis(Axis::MouseX, mouseDelta.x * kMouseAxisPerPoint);
    input.SetAxis(Axis::MouseY, -mouseDelta.y * kMouseAxisPerPoint);  // moving the mouse up is positive
    // Zoom keys, held, move like a slowly turned wheel.
    input.SetAxis(Axis::MouseScrollWheel,
                  wheel * kWheelAxisPerNotch + 0.05f * (on(Action::ZoomIn) - on(Action::ZoomOut)));

    JoystickFrame frame;
    touch.Read(frame);
    ReadController(frame, input);
    frame.WriteTo(input);

    // The keys the game reads for its actions: Space jumps, Tab frees the cursor.
    const auto actionKey = [&](Key k, Action a, bool alsoHeld) {
        const bool held = actionHeld[I(a)] || alsoHeld;
        if (actionTapped[I(a)] && !held) input.SetKey(k, true);  // pressed and let go within the frame
        input.SetKey(k, held);
    };
    for (size_t i = 0; i < kKeys; ++i) {
        const auto k = static_cast<Key>(i);
        // These two follow their actions instead, and are written after the loop; their own
        // keyHeld entries would report them as released.
        if (k == Key::Space || k == Key::Tab) continue;
        if (keyTapped[i] && !keyHeld[i]) input.SetKey(k, true);
        input.SetKey(k, keyHeld[i]);
    }
    actionKey(Key::Space, Action::Jump, padJump);
    actionKey(Key::Tab, Action::Cursor, false);
    for (size_t i = 0; i < kMouse; ++i) {
        const auto b = static_cast<MouseButton>(i);
        const bool punchKey = b == MouseButton::Left && actionHeld[I(Action::Punch)];
        // The left button gathers the mouse, the punch key and the controller's fire; the right
        // adds the controller's look.
        bool held = mouseHeld[i] || punchKey || (b == MouseButton::Left && padFire) || (b == MouseButton::Right && padLook);
        const bool tapped = mouseTapped[i] || (b == MouseButton::Left && actionTapped[I(Action::Punch)]);
        // Pressed and let go within one frame: setting true and then false lets the input see both
        // edges.
        if (tapped && !held) input.SetMouseButton(b, true);
        input.SetMouseButton(b, held);
    }
}

// Forgets what is held, because the matching releases may go elsewhere once focus is lost.
// Dropping the captures also means a release that arrives later clicks nothing.
void InputBridge::ReleaseAll(engine::Input& input) {
    std::fill(std::begin(keyHeld), std::end(keyHeld), false);
    std::fill(std::begin(actionHeld), std::end(actionHeld), false);
    std::fill(std::begin(mouseHeld), std::end(mouseHeld), false);
    for (UiCapture& c : captures) c.active = false;
    touch.ReleaseAll();
    mouseToTouch = false;
    input.Clear();
}

}  // namespace app
