#pragma once

#include "engine/core/template_library.h"

// Lets scene files name "PopupCanvasManager", "UIManager" and "ConfirmPopupUI":
//
//   { "type": "PopupCanvasManager", "continuePopup": "ContinuePrompt" }
//   { "type": "ConfirmPopupUI", "yesButtonPath": "YesButton", "noButtonPath": "NoButton",
//     "titleText": "Title", "descriptionText": "Message",
//     "behavior": "Modal", "animType": "RectScaleNormal", "closeButton": "", "dimImage": "Dim",
//     "dimClickToClose": true, "dimTargetAlpha": 0.8, "dimFadeInDuration": 0.12,
//     "dimFadeOutDuration": 0.12, "contentRoot": "Panel", "scaleInDuration": 0.25,
//     "scaleOutDuration": 0.2, "contentFadeInDuration": 0.2, "contentFadeOutDuration": 0.15,
//     "useUnscaledTime": true, "cancelCloses": true, "unansweredConfirms": false }
//
// Parts are child paths from the popup's object; "behavior" is "Modal" or "Floating",
// "animType" "None", "RectScaleNormal" or "RectFade". Unknown names and durations below 0
// fail the file with the field named.
void RegisterPopupComponents(engine::ComponentFactory& factory);
