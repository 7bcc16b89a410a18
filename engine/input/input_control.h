#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_device_state.h"
#include "engine/platform/input_event.h"

namespace engine {

// One key, gamepad button or gamepad axis. Written as a path "<device>/<name>" in data
// files: "Keyboard/W", "Keyboard/Up", "Gamepad/South", "Gamepad/DpadUp", "Gamepad/LeftX".
// The device names the namespace, so a future key called "Start" can never be mistaken
// for the gamepad's Start button.
struct InputControl {
    enum class Device : uint8_t { Keyboard, GamepadButton, GamepadAxis };

    Device device = Device::Keyboard;
    Key key = Key::Unknown;
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;

    static InputControl OfKey(Key k) {
        InputControl c;
        c.device = Device::Keyboard;
        c.key = k;
        return c;
    }
    static InputControl OfButton(GamepadButton b) {
        InputControl c;
        c.device = Device::GamepadButton;
        c.button = b;
        return c;
    }
    static InputControl OfAxis(GamepadAxis a) {
        InputControl c;
        c.device = Device::GamepadAxis;
        c.axis = a;
        return c;
    }

    bool IsAxis() const { return device == Device::GamepadAxis; }

    // Keys and buttons read 1 when held, else 0; an axis reads its value in -1..1.
    float Read(const InputDeviceState& state) const;

    // "Keyboard/W", "Gamepad/South", "Gamepad/LeftX".
    std::string Path() const;

    bool operator==(const InputControl& other) const;
};

// The control a path names, or the reason it names none (e.g. "unknown key 'Q1'").
// Device and control names are matched ignoring case.
struct ParsedInputControl {
    std::optional<InputControl> control;
    std::string error;
};
ParsedInputControl ParseInputControlPath(std::string_view path);

}  // namespace engine
