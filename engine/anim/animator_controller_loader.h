#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine {

struct ContentReport;

// Reads an animator controller from its JSON file:
//
//   {
//     "defaultState": "Idle",
//     "parameters": [
//       { "name": "Move",        "kind": "bool" },
//       { "name": "AttackSpeed", "kind": "float", "default": 1 },
//       { "name": "idleRandom",  "kind": "int",   "default": 0 },
//       { "name": "Die",         "kind": "trigger" }
//     ],
//     "states": [
//       { "name": "Idle", "length": 0.5, "loop": true },
//       { "name": "Attack", "length": 0.4, "speed": 1, "speedParameter": "AttackSpeed",
//         "events": [ { "time": 0.1, "handler": "OnChangeColorOverTime", "argument": 0.15 },
//                     { "time": 0.5, "handler": "OnAttackTiming" } ] },
//       { "name": "Die", "length": 0.6 }
//     ],
//     "transitions": [
//       { "from": "Any", "to": "Die", "canTransitionToSelf": false,
//         "conditions": [ { "parameter": "Die", "mode": "trigger" } ] },
//       { "from": "Idle", "to": "Attack",
//         "conditions": [ { "parameter": "AttackSpeed", "mode": "greater", "threshold": 0 } ] },
//       { "from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1 }
//     ]
//   }
//
// Parameters: "name" (unique), "kind" ("bool", "int", "float", "trigger"), optional
// "default" (a boolean for bool and trigger, a whole number for int, a number for float;
// false or 0 when absent).
// States: "name" (unique, not "Any"), "length" (seconds, not negative; 0 only for a
// state that does not loop), optional "loop" (false), "speed" (1, not negative),
// "speedParameter" (a float parameter), "events" (each "time" in 0..1, "handler", and
// optional "argument" (number) and "text" (string)).
// Transitions: "from" (a state or "Any"), "to" (a state), optional "conditions", each
// "parameter" and "mode": "true"/"false" for bools, "trigger" for triggers (the default
// there), "greater"/"less"/"equals"/"notEqual" with a "threshold" for ints (a whole
// number) and floats; "hasExitTime" (true when "exitTime" is given) and "exitTime"
// (normalized, not negative, 1 when absent); "canTransitionToSelf" (true; Any only).
// An Any-state transition needs a condition and cannot have an exit time.
// "defaultState" is optional: the first state when absent.
//
// Every problem is reported in one error, one line each, naming the source, the record
// and the field, e.g. "hero.json: transitions[2] (Idle -> Attack).conditions[0]: parameter:
// unknown parameter 'Atack'". Unknown fields are warnings and are ignored: they go into
// `warnings` when given (the start-up check collects them), else they are logged.
Result<AnimatorController> AnimatorControllerFromJson(const Json& document, std::string name,
                                                      std::string_view source,
                                                      ContentReport* warnings = nullptr);
Result<AnimatorController> AnimatorControllerFromText(std::string_view text, std::string name,
                                                      std::string_view source,
                                                      ContentReport* warnings = nullptr);
// The controller is named after the file's stem ("hero.json" gives "hero").
Result<AnimatorController> LoadAnimatorControllerFile(const std::filesystem::path& file,
                                                      ContentReport* warnings = nullptr);

}  // namespace engine
