#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include "engine/platform/input_event.h"

namespace engine {

// What the keyboard, the gamepad and a plain joystick hold right now. Actions read their bindings
// from it; the input system keeps one per runtime, fed by the platform's events.
struct InputDeviceState {
    std::bitset<size_t(Key::Count)> keys;
    std::bitset<size_t(GamepadButton::Count)> buttons;
    std::array<float, size_t(GamepadAxis::Count)> axes{};
    bool gamepadConnected = false;
    std::array<float, size_t(JoystickAxis::Count)> joystickAxes{};
    bool joystickConnected = false;

    bool IsDown(Key key) const { return size_t(key) < keys.size() && keys[size_t(key)]; }
    bool IsDown(GamepadButton button) const {
        return size_t(button) < buttons.size() && buttons[size_t(button)];
    }
    float Axis(GamepadAxis axis) const {
        return size_t(axis) < axes.size() ? axes[size_t(axis)] : 0.0f;
    }
    float Axis(JoystickAxis axis) const {
        return size_t(axis) < joystickAxes.size() ? joystickAxes[size_t(axis)] : 0.0f;
    }

    // Applies a key, gamepad button, axis, joystick axis or connection event; others are
    // ignored. Returns whether the state changed. A disconnected gamepad or joystick reads as
    // released and centred: no button-up events follow a pad that was unplugged mid-press.
    bool Apply(const PlatformEvent& event);
};

}  // namespace engine
