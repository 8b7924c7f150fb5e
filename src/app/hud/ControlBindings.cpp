/*
 * Keeps the table of which key and pad button names trigger which action, and the rule that a name
 * sits in one slot at most. Bind and Find take a pointer to the member list, so keys and pad
 * buttons share the logic yet stay apart: a key never displaces a button of the same name.
 * Defaults fills the table, BindKey and BindPad rewrite it, and the lookups only read it.
 */
#include "app/hud/ControlBindings.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// Indexed by Action, so the order must follow the enum.
constexpr std::string_view kNames[kActionCount] = {"forward", "back",    "left",     "right",  "punch",  "jump",
                                                   "zoomIn",  "zoomOut", "close",    "settings", "cursor", "fullscreen"};

// The casts matter: std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One list of slots (keys or pad buttons) across all actions: `name` goes to (action, slot), and off
// every other slot.
template <class Slots>
std::optional<Action> Bind(std::array<Binding, kActionCount>& all, Slots Binding::*list, Action action, size_t slot,
                           const std::string& name) {
    std::optional<Action> takenFrom;
    if (slot >= kSlots) return takenFrom;
    if (!name.empty()) {
        for (size_t a = 0; a < kActionCount; ++a)
            for (size_t s = 0; s < kSlots; ++s) {
                std::string& other = (all[a].*list)[s];
                // Example: binding "w" to Back's slot 0 clears Forward's "W", overwrites "S" and
                // returns Forward. A duplicate in the action's own other slot is cleared too, but
                // not reported.
                if ((a == static_cast<size_t>(action) && s == slot) || !SameName(other, name)) continue;
                other.clear();
                if (a != static_cast<size_t>(action)) takenFrom = static_cast<Action>(a);
            }
    }
    (all[static_cast<size_t>(action)].*list)[slot] = name;
    return takenFrom;
}

template <class Slots>
std::optional<Action> Find(const std::array<Binding, kActionCount>& all, Slots Binding::*list, std::string_view name) {
    // Unused slots hold "", so an empty name would otherwise match the first of them.
    if (name.empty()) return std::nullopt;
    for (size_t a = 0; a < kActionCount; ++a)
        for (const std::string& bound : all[a].*list)
            if (SameName(bound, name)) return static_cast<Action>(a);
    return std::nullopt;
}

}  // namespace

std::string_view ActionName(Action action) {
    const auto i = static_cast<size_t>(action);
    return i < kActionCount ? kNames[i] : std::string_view();
}

// Case counts here, unlike in key and button names.
std::optional<Action> ActionFromName(std::string_view name) {
    for (size_t i = 0; i < kActionCount; ++i)
        if (kNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

ControlBindings ControlBindings::Defaults() {
    ControlBindings c;
    // In each Binding below, the first pair is the keys and the second the pad buttons.
    const auto set = [&](Action a, Binding b) { c.bindings[static_cast<size_t>(a)] = std::move(b); };
    set(Action::Forward, {{"W", "Up"}, {"", ""}});
    set(Action::Back, {{"S", "Down"}, {"", ""}});
    set(Action::Left, {{"A", "Left"}, {"", ""}});
    set(Action::Right, {{"D", "Right"}, {"", ""}});
    set(Action::Punch, {{"", ""}, {"x", "rightshoulder"}});
    set(Action::Jump, {{"Space", ""}, {"a", ""}});
    set(Action::ZoomIn, {{"", ""}, {"dpup", ""}});
    set(Action::ZoomOut, {{"", ""}, {"dpdown", ""}});
    set(Action::Close, {{"Escape", ""}, {"b", ""}});
    set(Action::Settings, {{"", ""}, {"start", ""}});
    set(Action::Cursor, {{"Tab", ""}, {"", ""}});
    set(Action::Fullscreen, {{"F11", ""}, {"", ""}});
    return c;
}

std::optional<Action> ControlBindings::BindKey(Action action, size_t slot, const std::string& key) {
    return Bind(bindings, &Binding::keys, action, slot, key);
}

std::optional<Action> ControlBindings::BindPad(Action action, size_t slot, const std::string& button) {
    return Bind(bindings, &Binding::pad, action, slot, button);
}

std::optional<Action> ControlBindings::ActionForKey(std::string_view key) const {
    return Find(bindings, &Binding::keys, key);
}

std::optional<Action> ControlBindings::ActionForPad(std::string_view button) const {
    return Find(bindings, &Binding::pad, button);
}

}  // namespace app
