/*
 * Works out where sheet frames land on screen and draws them through the renderer, keeping no
 * state. Dest gives the unturned rectangle from anchor, pivot and scale, and TurnedDest moves it
 * for the angle. Bounds and Paint both start from that pair, so the reported area matches the
 * drawn frame. PaintNineSlice takes its target rectangle from the caller instead and cuts one
 * frame into up to nine draws.
 */
#include "engine/render/sheet_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/renderer.h"
#include "engine/render/camera_view.h"

namespace engine {

Rect SheetPainter::Dest(const SpriteSheet& sheet, const SheetStrip& strip,
                        const SheetPlacement& placement) {
    float w = float(sheet.frameSize.x), h = float(sheet.frameSize.y);
    // Mirroring moves the pivot to the other side of the frame, so the same picture point stays on
    // the anchor: in a frame 32 wide, a pivot at 10 becomes 22.
    float px = placement.flipX ? w - strip.pivot.x : strip.pivot.x;
    float py = placement.flipY ? h - strip.pivot.y : strip.pivot.y;
    // The stretch enters both the pivot offset and the width, so a stretched frame grows away from
    // the pivot, which stays on the anchor.
    float wide = placement.artPixel * placement.stretchX;
    float left = placement.anchor.x - px * wide;
    float top = placement.anchor.y - py * placement.artPixel;
    float right = left + w * wide;
    float bottom = top + h * placement.artPixel;
    if (placement.snap) {
        // Rounds the edges, not the size, so frames that share an edge round it to the same pixel.
        // The width can then vary by a pixel: 10.3 wide from 0 covers 10 pixels, from 0.4 it
        // covers 11.
        left = SnapToPixel(left);
        top = SnapToPixel(top);
        right = SnapToPixel(right);
        bottom = SnapToPixel(bottom);
    }
    return {left, top, right - left, bottom - top};
}

namespace {

// The turned frame as the renderer draws it: unturned, its centre moved to where the turn
// about the anchor puts it (the renderer turns it about its own centre).
Rect TurnedDest(Rect dest, const SheetPlacement& placement) {
    // An unturned frame keeps the edges Dest snapped; a turned one is not snapped again after its
    // centre moves.
    if (placement.angle == 0) return dest;
    float radians = placement.angle * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    // The offset from the anchor to the frame's centre is what turns. At 90 degrees a centre 10
    // pixels right of the anchor (dx 10, dy 0) ends 10 pixels above it.
    float dx = dest.x + dest.w / 2 - placement.anchor.x;
    float dy = dest.y + dest.h / 2 - placement.anchor.y;
    // Counterclockwise on a screen whose y grows downward.
    float cx = placement.anchor.x + dx * c + dy * s;
    float cy = placement.anchor.y - dx * s + dy * c;
    return {cx - dest.w / 2, cy - dest.h / 2, dest.w, dest.h};
}

}  // namespace

Rect SheetPainter::Bounds(const SpriteSheet& sheet, const SheetStrip& strip,
                          const SheetPlacement& placement) {
    Rect dest = TurnedDest(Dest(sheet, strip, placement), placement);
    if (placement.angle == 0) return dest;
    float radians = placement.angle * std::numbers::pi_v<float> / 180.0f;
    float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // Size of the upright box around the turned frame: 20 x 10 turned by 90 degrees gives 10 x 20.
    // The box keeps the turned frame's centre.
    float w = dest.w * c + dest.h * s, h = dest.w * s + dest.h * c;
    return {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
}

void SheetPainter::Paint(Renderer& renderer, const SpriteSheet& sheet, const SheetStrip& strip,
                         int frame, const SheetPlacement& placement, Color tint, float flash,
                         Color flashColor) {
    ImageDraw draw;
    draw.image = sheet.imageId;
    draw.path = sheet.image;
    // A frame number out of range shows the first or last frame. The strip needs at least one
    // frame, since clamp requires its upper bound not to be below the lower.
    draw.source = sheet.FrameSource(strip, std::clamp(frame, 0, strip.frames - 1));
    draw.dest = TurnedDest(Dest(sheet, strip, placement), placement);
    draw.flipX = placement.flipX;
    draw.flipY = placement.flipY;
    draw.angle = placement.angle;
    draw.tint = tint;
    draw.flash = flash;
    draw.flashColor = flashColor;
    renderer.DrawImage(draw);
}

void SheetPainter::PaintNineSlice(Renderer& renderer, const SpriteSheet& sheet,
                                  const SheetStrip& strip, int frame, int corner, Rect dest,
                                  float artPixel, Color tint) {
    Rect source = sheet.FrameSource(strip, std::clamp(frame, 0, strip.frames - 1));
    // Integer halving keeps opposite source corners apart: a frame 15 pixels on its shorter side
    // allows corners of 7 at most.
    float c = float(std::clamp(corner, 0, std::min(sheet.frameSize.x, sheet.frameSize.y) / 2));
    // Corners shrink on a panel smaller than two of them, so they never overlap.
    float screenCorner = std::min({c * artPixel, dest.w / 2, dest.h / 2});
    // Four cut positions per axis, piece i lying between cuts i and i + 1. The source cuts stay at
    // c even when the screen corners shrink, so small panels show whole corners scaled down, not
    // cropped ones.
    float sx[4] = {source.x, source.x + c, source.x + source.w - c, source.x + source.w};
    float sy[4] = {source.y, source.y + c, source.y + source.h - c, source.y + source.h};
    // Neighbouring pieces use the same rounded inner cut, so no gap opens between them; the outer
    // edges stay as given. For x 10, width 100, corner 8 and artPixel 2.25 the cuts are 10, 28, 92
    // and 110.
    float dx[4] = {dest.x, SnapToPixel(dest.x + screenCorner),
                   SnapToPixel(dest.x + dest.w - screenCorner), dest.x + dest.w};
    float dy[4] = {dest.y, SnapToPixel(dest.y + screenCorner),
                   SnapToPixel(dest.y + dest.h - screenCorner), dest.y + dest.h};
    ImageDraw draw;
    draw.image = sheet.imageId;
    draw.path = sheet.image;
    draw.tint = tint;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            draw.source = {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            draw.dest = {dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            // Some pieces can be empty: a corner of 0 leaves only the middle one, and a panel
            // exactly two corners wide has no middle column.
            if (draw.source.w <= 0 || draw.source.h <= 0 || draw.dest.w <= 0 || draw.dest.h <= 0)
                continue;
            renderer.DrawImage(draw);
        }
    }
}

}  // namespace engine
