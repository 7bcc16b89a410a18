#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/platform/renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_look.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/image_art.h"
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
    if (r.w <= 2 * line || r.h <= 2 * line) {
        renderer.FillRect(r, color);
        return;
    }
    renderer.FillRect({r.x, r.y, r.w, line}, color);
    renderer.FillRect({r.x, r.y + r.h - line, r.w, line}, color);
    renderer.FillRect({r.x, r.y + line, line, r.h - 2 * line}, color);
    renderer.FillRect({r.x + r.w - line, r.y + line, line, r.h - 2 * line}, color);
}

Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

}  // namespace

void Image::SetSprite(std::string sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    look_ = nullptr;
}

const SpriteLook& Image::Look(SpriteDrawSystem& looks) const {
    if (!look_ || lookGeneration_ != looks.looks().generation()) {
        look_ = &looks.ResolveLook(sprite_);
        lookGeneration_ = looks.looks().generation();
    }
    return *look_;
}

void Image::Paint(Renderer& renderer, const Rect& screen, float alpha, float linePixels,
                  SpriteDrawSystem* looks) const {
    if (material_ && PaintWipe(renderer, screen, *material_, Faded(color_, alpha))) return;
    if (!sprite_.empty() && looks) {
        const SpriteLook& look = Look(*looks);
        if (look.sheet) {
            PaintImageArt(renderer, *look.sheet, screen, Faded(color_, alpha), looks->artTime());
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
        FillRing(renderer, inner, linePixels, Faded(*outline_, alpha));
        inner = Inset(inner, linePixels);
    }
    if (border_ && inner.w > 0 && inner.h > 0) {
        FillRing(renderer, inner, linePixels, Faded(*border_, alpha));
        inner = Inset(inner, linePixels);
    }
    Color fill = Faded(color_, alpha);
    if (inner.w > 0 && inner.h > 0 && fill.a > 0) renderer.FillRect(inner, fill);
}

void Image::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void Image::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
