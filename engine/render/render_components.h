#pragma once

#include "engine/core/template_library.h"

namespace engine {

// Lets template files name "SpriteRenderer", "TextRenderer" and "Camera":
//
//   { "type": "SpriteRenderer", "sprite": "Enemy_Slime", "color": "#ffffffff",
//     "sortingLayer": "Default", "sortingOrder": 9994, "flipX": false, "flipY": false,
//     "size": [1, 1] }
//   { "type": "TextRenderer", "text": "3", "color": "#ffe080", "pixelHeight": 16,
//     "worldHeight": 0.5, "alignment": "center", "shadow": "#000000",
//     "sortingLayer": "Default", "sortingOrder": 0 }
//   { "type": "Camera", "orthographicSize": 5, "pixelsPerUnit": 32, "pixelSnapping": true,
//     "background": "#0f0f14", "isMain": true }
//
// Every key is optional. Colours are "#rrggbb" or "#rrggbbaa"; a text with "worldHeight"
// zooms with the camera, else it keeps "pixelHeight". Bad values fail the template at load
// time with the field named; a sorting layer the game has not defined yet is only known
// when the object is built, and then logs a warning.
void RegisterRenderComponents(ComponentFactory& factory);

}  // namespace engine
