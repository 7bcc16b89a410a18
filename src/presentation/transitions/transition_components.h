#pragma once

#include "engine/core/template_library.h"

// Lets scene files name "TransitionCanvasManager", "ResultUI" and "StageMapUI":
//
//   { "type": "TransitionCanvasManager",
//     "transitionEffects": [ { "type": "Scroll", "image": "ScrollWipe",
//                              "hiddenValue": 0, "shownValue": 1 } ],
//     "resultPanel": "ResultPanel", "stageMapPanel": "StageMapPanel",
//     "locationTextHoldSeconds": 10, "floorFormat": "B{0}", "transitionDuration": 1,
//     "popupFadeDuration": 0.5, "coverOnWake": "Circle" }
//   { "type": "ResultUI", "confirmButtonPath": "ConfirmButton" }
//
// Wipe types are "Scroll" or "Circle"; "image" and the panels are child
// paths from the component's object. Unknown types and bad numbers fail the file with the
// field named.
void RegisterTransitionComponents(engine::ComponentFactory& factory);
