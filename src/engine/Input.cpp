/*
 * Maps axis and button names to enum values and updates the per-frame input bits. Each frame
 * starts with BeginFrame, then the setters; they derive a "down" bit from the held bit of the
 * previous state.
 */
#include "engine/Input.h"

namespace engine {

namespace {
// Positions must follow the enum order, as lookups cast the index: "Mouse X" at 4 is Axis::MouseX.
constexpr std::array<std::string_view, static_cast<size_t>(Axis::Count)> axisNames = {
    "Vertical", "Horizontal", "LookX", "LookY", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
constexpr std::array<std::string_view, static_cast<size_t>(InputButton::Count)> buttonNames = {"Jump", "Fire", "Up", "Down"};
}  // namespace

std::optional<Axis> AxisFromName(std::string_view name) {
    for (size_t i = 0; i < axisNames.size(); ++i)
        if (axisNames[i] == name) return static_cast<Axis>(i);
    return std::nullopt;
}

std::optional<InputButton> ButtonFromName(std::string_view name) {
    for (size_t i = 0; i < buttonNames.size(); ++i)
        if (buttonNames[i] == name) return static_cast<InputButton>(i);
    return std::nullopt;
}

std::string_view AxisName(Axis axis) { return axisNames[static_cast<size_t>(axis)]; }
std::string_view ButtonName(InputButton button) { return buttonNames[static_cast<size_t>(button)]; }

void Input::BeginFrame() {
    keysDown = 0;
    mouseDown = 0;
    joystickDown = 0;
    // Mouse motion and wheel are per-frame deltas.
    SetAxis(Axis::MouseX, 0.0f);
    SetAxis(Axis::MouseY, 0.0f);
    SetAxis(Axis::MouseScrollWheel, 0.0f);
}

void Input::SetKey(Key k, bool held) {
    // Must run before the held bit is overwritten. Repeating held=true adds no new press, and a
    // press released within the frame still counts as down.
    if (held && !GetKey(k)) Set(keysDown, Index(k), true);
    Set(keysHeld, Index(k), held);
}

void Input::SetMouseButton(MouseButton b, bool held) {
    if (held && !GetMouseButton(b)) Set(mouseDown, Index(b), true);
    Set(mouseHeld, Index(b), held);
}

void Input::SetJoystickButton(InputButton b, bool held) {
    if (held && !GetJoystickButton(b)) Set(joystickDown, Index(b), true);
    Set(joystickHeld, Index(b), held);
}

// Mouse position and cursor flags stay. A key still held afterwards registers as a new press at
// the next SetKey.
void Input::Clear() {
    keyboardAxes.fill(0.0f);
    joystickAxes.fill(0.0f);
    keysHeld = keysDown = mouseHeld = mouseDown = joystickHeld = joystickDown = 0;
}

}  // namespace engine
