/*
 * Folds platform events, one per call, into the held state of keyboard, gamepad and joystick, and
 * reports whether each made a difference. Input cases turn the event's enum into an index, check
 * its range and compare with the stored value before writing, so a repeat reports false. A
 * disconnect clears its whole device but leaves the keyboard's keys alone.
 */
#include "engine/input/input_device_state.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A NaN from a broken driver would stick forever; read it as centred.
float SaneAxisValue(float value) {
    // The finite test must come first, since std::clamp hands a NaN back unchanged. Infinity is
    // centred too, while 1.5 becomes 1.
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

bool InputDeviceState::Apply(const PlatformEvent& event) {
    using Type = PlatformEvent::Type;
    switch (event.type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            size_t index = size_t(event.key);
            // The range check guards the unchecked bitset index below.
            if (event.key == Key::Unknown || index >= keys.size()) return false;
            bool down = event.type == Type::KeyDown;
            if (keys[index] == down) return false;
            keys[index] = down;
            return true;
        }
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp: {
            size_t index = size_t(event.button);
            if (index >= buttons.size()) return false;
            bool down = event.type == Type::GamepadButtonDown;
            if (buttons[index] == down) return false;
            buttons[index] = down;
            return true;
        }
        case Type::GamepadAxisMoved: {
            size_t index = size_t(event.axis);
            if (index >= axes.size()) return false;
            // Cleaned before comparing: 1.2 followed by 1.5 is 1 both times, so the second reports
            // no change.
            float value = SaneAxisValue(event.value);
            if (axes[index] == value) return false;
            axes[index] = value;
            return true;
        }
        case Type::GamepadConnected:
            if (gamepadConnected) return false;
            gamepadConnected = true;
            return true;
        case Type::GamepadDisconnected: {
            // Worked out before the clearing below wipes the evidence. Buttons and axes count as
            // well, because their events are accepted without a connect event first.
            bool changed = gamepadConnected || buttons.any() ||
                           std::any_of(axes.begin(), axes.end(), [](float a) { return a != 0; });
            gamepadConnected = false;
            buttons.reset();
            axes.fill(0.0f);
            return changed;
        }
        case Type::JoystickAxisMoved: {
            size_t index = size_t(event.joystickAxis);
            if (index >= joystickAxes.size()) return false;
            float value = SaneAxisValue(event.value);
            if (joystickAxes[index] == value) return false;
            joystickAxes[index] = value;
            return true;
        }
        case Type::JoystickConnected:
            if (joystickConnected) return false;
            joystickConnected = true;
            return true;
        case Type::JoystickDisconnected: {
            bool changed =
                joystickConnected || std::any_of(joystickAxes.begin(), joystickAxes.end(),
                                                 [](float a) { return a != 0; });
            joystickConnected = false;
            joystickAxes.fill(0.0f);
            return changed;
        }
        default:
            return false;
    }
}

}  // namespace engine
