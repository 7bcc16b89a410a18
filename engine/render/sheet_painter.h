#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/sprite_sheet.h"

namespace engine {

class Renderer;

// Where one frame of a sheet lands: the screen point of the object's position, the size of
// one art pixel in screen pixels, and the mirroring (the pivot mirrors with the frame).
struct SheetPlacement {
    Vec2 anchor;
    float artPixel = 1;
    bool flipX = false;
    bool flipY = false;
    // Corners on whole screen pixels, so neighbouring tiles meet without a seam.
    bool snap = true;
    // Degrees counterclockwise about the anchor (a shot flying up, a beam along a column).
    float angle = 0;
    // How much wider than artPixel one art pixel is drawn: a beam stretched along its line.
    float stretchX = 1;
};

// Draws sheet frames and nine-slice pictures through Renderer::DrawImage.
class SheetPainter {
  public:
    // The frame's rectangle before its turn (Paint turns it about the anchor).
    static Rect Dest(const SpriteSheet& sheet, const SheetStrip& strip,
                     const SheetPlacement& placement);
    // The screen rectangle the turned frame covers.
    static Rect Bounds(const SpriteSheet& sheet, const SheetStrip& strip,
                       const SheetPlacement& placement);
    static void Paint(Renderer& renderer, const SpriteSheet& sheet, const SheetStrip& strip,
                      int frame, const SheetPlacement& placement, Color tint, float flash = 0,
                      Color flashColor = Color::White());

    // A panel or button from one frame: its `corner`-pixel corners drawn unscaled (times
    // artPixel), its edges stretched along, its middle stretched both ways, into `dest`.
    static void PaintNineSlice(Renderer& renderer, const SpriteSheet& sheet,
                               const SheetStrip& strip, int frame, int corner, Rect dest,
                               float artPixel, Color tint);
};

}  // namespace engine
