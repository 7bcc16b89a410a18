/*
 * Reads, names, compares and parses a single input binding, with the device tag deciding which of
 * the key, button and axis fields counts. Parsing splits a path at its first slash, chooses the
 * name table from the device word and builds the control through the matching factory, which sets
 * the tag and its field together. Path goes the other way, from control to text.
 */
#include "engine/input/input_control.h"
#include "engine/util/text.h"

namespace engine {
namespace {}  // namespace

float InputControl::Read(const InputDeviceState& state) const {
    switch (device) {
        case Device::Keyboard:
            return state.IsDown(key) ? 1.0f : 0.0f;
        case Device::GamepadButton:
            return state.IsDown(button) ? 1.0f : 0.0f;
        case Device::GamepadAxis:
            return state.Axis(axis);
    }
    // Reached when device holds none of the enumerators; such a control reads as not held.
    return 0.0f;
}

std::string InputControl::Path() const {
    switch (device) {
        case Device::Keyboard:
            return "Keyboard/" + std::string(KeyName(key));
        case Device::GamepadButton:
            return "Gamepad/" + std::string(GamepadButtonName(button));
        case Device::GamepadAxis:
            return "Gamepad/" + std::string(GamepadAxisName(axis));
    }
    return {};
}

bool InputControl::operator==(const InputControl& other) const {
    // Past this check the tags agree, and only the field the tag selects is compared, so leftovers
    // in the other two cannot make equal controls differ.
    if (device != other.device) return false;
    switch (device) {
        case Device::Keyboard:
            return key == other.key;
        case Device::GamepadButton:
            return button == other.button;
        case Device::GamepadAxis:
            return axis == other.axis;
    }
    return false;
}

ParsedInputControl ParseInputControlPath(std::string_view path) {
    ParsedInputControl out;
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        out.error =
            "expected \"Keyboard/<key>\" or \"Gamepad/<button or axis>\", got " + Quoted(path);
        return out;
    }
    std::string_view device = path.substr(0, slash);
    // Later slashes stay in the name: "Keyboard/A/B" looks up "A/B".
    std::string_view name = path.substr(slash + 1);
    if (EqualsIgnoringCase(device, "Keyboard")) {
        Key key = KeyFromName(name);
        // "Unknown" is the table's placeholder, not a key anyone can press.
        if (key == Key::Unknown) {
            out.error = "unknown key " + Quoted(name);
            return out;
        }
        out.control = InputControl::OfKey(key);
        return out;
    }
    if (EqualsIgnoringCase(device, "Gamepad")) {
        // Buttons are tried before axes, so a name present in both tables would give the button.
        GamepadButton button;
        if (GamepadButtonFromName(name, button)) {
            out.control = InputControl::OfButton(button);
            return out;
        }
        GamepadAxis axis;
        if (GamepadAxisFromName(name, axis)) {
            out.control = InputControl::OfAxis(axis);
            return out;
        }
        out.error = "unknown gamepad button or axis " + Quoted(name);
        return out;
    }
    out.error = "unknown device " + Quoted(device) + " (expected Keyboard or Gamepad)";
    return out;
}

}  // namespace engine
