#pragma once

#include <optional>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/sprite_look.h"

namespace engine {

class Renderer;

// Where a look lands on screen: the box's centre and size in screen pixels, its rotation
// (radians, counter-clockwise as seen on screen) and its mirroring.
struct SpritePlacement {
    Vec2 center;
    Vec2 size;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    // Round corners of axis-aligned boxes and polygon points to whole pixels.
    bool snap = true;
};

// The colours one sprite is drawn in this frame, already tinted and flashed.
struct SpriteColors {
    Color fill;
    std::optional<Color> outline;
    Color letter;
    // A band `lineWidth` wide around the outside of the shape, drawn behind it.
    std::optional<Color> glow;
};

// Draws procedural looks with the Renderer's primitives, back to front: the glow band,
// the shape in the outline colour, the shape inset by one line width in the fill colour
// (or the whole shape in the fill colour without an outline), then the letter.
class SpritePainter {
  public:
    static void Paint(Renderer& renderer, const SpriteLook& look, const SpritePlacement& placement,
                      const SpriteColors& colors, float lineWidth);
    // Screen area the painting may touch, glow band included.
    static Rect Bounds(const SpritePlacement& placement, float glowWidth);
};

}  // namespace engine
