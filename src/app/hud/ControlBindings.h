#pragma once
// Which keys and gamepad buttons do what: every action has two keyboard keys and two gamepad buttons,
// by the names the window library gives them ("W", "Space", "Up"; "a", "start", "dpup"); "" is none.
// Kept with the other front-end preferences. A key or button belongs to one action at most.
// Fixed beside them: the mouse (left punches, right turns the camera, the wheel zooms), the sticks, the
// right trigger (punch) and the debug keys of the game (E, R, K + L, O, P) where no action takes them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class Action { Forward, Back, Left, Right, Punch, Jump, ZoomIn, ZoomOut, Close, Settings, Cursor, Fullscreen, Count };
inline constexpr size_t kActionCount = static_cast<size_t>(Action::Count);
inline constexpr size_t kSlots = 2;  // keys (and buttons) per action

struct Binding {
    std::array<std::string, kSlots> keys;
    std::array<std::string, kSlots> pad;
    bool operator==(const Binding&) const = default;
};

// "forward", "punch", ...: the name in frontend.json and the caption key's tail ("controls.forward").
std::string_view ActionName(Action action);
std::optional<Action> ActionFromName(std::string_view name);

class ControlBindings {
public:
    static ControlBindings Defaults();

    const Binding& Of(Action action) const { return bindings[static_cast<size_t>(action)]; }
    // Puts `key` in the action's slot (or clears the slot for ""), taking it off any other action or
    // slot that had it. Returns the action it was taken from, if another one.
    std::optional<Action> BindKey(Action action, size_t slot, const std::string& key);
    std::optional<Action> BindPad(Action action, size_t slot, const std::string& button);

    // The action a key or pad button is bound to, if any. Names compare without case.
    std::optional<Action> ActionForKey(std::string_view key) const;
    std::optional<Action> ActionForPad(std::string_view button) const;

    bool operator==(const ControlBindings&) const = default;

private:
    std::array<Binding, kActionCount> bindings;
};

}  // namespace app
