#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class Renderer;
struct Material;
}  // namespace engine

namespace engine::ui {

// The screen wipes an Image can draw instead of its plain fill, picked by its material's
// shader name. Both read the float "_Offset": 0 leaves the rectangle clear, 1 covers it
// whole, values between cover part of it (clamped to 0..1).
//
//   "UI/Wipe/Scroll"  a band with a slanted leading edge sweeping across from the left;
//                     "_Flip" 1 mirrors it, sweeping in from the right.
//   "UI/Wipe/Circle"  an iris closing on the centre: the outside of a circle whose radius
//                     shrinks from the rectangle's half diagonal to nothing.
inline constexpr std::string_view kScrollWipeShader = "UI/Wipe/Scroll";
inline constexpr std::string_view kCircleWipeShader = "UI/Wipe/Circle";

bool IsWipeShader(std::string_view shader);

// Paints the wipe of `material` over `screen` (pixels, y down) in `color`; false, drawing
// nothing, when the material's shader is not a wipe.
bool PaintWipe(Renderer& renderer, const Rect& screen, const Material& material, Color color);

}  // namespace engine::ui
