#pragma once
// The on-screen controls of touch mode: a movement joystick at the bottom left, "Fire" and "Jump" buttons
// at the bottom right, zoom "Up"/"Down" above them, and a look pad on the rest of the right half.
// Pure state (no SDL, no drawing): pointers press, move and release; Apply writes the joystick layer.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/Input.h"

namespace app {

// One frame of the joystick layer, gathered from every source before it is written to engine::Input
// (writing a button twice in a frame would fake a new press).
struct JoystickFrame {
    std::array<float, static_cast<size_t>(engine::Axis::Count)> axes{};
    std::array<bool, static_cast<size_t>(engine::InputButton::Count)> buttons{};
    float& Axis(engine::Axis a) { return axes[static_cast<size_t>(a)]; }
    bool& Held(engine::InputButton b) { return buttons[static_cast<size_t>(b)]; }
    void WriteTo(engine::Input& input) const;
};

class TouchControls {
public:
    struct Round {
        glm::vec2 centre{0.0f};
        float radius = 0.0f;
        bool Contains(glm::vec2 p) const;
    };
    enum class Control : uint8_t { None, Stick, Look, Fire, Jump, ZoomIn, ZoomOut };

    // Places the controls for a screen of `screen` points.
    void Layout(glm::vec2 screen, float uiScale);
    // A pointer (finger id, or -1 for the mouse) went down: true when a control took it. With `areas` false
    // only the drawn circles count; with it true the open areas too (the lower left moves, the right looks).
    bool Press(int64_t pointer, glm::vec2 p, bool areas = true);
    void Move(int64_t pointer, glm::vec2 p);
    void Release(int64_t pointer);
    void ReleaseAll();

    // Adds to the joystick layer of this frame: stick → "Vertical"/"Horizontal", look pad → "LookX"/"LookY"
    // (deltas since the last call), buttons → "Fire", "Jump", "Up", "Down".
    void Read(JoystickFrame& frame);

    const Round& Stick() const { return stick; }
    glm::vec2 StickOffset() const { return stickOffset; }  // points from the centre, within the radius
    const Round& Button(Control c) const;
    bool Held(Control c) const;

    static constexpr float kLookPerPoint = 0.1f;  // look axis per point dragged, as the mouse

private:
    struct Pointer {
        int64_t id = 0;
        Control control = Control::None;
        glm::vec2 last{0.0f};
    };
    Pointer* Find(int64_t id);

    glm::vec2 screen{0.0f};
    Round stick, fire, jump, zoomIn, zoomOut;
    glm::vec2 stickOffset{0.0f};
    glm::vec2 lookDelta{0.0f};
    std::array<Pointer, 10> pointers{};
    std::array<bool, 7> tapped{};  // pressed since the last Read: a tap within one frame still counts
    size_t pointerCount = 0;
};

}  // namespace app
