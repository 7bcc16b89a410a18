#pragma once

#include "engine/core/template_library.h"

// Lets scene files name "TransitionCanvasManager", "ResultUI", "StageMapUI",
// "PopupCanvasManager" and "ConfirmPopupUI":
//
//   { "type": "TransitionCanvasManager",
//     "transitionEffects": [ { "type": "Scroll", "image": "ScrollWipe",
//                              "hiddenValue": 0, "shownValue": 1 } ],
//     "resultPanel": "ResultPanel", "stageMapPanel": "StageMapPanel",
//     "locationTextHoldSeconds": 10, "floorFormat": "B{0}", "transitionDuration": 1,
//     "popupFadeDuration": 0.5, "coverOnWake": "Circle" }
//   { "type": "ResultUI", "confirmButtonPath": "ConfirmButton" }
//   { "type": "PopupCanvasManager", "continuePopup": "ContinuePrompt" }
//   { "type": "ConfirmPopupUI", "yesButtonPath": "YesButton", "noButtonPath": "NoButton" }
//
// Wipe types are "Scroll" or "Circle"; "image", the panels and "continuePopup" are child
// paths from the component's object. Unknown types and bad numbers fail the file with the
// field named.
void RegisterTransitionComponents(engine::ComponentFactory& factory);
