#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input_control.h"
#include "engine/input/input_device_state.h"
#include "engine/math/vec.h"

namespace engine {

// Joystick is the stick of a plain joystick (JoystickAxis), which shares the gamepad's
// control scheme: whoever holds a stick plays with the pad's bindings.
enum class GamepadStick : uint8_t { Left, Right, Joystick };

// Where an action reads its value from, and which control scheme the binding belongs
// to. A binding with an empty scheme is shared: it stays active under every scheme
// filter (see InputActionMap::SetControlScheme).
//
// Shapes and the values they read (Read below):
//   Control    one key, button or axis. Keys and buttons read x = 1 while held. An axis
//              reads its value with the deadzone taken out: |v| <= deadzone reads 0,
//              beyond it the rest of the travel is stretched back to 0..1, keeping the
//              sign, so the output starts at 0 rather than jumping to the deadzone.
//   Composite  four digital parts (up, down, left, right), each one or more keys or
//              gamepad buttons (any held counts). x = right - left, y = up - down, so
//              opposite parts cancel to 0. A diagonal is normalised to length 1
//              ((0.7071, 0.7071) for up + right), so every direction has the same
//              strength; a reader that picks the larger component sees equal
//              magnitudes on a diagonal and must break the tie itself.
//   Stick      a gamepad stick (LeftX/LeftY or RightX/RightY, y up), or a plain joystick's
//              stick (StickX/StickY), with a radial
//              deadzone: a length <= deadzone reads (0, 0); beyond it the length is
//              rescaled from (deadzone, 1] to (0, 1] and the direction kept. The raw
//              vector is first clamped to length 1 (square-gated pads report corners
//              beyond the circle).
struct InputBinding {
    enum class Shape : uint8_t { Control, Composite, Stick };
    enum Part : uint8_t { Up, Down, Left, Right, PartCount };

    Shape shape = Shape::Control;
    std::string controlScheme;
    InputControl control;                                      // Control
    std::array<std::vector<InputControl>, PartCount> parts{};  // Composite
    GamepadStick stick = GamepadStick::Left;                   // Stick
    float deadzone = 0;                                        // Control (axes) and Stick

    static constexpr float kDefaultStickDeadzone = 0.2f;

    static InputBinding ForControl(InputControl control, std::string scheme, float deadzone = 0);
    static InputBinding ForKey(engine::Key key, std::string scheme);
    static InputBinding ForButton(GamepadButton button, std::string scheme);
    static InputBinding ForAxis(GamepadAxis axis, std::string scheme, float deadzone = 0);
    static InputBinding ForComposite(InputControl up, InputControl down, InputControl left,
                                     InputControl right, std::string scheme);
    static InputBinding ForKeys(engine::Key up, engine::Key down, engine::Key left,
                                engine::Key right, std::string scheme);
    static InputBinding ForButtons(GamepadButton up, GamepadButton down, GamepadButton left,
                                   GamepadButton right, std::string scheme);
    static InputBinding ForStick(GamepadStick stick, std::string scheme,
                                 float deadzone = kDefaultStickDeadzone);

    // Control bindings read into x (y = 0); the other shapes read a 2D vector.
    Vec2 Read(const InputDeviceState& state) const;
    bool ReadsVector() const { return shape != Shape::Control; }

    // For logs and test messages: "Keyboard/W", "composite(up Keyboard/W, ...)",
    // "stick Left (deadzone 0.2)", "stick Joystick (deadzone 0.2)".
    std::string Describe() const;
};

// The deadzone rules of Read, exposed for code that reads raw axes itself.
float ApplyAxisDeadzone(float value, float deadzone);
Vec2 ApplyStickDeadzone(Vec2 value, float deadzone);

}  // namespace engine
