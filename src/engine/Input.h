#pragma once
// The input state of one frame, filled by the front-end, a test or the autoplay bot.
// Two layers, as on a phone build: the keyboard/mouse layer and the on-screen joystick layer.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class Axis : uint8_t { Vertical, Horizontal, LookX, LookY, MouseX, MouseY, MouseScrollWheel, Count };
enum class InputButton : uint8_t { Jump, Fire, Up, Down, Count };
enum class Key : uint8_t {
    A, D, E, K, L, O, P, R, S, W, Q, F,
    Space, Tab, Escape, Enter, LeftShift, Up, Down, Left, Right, F11,
    Count
};
enum class MouseButton : uint8_t { Left, Right, Middle, Count };

// Names as the input layers call them ("Vertical", "Fire", ...); resolved once, not per frame.
std::optional<Axis> AxisFromName(std::string_view name);
std::optional<InputButton> ButtonFromName(std::string_view name);
std::string_view AxisName(Axis axis);
std::string_view ButtonName(InputButton button);

class Input {
public:
    // Keyboard/mouse layer: raw axes in [-1, 1] (mouse deltas and wheel unbounded).
    float GetAxisRaw(Axis axis) const { return keyboardAxes[Index(axis)]; }
    // On-screen joystick layer (touch controls or a gamepad).
    float GetJoystickAxis(Axis axis) const { return joystickAxes[Index(axis)]; }
    bool GetJoystickButtonDown(InputButton b) const { return Has(joystickDown, Index(b)); }
    bool GetJoystickButton(InputButton b) const { return Has(joystickHeld, Index(b)); }

    bool GetKey(Key k) const { return Has(keysHeld, Index(k)); }
    bool GetKeyDown(Key k) const { return Has(keysDown, Index(k)); }
    bool GetMouseButton(MouseButton b) const { return Has(mouseHeld, Index(b)); }
    bool GetMouseButtonDown(MouseButton b) const { return Has(mouseDown, Index(b)); }
    glm::vec2 MousePosition() const { return mousePosition; }  // pixels, origin top-left

    // Writers. "Down" flags last one frame: call BeginFrame() before filling a new frame.
    void BeginFrame();
    void SetAxis(Axis axis, float value) { keyboardAxes[Index(axis)] = value; }
    void SetJoystickAxis(Axis axis, float value) { joystickAxes[Index(axis)] = value; }
    void SetKey(Key k, bool held);
    void SetMouseButton(MouseButton b, bool held);
    void SetJoystickButton(InputButton b, bool held);
    void SetMousePosition(glm::vec2 p) { mousePosition = p; }
    // Releases everything (focus lost, pause).
    void Clear();

    bool cursorLocked = false;
    bool cursorVisible = true;

private:
    template <class E>
    static constexpr size_t Index(E e) { return static_cast<size_t>(e); }
    static bool Has(uint64_t bits, size_t i) { return (bits >> i) & 1u; }
    static void Set(uint64_t& bits, size_t i, bool v) { bits = v ? (bits | (uint64_t{1} << i)) : (bits & ~(uint64_t{1} << i)); }

    std::array<float, static_cast<size_t>(Axis::Count)> keyboardAxes{};
    std::array<float, static_cast<size_t>(Axis::Count)> joystickAxes{};
    uint64_t keysHeld = 0, keysDown = 0;
    uint64_t mouseHeld = 0, mouseDown = 0;
    uint64_t joystickHeld = 0, joystickDown = 0;
    glm::vec2 mousePosition{0.0f};
};

}  // namespace engine
