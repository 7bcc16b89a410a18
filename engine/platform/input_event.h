#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

// Keys the game can bind. Backends map their own key codes onto these.
enum class Key : uint16_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftAlt, RightAlt,
    Count
};

enum class GamepadButton : uint8_t {
    South, East, West, North,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftShoulder, RightShoulder, Start, Back,
    Count
};

// Stick axes in -1..1 with y growing upward (backends flip their own conventions).
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The stick of a joystick that is not a gamepad (a flight stick, an arcade stick, a pad
// without a known button layout): its first two axes, in -1..1 with y growing upward.
enum class JoystickAxis : uint8_t { StickX, StickY, Count };

// Names used by replay files and bindings: "W", "Up", "Space", "F1", ...
std::string_view KeyName(Key key);
Key KeyFromName(std::string_view name);  // Key::Unknown when the name is not a key
std::string_view GamepadButtonName(GamepadButton button);
bool GamepadButtonFromName(std::string_view name, GamepadButton& out);
std::string_view GamepadAxisName(GamepadAxis axis);
bool GamepadAxisFromName(std::string_view name, GamepadAxis& out);
std::string_view JoystickAxisName(JoystickAxis axis);
bool JoystickAxisFromName(std::string_view name, JoystickAxis& out);

// One thing the machine told us this frame.
struct PlatformEvent {
    enum class Type : uint8_t {
        Quit,          // window closed, SIGINT or SIGTERM
        Pause,         // app sent to the background (minimised); paused says which way
        Focus,         // window focus changed; focused says which way
        KeyDown,
        KeyUp,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxisMoved,
        GamepadConnected,
        GamepadDisconnected,
        PointerDown,   // mouse button or finger, position in window pixels (y down)
        PointerUp,
        PointerMove,
        PointerWheel,  // mouse wheel at position: value notches, positive away from the user
        JoystickAxisMoved,  // joystickAxis moved to value
        JoystickConnected,
        JoystickDisconnected,
        PointerWheelHorizontal,  // sideways wheel or tilt: value notches, positive to the right
    };

    Type type = Type::Quit;
    Key key = Key::Unknown;
    bool repeat = false;  // key auto-repeat
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;
    JoystickAxis joystickAxis = JoystickAxis::StickX;
    float value = 0;      // axis value
    bool paused = false;
    bool focused = false;
    int pointerId = 0;
    Vec2 position;

    static PlatformEvent MakeQuit() { return {}; }
    static PlatformEvent MakeKey(Key k, bool down) {
        PlatformEvent e;
        e.type = down ? Type::KeyDown : Type::KeyUp;
        e.key = k;
        return e;
    }
    static PlatformEvent MakePause(bool isPaused) {
        PlatformEvent e;
        e.type = Type::Pause;
        e.paused = isPaused;
        return e;
    }
    static PlatformEvent MakeFocus(bool hasFocus) {
        PlatformEvent e;
        e.type = Type::Focus;
        e.focused = hasFocus;
        return e;
    }
};

}  // namespace engine
