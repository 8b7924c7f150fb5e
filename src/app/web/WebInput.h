#pragma once
// The browser's input events into the engine's input model, as the desktop's bridge does with SDL's:
// keys and the mouse fill the keyboard layer, the Gamepad API the joystick layer (and the keyboard
// layer), fingers and, in touch mode, the mouse work the on-screen controls. A press on a UI element
// becomes a Button click, never an attack click. Events arrive between frames on the one thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/hud/TouchControls.h"
#include "engine/Input.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

namespace app {

class UiLayout;

// The engine key for a KeyboardEvent.code ("KeyW", "ArrowUp", "Space"), if the game uses that key.
std::optional<engine::Key> KeyFromCode(std::string_view code);

// One gamepad as the Gamepad API's standard mapping reports it.
struct PadState {
    bool connected = false;
    float axes[4] = {};   // left x, left y, right x, right y (down is positive)
    bool buttons[17] = {};
    float rightTrigger = 0.0f;
};

class WebInput {
public:
    static constexpr float kMouseAxisPerPoint = 0.1f;
    static constexpr float kWheelAxisPerNotch = 0.1f;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr int64_t kMousePointer = -1;
    enum PointerButton : uint8_t { kLeft = 0, kMiddle = 1, kRight = 2, kFinger = 255 };

    std::function<void(engine::Button&)> onUiClick;

    void BeginFrame(engine::Input& input);
    void OnKey(std::string_view code, bool down);
    void OnMouseMove(glm::vec2 points, glm::vec2 movement, engine::Input& input, float pixelsPerPoint);
    void OnMouseButton(glm::vec2 points, uint8_t button, bool down, engine::Input& input, const UiLayout& layout,
                     float pixelsPerPoint);
    void OnWheel(float notches) { wheel += notches; }
    void OnFinger(int64_t id, glm::vec2 points, int phase, engine::Input& input, const UiLayout& layout);  // 0 down 1 move 2 up
    void SetPad(const PadState& state);
    void EndFrame(engine::Input& input);
    void ReleaseAll(engine::Input& input);

    bool touchMode = false;
    bool usedTouch = false;
    TouchControls& Touch() { return touch; }
    bool MenuPressed() const { return menuPressed; }  // the pad's Start this frame
    bool BackPressed() const { return backPressed; }  // the pad's B this frame

private:
    void PointerDown(int64_t pointer, glm::vec2 p, const UiLayout& layout, uint8_t button);
    void PointerUp(int64_t pointer, glm::vec2 p, const UiLayout& layout, uint8_t button);
    void ReadPad(JoystickFrame& frame, engine::Input& input);

    TouchControls touch;
    struct UiCapture {
        int64_t pointer = 0;
        bool active = false;
        engine::Ref<engine::Button> button;
    };
    UiCapture captures[4];
    bool mouseToTouch = false;
    PadState pad, previousPad;
    bool menuPressed = false, backPressed = false;
    static constexpr size_t kKeys = static_cast<size_t>(engine::Key::Count);
    static constexpr size_t kMouse = static_cast<size_t>(engine::MouseButton::Count);
    bool keyHeld[kKeys] = {}, keyTapped[kKeys] = {};
    bool mouseHeld[kMouse] = {}, mouseTapped[kMouse] = {};
    glm::vec2 mouseDelta{0.0f};
    float wheel = 0.0f;
    bool padFire = false, padJump = false, padLook = false;
};

}  // namespace app
