/*
 * Translates input enums to text names and back. Each enum has a table indexed by its value, so a
 * name is read by index, while the reverse is a linear search that ignores case and casts the
 * found index to the enum. Failure shows differently by type: keys fall back to Unknown, while
 * gamepad and joystick lookups give an empty name or false.
 */
#include "engine/platform/input_event.h"
#include "engine/util/text.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

// Indexed by the enum value; the static_asserts keep the tables in step with the enums.
constexpr std::array<std::string_view, size_t(Key::Count)> kKeyNames = {
    "Unknown",  "A",         "B",     "C",      "D",   "E",         "F",         "G",
    "H",        "I",         "J",     "K",      "L",   "M",         "N",         "O",
    "P",        "Q",         "R",     "S",      "T",   "U",         "V",         "W",
    "X",        "Y",         "Z",     "0",      "1",   "2",         "3",         "4",
    "5",        "6",         "7",     "8",      "9",   "Up",        "Down",      "Left",
    "Right",    "Space",     "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "F1",    "F2",     "F3",  "F4",        "F5",        "F6",
    "F7",       "F8",        "F9",    "F10",    "F11", "F12",       "LeftAlt",   "RightAlt",
};
// A table with too few names still compiles, its tail filled with empty views, so the check of the
// last entry catches a missing name. The checks in between catch a shift at the start of a group.
static_assert(kKeyNames[size_t(Key::A)] == "A" && kKeyNames[size_t(Key::Num0)] == "0" &&
              kKeyNames[size_t(Key::Up)] == "Up" && kKeyNames[size_t(Key::F1)] == "F1" &&
              kKeyNames[size_t(Key::F12)] == "F12" && kKeyNames.back() == "RightAlt");

constexpr std::array<std::string_view, size_t(GamepadButton::Count)> kButtonNames = {
    "South",    "East",      "West",         "North",         "DpadUp", "DpadDown",
    "DpadLeft", "DpadRight", "LeftShoulder", "RightShoulder", "Start",  "Back",
};
static_assert(kButtonNames.back() == "Back");

constexpr std::array<std::string_view, size_t(GamepadAxis::Count)> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
static_assert(kAxisNames.back() == "RightTrigger");

constexpr std::array<std::string_view, size_t(JoystickAxis::Count)> kJoystickAxisNames = {
    "StickX",
    "StickY",
};

// Index of `name` in `table`, or -1.
template <size_t N>
int FindName(const std::array<std::string_view, N>& table, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringCase(table[i], name)) return int(i);
    }
    return -1;
}

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& table, size_t index) {
    // A value at or past the table's size, Count included, gets an empty view instead of a read
    // past the end.
    return index < N ? table[index] : std::string_view{};
}

}  // namespace

std::string_view KeyName(Key key) {
    std::string_view name = NameAt(kKeyNames, size_t(key));
    // A key outside the table reads as "Unknown" rather than as an empty name.
    return name.empty() ? kKeyNames[0] : name;
}

Key KeyFromName(std::string_view name) {
    int index = FindName(kKeyNames, name);
    // An unmatched name and the name "Unknown" give the same result, so a caller cannot tell them
    // apart.
    return index < 0 ? Key::Unknown : Key(index);
}

std::string_view GamepadButtonName(GamepadButton button) {
    return NameAt(kButtonNames, size_t(button));
}

// `out` is written only on success, so a default set by the caller survives an unknown name.
// "dpadup" is found at index 4 and gives DpadUp.
bool GamepadButtonFromName(std::string_view name, GamepadButton& out) {
    int index = FindName(kButtonNames, name);
    if (index < 0) return false;
    out = GamepadButton(index);
    return true;
}

std::string_view GamepadAxisName(GamepadAxis axis) {
    return NameAt(kAxisNames, size_t(axis));
}

bool GamepadAxisFromName(std::string_view name, GamepadAxis& out) {
    int index = FindName(kAxisNames, name);
    // Failure needs its own signal because this table has no "Unknown" entry: index 0 is a real
    // axis, LeftX.
    if (index < 0) return false;
    out = GamepadAxis(index);
    return true;
}

std::string_view JoystickAxisName(JoystickAxis axis) {
    return NameAt(kJoystickAxisNames, size_t(axis));
}

// Matches just "StickX" and "StickY"; gamepad names such as "LeftX" live in another table and fail
// here.
bool JoystickAxisFromName(std::string_view name, JoystickAxis& out) {
    int index = FindName(kJoystickAxisNames, name);
    if (index < 0) return false;
    out = JoystickAxis(index);
    return true;
}

}  // namespace engine
