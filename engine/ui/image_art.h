#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class Renderer;
struct SpriteSheet;
}  // namespace engine

namespace engine::ui {

// Pixel art in an interface rectangle: the sheet's default strip at `artTime` seconds, centred,
// as large as fits with every art pixel a whole number of screen pixels (an icon in a slot is
// as crisp as it is on the floor); only a rectangle smaller than the frame shrinks it.
void PaintImageArt(Renderer& renderer, const SpriteSheet& sheet, const Rect& screen, Color tint,
                   double artTime);

}  // namespace engine::ui
