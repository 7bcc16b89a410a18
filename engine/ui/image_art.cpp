/*
 * Fits a sprite frame into a rectangle by picking one scale for both axes, then hands the strip's
 * current frame to SheetPainter.
 */
#include "engine/ui/image_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sheet_painter.h"
#include "engine/render/sprite_sheet.h"

namespace engine::ui {

void PaintImageArt(Renderer& renderer, const SpriteSheet& sheet, const Rect& screen, Color tint,
                   double artTime) {
    if (tint.a <= 0 || sheet.strips.empty()) return;
    const float w = float(sheet.frameSize.x), h = float(sheet.frameSize.y);
    if (w <= 0 || h <= 0) return;
    float artPixel = std::min(screen.w / w, screen.h / h);
    if (artPixel <= 0) return;
    // Rounding down keeps the frame inside the rectangle: a 16-pixel frame in 40 pixels gives 2.5,
    // drawn at 2.
    if (artPixel >= 1) artPixel = std::floor(artPixel);
    const SheetStrip& strip = sheet.DefaultStrip();
    SheetPlacement placement;
    placement.artPixel = artPixel;
    // The anchor is where the strip's pivot lands, so the pivot's distance from the frame's middle
    // is added to the rectangle's centre.
    placement.anchor = {screen.x + screen.w / 2 + (strip.pivot.x - w / 2) * artPixel,
                        screen.y + screen.h / 2 + (strip.pivot.y - h / 2) * artPixel};
    SheetPainter::Paint(renderer, sheet, strip, strip.FrameAt(artTime), placement, tint);
}

}  // namespace engine::ui
