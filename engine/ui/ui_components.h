#pragma once

#include "engine/core/template_library.h"

namespace engine::ui {

// Lets template and scene files name "RectTransform", "CanvasGroup", "Image", "Slider",
// "Text", "LocalizedText", "OverlayCanvas", "Button", "Canvas", "RectMask", "DragEvents",
// "VerticalLayoutGroup", "GridLayoutGroup", "ScrollRect" and "Typewriter" (docs/ui.md):
//
//   { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
//     "pivot": [0.5, 1], "anchoredPosition": [0, -8], "sizeDelta": [200, 8],
//     "scale": [1, 1] }
//   { "type": "CanvasGroup", "alpha": 0, "interactable": true, "blocksRaycasts": true }
//   { "type": "Image", "color": "#d04648", "sprite": "Icon_Heart",
//     "border": "#8595a1", "outline": "#140c1c", "material": "UI/Wipe/Scroll" }
//   { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
//     "fillRect": "Fill Area/Fill" }
//   { "type": "Text", "text": "B1", "color": "#ffffff", "fontSize": 12,
//     "alignment": "Center", "richText": true }
//   { "type": "OverlayCanvas" }
//   { "type": "Button", "interactable": true, "normalColor": "#292b38",
//     "highlightedColor": "#8c6b2e" }
//   { "type": "Canvas", "sortingOrder": 100 }
//   { "type": "RectMask" }   { "type": "DragEvents" }
//   { "type": "VerticalLayoutGroup", "padding": [4, 4, 2, 2], "spacing": 2,
//     "childAlignment": "UpperLeft", "controlChildWidth": false }
//   { "type": "GridLayoutGroup", "padding": [0, 0, 0, 0], "cellSize": [16, 16],
//     "spacing": [2, 2], "constraintCount": 4, "childAlignment": "UpperCenter" }
//   { "type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
//     "scrollSensitivity": 16 }
//   { "type": "Typewriter", "charactersPerSecond": 40, "disappearCharactersPerSecond": 80,
//     "useUnscaledTime": true, "typingEnabled": true }
//
// Every key is optional. Pairs are [x, y] of finite numbers (scale may carry a z); anchors
// and pivot default to the centre, sizeDelta and anchoredPosition to 0, alpha to 1, colours
// ("#rrggbb" or "#rrggbbaa") to white with no border or outline. "fillRect" is a path of
// child names from the slider's object, looked up when the slider wakes. "material" names a
// screen wipe (wipe_painter.h); each image gets a material of its own. "alignment" is
// "Left", "Center" (the default) or "Right"; "childAlignment" one of UpperLeft (the default),
// UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
// LowerRight; "padding" is [left, right, top, bottom]. Bad values fail the template at load
// time with the field named.
void RegisterUiComponents(ComponentFactory& factory);

}  // namespace engine::ui
