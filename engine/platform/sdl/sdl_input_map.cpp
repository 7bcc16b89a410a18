/*
 * Turns SDL's keyboard, controller and joystick values into the engine's own enums and float
 * ranges. The functions keep no state and call nothing but the standard library, so they can be
 * used in any order. A controller axis event takes two steps: GamepadAxisFromSdl names the axis,
 * and NormalizeAxis uses that name to choose the sign and range of the raw value. A plain joystick
 * goes through NormalizeJoystickAxis instead.
 */
#include "engine/platform/sdl/sdl_input_map.h"

#include <algorithm>

namespace engine {

Key KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Works by offset, so Key must list its letters consecutively from A to Z, as SDL does:
        // SDL_SCANCODE_D lies 3 past SDL_SCANCODE_A and gives Key::A + 3. Reordering the enum
        // would silently remap keys.
        return Key(int(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Needs Num1 to Num9 consecutive in Key. Zero is left to the switch, because its offset
        // from SDL_SCANCODE_1 is 9 and would land one past Num9.
        return Key(int(Key::Num1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return Key(int(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        // Both Enter keys give the same Key, so callers cannot tell the keypad's from the main
        // one.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

// On false, `out` keeps whatever it held, so test the result before using it. The face buttons are
// named by position: SDL's A is the bottom one, hence South.
bool GamepadButtonFromSdl(SDL_GameControllerButton sdlButton, GamepadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        default:
            return false;
    }
}

// Leaves `out` unwritten on false, like GamepadButtonFromSdl.
bool GamepadAxisFromSdl(SDL_GameControllerAxis sdlAxis, GamepadAxis& out) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = GamepadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = GamepadAxis::LeftY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = GamepadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = GamepadAxis::RightY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

float NormalizeAxis(GamepadAxis axis, Sint16 raw) {
    // SDL's range is -32768..32767: divide by the positive end and clamp so both ends reach 1.
    const float value = std::clamp(float(raw) / float(SDL_JOYSTICK_AXIS_MAX), -1.0f, 1.0f);
    switch (axis) {
        case GamepadAxis::LeftY:
        case GamepadAxis::RightY:
            // A stick pushed fully up reads -32768, which clamps to -1 and comes out as 1.
            return -value;
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger:
            // Triggers rest at 0, so a negative reading is cut to 0 and never reaches the game as
            // a backward pull.
            return std::max(value, 0.0f);
        default:
            return value;
    }
}

float NormalizeJoystickAxis(JoystickAxis axis, Sint16 raw) {
    const float value = std::clamp(float(raw) / float(SDL_JOYSTICK_AXIS_MAX), -1.0f, 1.0f);
    // No axis is treated as a trigger here, so each keeps its negative half: a raw 16384 gives
    // about 0.5, or about -0.5 on StickY.
    return axis == JoystickAxis::StickY ? -value : value;
}

}  // namespace engine
