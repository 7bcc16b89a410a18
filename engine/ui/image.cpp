/*
 * Paints an image by the first way that applies: a wipe from its material, a sprite's sheet art, a
 * sprite's procedural look, or a flat box with optional frame lines. Paint receives its rectangle
 * already in screen pixels and changes nothing but the cached look. Enabling and disabling mark
 * the draw system dirty.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera_view.h"
#include "engine/render/material.h"
#include "engine/render/sheet_painter.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/ui/wipe_painter.h"

namespace engine::ui {

namespace {

Color Faded(Color c, float alpha) {
    return c.WithAlpha(c.a * alpha);
}

// A frame `line` wide just inside `r`, as four boxes that never overlap, so a translucent
// colour is laid down once everywhere.
void FillRing(Renderer& renderer, const Rect& r, float line, Color color) {
    if (color.a <= 0) return;
    // Too thin to leave a hole, so the frame becomes one solid box; four strips would overlap
    // here.
    if (r.w <= 2 * line || r.h <= 2 * line) {
        renderer.FillRect(r, color);
        return;
    }
    renderer.FillRect({r.x, r.y, r.w, line}, color);
    renderer.FillRect({r.x, r.y + r.h - line, r.w, line}, color);
    // The sides start below the top strip and stop above the bottom one, leaving the corners to
    // those two.
    renderer.FillRect({r.x, r.y + line, line, r.h - 2 * line}, color);
    renderer.FillRect({r.x + r.w - line, r.y + line, line, r.h - 2 * line}, color);
}

// Sizes stop at zero, which Paint tests before drawing further inside.
Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

// A picture without a border keeps its art pixels square and whole: the largest whole number
// of canvas units per art pixel that fits the rectangle, centred in it. Only a rectangle
// smaller than the picture shrinks it, to fit.
Rect PictureDest(const SpriteSheet& sheet, const Rect& screen, float unit) {
    float w = float(sheet.frameSize.x), h = float(sheet.frameSize.y);
    float fit = std::min(screen.w / (w * unit), screen.h / (h * unit));
    // With unit 2, a 16 x 16 frame in a 100 x 60 rectangle fits 1.875 times, floored to 1: each
    // art pixel takes 2 screen pixels and the picture is 32 x 32, centred at (34, 14).
    float artPixel = fit >= 1 ? std::floor(fit) * unit : fit * unit;
    float left = SnapToPixel(screen.x + (screen.w - w * artPixel) / 2);
    float top = SnapToPixel(screen.y + (screen.h - h * artPixel) / 2);
    return {left, top, SnapToPixel(left + w * artPixel) - left,
            SnapToPixel(top + h * artPixel) - top};
}

void PaintPicture(Renderer& renderer, const SpriteSheet& sheet, const Rect& screen, Color tint,
                  float unit, double time) {
    const SheetStrip& strip = sheet.DefaultStrip();
    const int frame = strip.FrameAt(time);
    // A bordered sheet fills the whole rectangle, so it skips the centring in PictureDest.
    if (sheet.border > 0) {
        SheetPainter::PaintNineSlice(renderer, sheet, strip, frame, sheet.border, screen, unit,
                                     tint);
        return;
    }
    ImageDraw draw;
    draw.image = sheet.imageId;
    draw.path = sheet.image;
    draw.source = sheet.FrameSource(strip, frame);
    draw.dest = PictureDest(sheet, screen, unit);
    draw.tint = tint;
    renderer.DrawImage(draw);
}

}  // namespace

void Image::SetSprite(std::string sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // The cached look belongs to the old name; clearing it makes the next paint resolve the new
    // one.
    look_ = nullptr;
}

const SpriteLook& Image::Look(SpriteDrawSystem& looks) const {
    // The generation check keeps a pointer into the table from being used after the table has
    // changed.
    if (!look_ || lookGeneration_ != looks.looks().generation()) {
        look_ = &looks.ResolveLook(sprite_);
        lookGeneration_ = looks.looks().generation();
    }
    return *look_;
}

void Image::Paint(Renderer& renderer, const Rect& screen, float alpha, float linePixels,
                  SpriteDrawSystem* looks) const {
    // A false result means the material's shader drew no wipe, and painting goes on as if there
    // were no material.
    if (material_ && PaintWipe(renderer, screen, *material_, Faded(color_, alpha))) return;
    // With a sprite name but no looks table, the image falls through to the flat box.
    if (!sprite_.empty() && looks) {
        const SpriteLook& look = Look(*looks);
        if (look.sheet) {
            PaintPicture(renderer, *look.sheet, screen, Faded(color_, alpha), linePixels,
                         looks->artTime());
            return;
        }
        SpritePlacement placement;
        placement.center = {screen.x + screen.w / 2, screen.y + screen.h / 2};
        placement.size = {screen.w, screen.h};
        SpriteColors colors;
        colors.fill = Faded(look.fill * color_, alpha);
        if (look.outline) colors.outline = Faded(*look.outline * color_, alpha);
        colors.letter = Faded(look.LetterColor() * color_, alpha);
        SpritePainter::Paint(renderer, look, placement, colors, linePixels);
        return;
    }
    Rect inner = screen;
    if (outline_) {
        // With 2-pixel lines, a 100 x 40 box shrinks to 96 x 36 after the outline and 92 x 32
        // after the border. A fully transparent line draws nothing but still takes its width.
        FillRing(renderer, inner, linePixels, Faded(*outline_, alpha));
        inner = Inset(inner, linePixels);
    }
    if (border_ && inner.w > 0 && inner.h > 0) {
        FillRing(renderer, inner, linePixels, Faded(*border_, alpha));
        inner = Inset(inner, linePixels);
    }
    Color fill = Faded(color_, alpha);
    // The lines may have used up a small rectangle, leaving nothing to fill.
    if (inner.w > 0 && inner.h > 0 && fill.a > 0) renderer.FillRect(inner, fill);
}

void Image::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void Image::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
