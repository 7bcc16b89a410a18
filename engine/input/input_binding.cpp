/*
 * Builds input bindings and reads them against a device state. The factories set a shape together
 * with the fields that shape uses, and those for keys, buttons and axes all end in ForControl or
 * ForComposite. Read branches on the shape and returns a vector, running axis and stick values
 * through the deadzone functions, which limit the stored deadzone on each call. Reading keeps no
 * state between calls.
 */
#include "engine/input/input_binding.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// Clamped to [0, 1): a deadzone of 1 or more would divide by zero and mean "never".
float UsableDeadzone(float deadzone) {
    if (!(deadzone > 0)) return 0;  // also catches NaN
    // The cap keeps 1 - dz at about 0.001 or more, so the divisions below stay finite.
    return std::min(deadzone, 0.999f);
}

// A reading of 0.5 or more counts as held; a part with no controls is never held.
bool AnyHeld(const std::vector<InputControl>& controls, const InputDeviceState& state) {
    return std::any_of(controls.begin(), controls.end(),
                       [&](const InputControl& c) { return c.Read(state) >= 0.5f; });
}

const char* StickName(GamepadStick stick) {
    switch (stick) {
        case GamepadStick::Left:
            return "Left";
        case GamepadStick::Right:
            return "Right";
        case GamepadStick::Joystick:
            return "Joystick";
    }
    return "?";
}

}  // namespace

float ApplyAxisDeadzone(float value, float deadzone) {
    float dz = UsableDeadzone(deadzone);
    float magnitude = std::min(std::fabs(value), 1.0f);
    if (magnitude <= dz) return 0;
    // With a deadzone of 0.2, a value of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and returns -0.5. A
    // value of -1.5 was cut to size 1 above and returns -1.
    float scaled = (magnitude - dz) / (1 - dz);
    return value < 0 ? -scaled : scaled;
}

Vec2 ApplyStickDeadzone(Vec2 value, float deadzone) {
    float dz = UsableDeadzone(deadzone);
    float magnitude = value.Magnitude();
    // The negated test makes a NaN length read as no movement too. Past this line the length is
    // above 0, so the last line can divide by it.
    if (!(magnitude > dz) || magnitude <= 0) return {};
    float clamped = std::min(magnitude, 1.0f);
    float scaled = (clamped - dz) / (1 - dz);
    // Dividing by the unclamped length gives the result the length scaled. With a deadzone of 0.2,
    // (0.3, 0.4) has length 0.5, scaled is 0.375 and the result is (0.225, 0.3); the corner (1, 1)
    // comes out at length 1.
    return value * (scaled / magnitude);
}

InputBinding InputBinding::ForControl(InputControl control, std::string scheme, float deadzone) {
    InputBinding b;
    b.shape = Shape::Control;
    b.control = control;
    b.controlScheme = std::move(scheme);
    // Kept as given; the limits are applied when the binding is read.
    b.deadzone = deadzone;
    return b;
}

InputBinding InputBinding::ForKey(engine::Key key, std::string scheme) {
    return ForControl(InputControl::OfKey(key), std::move(scheme));
}

InputBinding InputBinding::ForButton(GamepadButton button, std::string scheme) {
    return ForControl(InputControl::OfButton(button), std::move(scheme));
}

InputBinding InputBinding::ForAxis(GamepadAxis axis, std::string scheme, float deadzone) {
    return ForControl(InputControl::OfAxis(axis), std::move(scheme), deadzone);
}

// Gives each part a single control; further ones can be appended to the lists in parts afterwards.
InputBinding InputBinding::ForComposite(InputControl up, InputControl down, InputControl left,
                                        InputControl right, std::string scheme) {
    InputBinding b;
    b.shape = Shape::Composite;
    b.parts[Up] = {up};
    b.parts[Down] = {down};
    b.parts[Left] = {left};
    b.parts[Right] = {right};
    b.controlScheme = std::move(scheme);
    return b;
}

InputBinding InputBinding::ForKeys(engine::Key up, engine::Key down, engine::Key left,
                                   engine::Key right, std::string scheme) {
    return ForComposite(InputControl::OfKey(up), InputControl::OfKey(down),
                        InputControl::OfKey(left), InputControl::OfKey(right), std::move(scheme));
}

InputBinding InputBinding::ForButtons(GamepadButton up, GamepadButton down, GamepadButton left,
                                      GamepadButton right, std::string scheme) {
    return ForComposite(InputControl::OfButton(up), InputControl::OfButton(down),
                        InputControl::OfButton(left), InputControl::OfButton(right),
                        std::move(scheme));
}

InputBinding InputBinding::ForStick(GamepadStick which, std::string scheme, float deadzone) {
    InputBinding b;
    b.shape = Shape::Stick;
    b.stick = which;
    b.controlScheme = std::move(scheme);
    b.deadzone = deadzone;
    return b;
}

Vec2 InputBinding::Read(const InputDeviceState& state) const {
    switch (shape) {
        case Shape::Control: {
            float v = control.Read(state);
            // A deadzone stored with a key or button has no effect.
            return {control.IsAxis() ? ApplyAxisDeadzone(v, deadzone) : v, 0};
        }
        case Shape::Composite: {
            auto held = [&](Part p) { return AnyHeld(parts[p], state) ? 1.0f : 0.0f; };
            // Up and right held give (1, 1), which is normalised; with down held as well, y
            // cancels and (1, 0) is returned as it is.
            Vec2 v{held(Right) - held(Left), held(Up) - held(Down)};
            return v.x != 0 && v.y != 0 ? v.Normalized() : v;
        }
        case Shape::Stick: {
            if (stick == GamepadStick::Joystick) {
                Vec2 raw{state.Axis(JoystickAxis::StickX), state.Axis(JoystickAxis::StickY)};
                return ApplyStickDeadzone(raw, deadzone);
            }
            bool left = stick == GamepadStick::Left;
            Vec2 raw{state.Axis(left ? GamepadAxis::LeftX : GamepadAxis::RightX),
                     state.Axis(left ? GamepadAxis::LeftY : GamepadAxis::RightY)};
            return ApplyStickDeadzone(raw, deadzone);
        }
    }
    // Reached only by a shape value outside the enum.
    return {};
}

std::string InputBinding::Describe() const {
    std::ostringstream out;
    switch (shape) {
        case Shape::Control:
            out << control.Path();
            if (control.IsAxis() && deadzone > 0) out << " (deadzone " << deadzone << ")";
            break;
        case Shape::Composite: {
            // Same order as Part, because p indexes both arrays.
            static constexpr const char* kPartNames[] = {"up", "down", "left", "right"};
            out << "composite(";
            for (int p = 0; p < PartCount; ++p) {
                if (p > 0) out << ", ";
                out << kPartNames[p];
                for (const InputControl& c : parts[size_t(p)])
                    out << ' ' << c.Path();
            }
            out << ')';
            break;
        }
        case Shape::Stick:
            out << "stick " << StickName(stick) << " (deadzone " << deadzone << ")";
            break;
    }
    return out.str();
}

}  // namespace engine
