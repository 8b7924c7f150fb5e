/*
 * Keeps a small table of live pointers, each bound at press time to one control, and turns their
 * movement into joystick axes and buttons. Layout has to place the circles before Press can hit
 * them. Press, Move and Release then update the shared stick offset, look delta and tap flags,
 * which Read merges into a frame. Read consumes the look delta and the taps, so a second call sees
 * only what is still held.
 */
#include "app/hud/TouchControls.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace app {

bool TouchControls::Round::Contains(glm::vec2 p) const { return glm::distance(p, centre) <= radius; }

// Sizes follow the shorter screen side, so turning the device keeps them. For 1000 by 500 at scale
// 1, unit is 500 and margin 30, which puts the stick at (110, 390) with radius 80.
void TouchControls::Layout(glm::vec2 size, float uiScale) {
    screen = size;
    const float unit = std::min(size.x, size.y) * std::clamp(uiScale, 0.5f, 2.0f);
    const float margin = unit * 0.06f;
    stick = {{margin + unit * 0.16f, size.y - margin - unit * 0.16f}, unit * 0.16f};
    fire = {{size.x - margin - unit * 0.12f, size.y - margin - unit * 0.12f}, unit * 0.12f};
    jump = {{fire.centre.x - unit * 0.25f, fire.centre.y + unit * 0.02f}, unit * 0.08f};
    // The zoom pair over Jump, not over Fire: the right edge above Fire is the HUD's menu column.
    zoomIn = {{jump.centre.x + unit * 0.06f, jump.centre.y - unit * 0.18f}, unit * 0.045f};
    zoomOut = {{jump.centre.x - unit * 0.06f, jump.centre.y - unit * 0.18f}, unit * 0.045f};
}

TouchControls::Pointer* TouchControls::Find(int64_t id) {
    for (size_t i = 0; i < pointerCount; ++i)
        if (pointers[i].id == id) return &pointers[i];
    return nullptr;
}

bool TouchControls::Press(int64_t id, glm::vec2 p, bool areas) {
    // An id that is already down, or a full table, is refused, so each id has at most one entry.
    if (Find(id) || pointerCount == pointers.size()) return false;
    Control c = Control::None;
    // The drawn circles are tested before the open areas; otherwise a press on Fire would be taken
    // as a look drag.
    if (stick.Contains(p))
        c = Control::Stick;
    else if (fire.Contains(p))
        c = Control::Fire;
    else if (jump.Contains(p))
        c = Control::Jump;
    else if (zoomIn.Contains(p))
        c = Control::ZoomIn;
    else if (zoomOut.Contains(p))
        c = Control::ZoomOut;
    else if (areas && p.x < screen.x * 0.4f && p.y > screen.y * 0.5f)
        c = Control::Stick;
    else if (areas && p.x > screen.x * 0.5f)
        c = Control::Look;
    if (c == Control::None) return false;
    pointers[pointerCount++] = {id, c, p};
    tapped[static_cast<size_t>(c)] = true;
    // The entry must be stored first, because Move looks the pointer up by id. The stick then
    // deflects from the press itself, without waiting for a drag.
    if (c == Control::Stick) Move(id, p);
    return true;
}

void TouchControls::Move(int64_t id, glm::vec2 p) {
    Pointer* ptr = Find(id);
    if (!ptr) return;
    if (ptr->control == Control::Stick) {
        glm::vec2 d = p - stick.centre;
        float len = glm::length(d);
        // Beyond the rim the direction is kept and the length cut to the radius: with radius 80,
        // an offset of (120, 0) becomes (80, 0).
        stickOffset = len > stick.radius ? d * (stick.radius / len) : d;
    } else if (ptr->control == Control::Look) {
        lookDelta += p - ptr->last;
    }
    ptr->last = p;
}

void TouchControls::Release(int64_t id) {
    Pointer* ptr = Find(id);
    if (!ptr) return;
    if (ptr->control == Control::Stick) stickOffset = {0.0f, 0.0f};
    *ptr = pointers[--pointerCount];
}

void TouchControls::ReleaseAll() {
    pointerCount = 0;
    tapped.fill(false);
    stickOffset = {0.0f, 0.0f};
    lookDelta = {0.0f, 0.0f};
}

bool TouchControls::Held(Control c) const {
    for (size_t i = 0; i < pointerCount; ++i)
        if (pointers[i].control == c) return true;
    return false;
}

const TouchControls::Round& TouchControls::Button(Control c) const {
    switch (c) {
        case Control::Fire: return fire;
        case Control::Jump: return jump;
        case Control::ZoomIn: return zoomIn;
        case Control::ZoomOut: return zoomOut;
        default: return stick;
    }
}

void JoystickFrame::WriteTo(engine::Input& input) const {
    for (size_t i = 0; i < axes.size(); ++i) input.SetJoystickAxis(static_cast<engine::Axis>(i), axes[i]);
    for (size_t i = 0; i < buttons.size(); ++i)
        input.SetJoystickButton(static_cast<engine::InputButton>(i), buttons[i]);
}

void TouchControls::Read(JoystickFrame& frame) {
    const glm::vec2 axes = stick.radius > 0.0f ? stickOffset / stick.radius : glm::vec2(0.0f);
    // With no finger on the stick the axes are left alone, so values another source put in the
    // frame survive.
    if (Held(Control::Stick)) {
        frame.Axis(engine::Axis::Horizontal) = axes.x;
        frame.Axis(engine::Axis::Vertical) = -axes.y;  // up the screen is forward
    }
    frame.Axis(engine::Axis::LookX) += lookDelta.x * kLookPerPoint;
    frame.Axis(engine::Axis::LookY) += -lookDelta.y * kLookPerPoint;
    lookDelta = {0.0f, 0.0f};
    const auto pressed = [&](Control c) { return Held(c) || tapped[static_cast<size_t>(c)]; };
    frame.Held(engine::InputButton::Fire) |= pressed(Control::Fire);
    frame.Held(engine::InputButton::Jump) |= pressed(Control::Jump);
    frame.Held(engine::InputButton::Up) |= pressed(Control::ZoomIn);
    frame.Held(engine::InputButton::Down) |= pressed(Control::ZoomOut);
    tapped.fill(false);
}

}  // namespace app
