#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action_map.h"
#include "engine/util/result.h"

namespace engine {

class InputSystem;
struct ContentReport;

// The action maps of a game, as read from a JSON file such as
// data/engine/input_actions.json:
//
//   {
//     "controlSchemes": ["Keyboard_P1", "Keyboard_P2", "Gamepad"],
//     "maps": [
//       { "name": "GamePlay", "actions": [
//         { "name": "Move", "type": "Vector2", "bindings": [
//           { "scheme": "Keyboard_P1", "composite":
//               { "up": "Keyboard/W", "down": "Keyboard/S", "left": "Keyboard/A",
//                 "right": "Keyboard/D" } },
//           { "scheme": "Gamepad", "stick": "Left", "deadzone": 0.2 } ] },
//         { "name": "Submit", "type": "Button", "bindings": [
//           { "scheme": "Gamepad", "control": "Gamepad/South" } ] } ] } ]
//   }
//
// Fields:
//   controlSchemes     every scheme a binding may name (so a misspelt one is caught)
//   maps[].name        unique; maps[].actions[].name unique within its map
//   actions[].type     "Button", "Value" (one float axis) or "Vector2"
//   actions[].initialStateCheck   optional bool; default true except for Button
//   bindings[]         exactly one of
//                        "control": a control path (InputControl) — Button and Value
//                        "composite": {"up", "down", "left", "right"}, each a path or a
//                                     list of paths of keys or gamepad buttons — Vector2
//                        "stick": "Left" or "Right" — Vector2
//                      "scheme": optional; absent or "" makes the binding shared by all
//                      "deadzone": optional, 0 <= d < 1, for axis controls and sticks
//                                  (sticks default to 0.2)
// Unknown fields are warnings and are ignored: they go into `warnings` when given (the
// start-up check collects them), else they are logged. Every problem is collected; the
// error lists them one a line as "file: record: field: problem" (see ContentReader), e.g.
// "input_actions.json: maps[0].actions[0].bindings[0]: composite.up: unknown key 'Q1'".
struct InputActionSet {
    std::vector<std::string> controlSchemes;
    std::vector<InputActionMap> maps;

    static Result<InputActionSet> Parse(std::string_view text, std::string_view sourceName,
                                        ContentReport* warnings = nullptr);
    static Result<InputActionSet> Load(const std::filesystem::path& file,
                                       ContentReport* warnings = nullptr);

    InputActionMap* FindMap(std::string_view name);
    // Moves every map into the system (replacing maps of the same names); the set is
    // left without maps.
    void MoveInto(InputSystem& system);
};

}  // namespace engine
