#pragma once
// Turns SDL events into the engine's input model each frame: keyboard and mouse fill the named axes, keys
// and buttons; a game controller fills the joystick layer (and the keyboard layer, so it also drives the
// desktop controls); fingers and, in touch mode, the mouse work the on-screen controls. A press on a UI
// element that takes the pointer belongs to the UI: it becomes a Button click, never an attack click.
#include <cstdint>
#include <functional>
#include <optional>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "app/hud/ControlBindings.h"
#include "app/hud/TouchControls.h"
#include "engine/Input.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

namespace app {

class UiLayout;

// The engine key for an SDL scancode, if the game uses that key.
std::optional<engine::Key> KeyFromScancode(SDL_Scancode code);
// The names the bindings keep: SDL's own ("W", "Space", "Left Shift"; "a", "dpup"); "" for none.
std::string KeyName(SDL_Scancode code);
std::string PadButtonName(uint8_t button);

class InputBridge {
public:
    static constexpr float kMouseAxisPerPoint = 0.1f;  // "Mouse X"/"Mouse Y" per point moved
    static constexpr float kWheelAxisPerNotch = 0.1f;  // "Mouse ScrollWheel" per wheel notch
    static constexpr float kStickDeadZone = 0.2f;

    // The player's keys and buttons (from the preferences); the front-end sets them before play and
    // after every change in the settings.
    ControlBindings bindings = ControlBindings::Defaults();

    // The action a key is bound to (the front-end handles Close, Settings and Fullscreen itself).
    std::optional<Action> KeyAction(SDL_Scancode code) const { return bindings.ActionForKey(KeyName(code)); }

    // Runs when a UI Button was clicked (after Button::Click accepted it), e.g. to play the click sound.
    std::function<void(engine::Button&)> onUiClick;

    // Before the frame's events: clears the per-frame flags and deltas.
    void BeginFrame(engine::Input& input);
    // `layout` is the UI the player sees (for picking); `pointsPerPixel` converts drawable pixels to
    // points (1 without high DPI); `windowPoints` is the window size in points (for finger coordinates).
    void HandleEvent(const SDL_Event& e, engine::Input& input, const UiLayout& layout, glm::vec2 windowPoints,
                     float pixelsPerPoint);
    // After the events: axes from the held keys, the controller's sticks and the touch controls.
    void EndFrame(engine::Input& input);
    // Lets go of everything (focus lost, pause).
    void ReleaseAll(engine::Input& input);

    bool touchMode = false;  // on-screen controls take presses that the UI does not
    bool usedTouch = false;  // a finger touched the screen at some point
    TouchControls& Touch() { return touch; }
    const TouchControls& Touch() const { return touch; }
    bool HasController() const { return controller != nullptr; }
    // The controller's button of the Settings action was pressed this frame (the front-end opens its menu).
    bool ControllerMenuPressed() const { return menuPressed; }
    bool ControllerBackPressed() const { return backPressed; }  // the Close action's: closes the newest window

private:
    static constexpr int64_t kMousePointer = -1;

    void PointerDown(int64_t pointer, glm::vec2 p, engine::Input& input, const UiLayout& layout, uint8_t mouseButton);
    void PointerUp(int64_t pointer, glm::vec2 p, engine::Input& input, const UiLayout& layout, uint8_t mouseButton);
    void OpenController(int deviceIndex);
    void ReadController(JoystickFrame& frame, engine::Input& input);

    TouchControls touch;
    struct UiCapture {
        int64_t pointer = 0;
        bool active = false;
        engine::Ref<engine::Button> button;  // may be empty: the press hit a panel, not a button
    };
    UiCapture captures[4];
    bool mouseToTouch = false;  // the current mouse press is working the on-screen controls
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
    bool menuPressed = false;
    bool backPressed = false;
    // Physical state gathered from the events, written to engine::Input once in EndFrame (a key pressed and
    // released within one frame still counts as pressed this frame).
    static constexpr size_t kKeys = static_cast<size_t>(engine::Key::Count);
    static constexpr size_t kMouse = static_cast<size_t>(engine::MouseButton::Count);
    bool keyHeld[kKeys] = {}, keyTapped[kKeys] = {};
    bool actionHeld[kActionCount] = {}, actionTapped[kActionCount] = {};  // by the keyboard
    bool padAction[kActionCount] = {};                                     // by the controller's buttons
    bool mouseHeld[kMouse] = {}, mouseTapped[kMouse] = {};
    glm::vec2 mouseDelta{0.0f};
    float wheel = 0.0f;
    bool padFire = false, padJump = false, padLook = false;  // the controller's share of the keyboard layer
};

}  // namespace app
