/*
 * Builds gamepad and joystick events and supplies a fixture that runs the input system on a
 * headless platform. Tests add the sample map, enable it, queue events and run frames; each action
 * callback then lands in a vector as an ActionCall stamped with the platform clock. The frame
 * loop, the recorder and the queue helpers all share that one clock, so recorded times can be
 * compared with queued ones.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"
#include "engine/platform/null/null_platform.h"

namespace engine::testing {

inline PlatformEvent ButtonEvent(GamepadButton button, bool down) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::Type::GamepadButtonDown : PlatformEvent::Type::GamepadButtonUp;
    e.button = button;
    return e;
}

// The value is passed on as given, so a test can send one outside the normal range.
inline PlatformEvent AxisEvent(GamepadAxis axis, float value) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::GamepadAxisMoved;
    e.axis = axis;
    e.value = value;
    return e;
}

inline PlatformEvent JoystickEvent(JoystickAxis axis, float value) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::JoystickAxisMoved;
    e.joystickAxis = axis;
    e.value = value;
    return e;
}

// One callback as a test sees it; `time` is the platform clock of the frame it ran in.
struct ActionCall {
    InputActionPhase phase;
    Vec2 value;
    std::string scheme;
    double time = 0;

    // Values get a small tolerance because a diagonal is rounded, while times must match exactly.
    bool operator==(const ActionCall& o) const {
        return phase == o.phase && Vec2::Distance(value, o.value) < 1e-4f && scheme == o.scheme &&
               time == o.time;
    }
};

// Lets GoogleTest print a readable call when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const ActionCall& c) {
    return os << ToString(c.phase) << " (" << c.value.x << ", " << c.value.y << ") '" << c.scheme
              << "' at " << c.time;
}

// Each component of a unit vector at 45 degrees: 0.7071 squared, twice, is 1.
inline constexpr float kDiagonal = 0.70710678f;
// A power of two, so adding steps is exact in a double: 16 of them are 0.25 with no rounding.
inline constexpr double kStep = 1.0 / 64;

// A headless runtime with the input system and the game's movement and menu actions
// built in code, each callback recorded.
class InputFixture {
  public:
    InputFixture() : input(runtime.Service<InputSystem>()) {}

    static InputActionMap MakeGamePlayMap() {
        InputActionMap map("GamePlay");
        InputAction& move = map.AddAction("Move", InputActionKind::Vector2);
        // The four directions go up, down, left, right, as the D-pad binding below spells out.
        move.AddBinding(InputBinding::ForKeys(Key::W, Key::S, Key::A, Key::D, "Keyboard_P1"));
        move.AddBinding(
            InputBinding::ForKeys(Key::Up, Key::Down, Key::Left, Key::Right, "Keyboard_P2"));
        move.AddBinding(InputBinding::ForButtons(GamepadButton::DpadUp, GamepadButton::DpadDown,
                                                 GamepadButton::DpadLeft, GamepadButton::DpadRight,
                                                 "Gamepad"));
        // Shares the scheme name with the D-pad, so a recorded call does not tell which of the two
        // moved.
        move.AddBinding(InputBinding::ForStick(GamepadStick::Left, "Gamepad", 0.2f));
        InputAction& submit = map.AddAction("Submit", InputActionKind::Button);
        submit.AddBinding(InputBinding::ForKey(Key::Enter, "Keyboard_P1"));
        submit.AddBinding(InputBinding::ForButton(GamepadButton::South, "Gamepad"));
        return map;
    }

    // The map is returned without being enabled here; a test calls Enable when it wants callbacks.
    // The names looked up must match those in MakeGamePlayMap, since the results are dereferenced
    // unchecked.
    InputActionMap& AddGamePlay() {
        InputActionMap& map = input.AddMap(MakeGamePlayMap());
        Record(*map.FindAction("Move"), moveCalls);
        Record(*map.FindAction("Submit"), submitCalls);
        return map;
    }

    void Record(InputAction& action, std::vector<ActionCall>& into) {
        // One recorder serves all three phases, so the vector keeps the order in which they fired.
        auto record = [this, &into](const InputActionContext& c) {
            into.push_back({c.phase, c.value, c.controlScheme, platform.ClockTime()});
        };
        (void)action.started.Add(record);
        (void)action.performed.Add(record);
        (void)action.canceled.Add(record);
    }

    void Queue(double time, const PlatformEvent& e) { platform.QueueEvent(time, e); }
    void QueueKey(double time, Key key, bool down) {
        Queue(time, PlatformEvent::MakeKey(key, down));
    }

    // Runs frames until the platform clock has passed `time` (so the frame polling at
    // `time` has run).
    void RunThrough(double time) {
        // The small margin still counts a clock that lands on `time` with rounding. With a clock
        // at 0 and steps of 1/64, RunThrough(0.25) runs 17 frames, polling at 0 up to 16/64.
        while (platform.ClockTime() <= time + 1e-9)
            runtime.RunFrame();
    }

    // Members are built in declaration order: the runtime needs the platform, and `input` is taken
    // from the runtime.
    NullPlatform platform;
    Runtime runtime{platform};
    InputSystem& input;
    std::vector<ActionCall> moveCalls;
    std::vector<ActionCall> submitCalls;
};

}  // namespace engine::testing
