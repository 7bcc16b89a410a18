#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sheet_painter.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprite_sheet.h"

namespace engine {

namespace {

SpritePlacement Place(const SpriteRenderer& sprite, const SpriteLook& look,
                      const CameraView& view) {
    const Transform& t = sprite.transform();
    Vec3 scale = t.lossyScale();
    SpritePlacement p;
    p.center = view.WorldToScreen(t.position());
    p.size = {sprite.size().x * std::abs(scale.x) * look.scale.x * view.unitPixels,
              sprite.size().y * std::abs(scale.y) * look.scale.y * view.unitPixels};
    p.angle = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    p.flipX = sprite.flipX() != (scale.x < 0);
    p.flipY = sprite.flipY() != (scale.y < 0);
    p.snap = view.snap;
    return p;
}

// Screen pixels per art pixel, times the object's scale: a cell of art fills a cell.
float ArtPixel(const CameraView& view, const SpriteSheet& sheet, float scale) {
    (void)sheet;
    return view.unitPixels / SpriteSheets::kPixelsPerUnit * scale;
}

SheetPlacement PlaceSheet(const SpriteRenderer& sprite, const SpriteSheet& sheet,
                          const CameraView& view) {
    const Transform& t = sprite.transform();
    Vec3 scale = t.lossyScale();
    SheetPlacement p;
    p.anchor = view.WorldToScreen(t.position());
    p.artPixel = ArtPixel(view, sheet, std::abs(scale.y));
    p.flipX = sprite.flipX() != (scale.x < 0);
    p.flipY = sprite.flipY() != (scale.y < 0);
    p.snap = view.snap;
    p.angle = t.rotation();
    if (scale.y != 0 && std::abs(scale.x) != std::abs(scale.y))
        p.stretchX = std::abs(scale.x / scale.y);
    return p;
}

// A picture with a border fills the renderer's size (times the object's scale) as a
// nine-slice, the way bars and frames must grow without their ends smearing.
Rect SlicedDest(const SpritePlacement& placement) {
    float left = placement.center.x - placement.size.x / 2;
    float top = placement.center.y - placement.size.y / 2;
    float right = left + placement.size.x, bottom = top + placement.size.y;
    if (placement.snap) {
        left = SnapToPixel(left);
        top = SnapToPixel(top);
        right = SnapToPixel(right);
        bottom = SnapToPixel(bottom);
    }
    return {left, top, right - left, bottom - top};
}

// The strip the object's animator is in, at the frame its state's clock has reached; the
// default strip on the game clock without one, a strip that plays once from when the
// renderer was enabled (an effect taken from its pool plays from its first frame). The
// animator's timing is left as it is: frames follow its clock, they do not drive it.
const SheetStrip& ChooseStrip(const SpriteRenderer& sprite, const SpriteSheet& sheet,
                              double gameTime, int& frame) {
    if (sheet.strips.size() > 1 || sheet.strips.front().frames > 1) {
        if (const Animator* animator = sprite.gameObject().GetComponentInParent<Animator>()) {
            if (const SheetStrip* strip = sheet.StripForState(animator->currentStateName())) {
                double seconds =
                    double(animator->normalizedTime()) * double(animator->currentClipLength());
                frame = strip->FrameAt(seconds);
                return *strip;
            }
        }
    }
    const SheetStrip& strip = sheet.DefaultStrip();
    frame = strip.FrameAt(strip.loop ? gameTime : gameTime - sprite.enabledTime());
    return strip;
}

// A still's strip named "variants" is a set of looks for one tile: each cell keeps the one
// its position picks, so a floor does not repeat and does not flicker.
int StillFrame(const SheetStrip& strip, Vec3 position, double gameTime) {
    if (strip.name != "variants") return strip.FrameAt(gameTime);
    auto x = static_cast<uint32_t>(static_cast<int32_t>(std::floor(position.x)));
    auto y = static_cast<uint32_t>(static_cast<int32_t>(std::floor(position.y)));
    uint32_t h = x * 73856093u ^ y * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h % uint32_t(strip.frames));
}

// The look's colour as this renderer draws it: tinted, then flashed.
Color Shade(Color base, Color tint, float hit, Color hitColor) {
    Color c = base * tint;
    float k = hit * hitColor.a;
    return {c.r + (hitColor.r - c.r) * k, c.g + (hitColor.g - c.g) * k,
            c.b + (hitColor.b - c.b) * k, c.a};
}

}  // namespace

void SpriteRenderer::SetSprite(std::string sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    look_ = nullptr;
}

const SpriteLook& SpriteRenderer::Look(SpriteDrawSystem& system) const {
    if (!look_ || lookGeneration_ != system.looks().generation()) {
        look_ = &system.ResolveLook(sprite_);
        lookGeneration_ = system.looks().generation();
    }
    return *look_;
}

Rect SpriteRenderer::ScreenBounds(const DrawContext& context) const {
    if (sprite_.empty()) return {};
    const SpriteLook& look = Look(context.system);
    if (look.sheet && look.sheet->border > 0) return SlicedDest(Place(*this, look, context.view));
    if (look.sheet)
        return SheetPainter::Bounds(*look.sheet, look.sheet->DefaultStrip(),
                                    PlaceSheet(*this, *look.sheet, context.view));
    return SpritePainter::Bounds(Place(*this, Look(context.system), context.view),
                                 context.view.LineWidth());
}

void SpriteRenderer::Draw(const DrawContext& context) const {
    if (sprite_.empty()) return;
    const SpriteLook& look = Look(context.system);

    float hit =
        properties_.HasFloat("_Hit") ? std::clamp(properties_.GetFloat("_Hit"), 0.0f, 1.0f) : 0.0f;
    Color hitColor =
        properties_.HasColor("_HitColor") ? properties_.GetColor("_HitColor") : Color::White();
    if (look.sheet) {
        int frame = 0;
        const SheetStrip& strip = ChooseStrip(*this, *look.sheet, context.system.artTime(), frame);
        if (look.sheet->border > 0) {
            SheetPainter::PaintNineSlice(context.renderer, *look.sheet, strip, frame,
                                         look.sheet->border,
                                         SlicedDest(Place(*this, look, context.view)),
                                         ArtPixel(context.view, *look.sheet, 1), color_);
            return;
        }
        SheetPainter::Paint(context.renderer, *look.sheet, strip, frame,
                            PlaceSheet(*this, *look.sheet, context.view), color_, hit, hitColor);
        return;
    }
    SpriteColors colors;
    colors.fill = Shade(look.fill, color_, hit, hitColor);
    if (look.outline) colors.outline = Shade(*look.outline, color_, hit, hitColor);
    colors.letter = Shade(look.LetterColor(), color_, hit, hitColor);
    if (properties_.HasColor("_LightingColor")) {
        Color glow = properties_.GetColor("_LightingColor");
        glow.a *= color_.a;
        if (glow.a > 0) colors.glow = glow;
    }
    SpritePainter::Paint(context.renderer, look, Place(*this, look, context.view), colors,
                         context.view.LineWidth());
}

void SpriteRenderer::DrawStill(const DrawContext& context, const SpriteLook& look, Vec3 position,
                               Vec2 size, Color tint) {
    if (look.sheet) {
        SheetPlacement placement;
        placement.anchor = context.view.WorldToScreen(position);
        placement.artPixel = ArtPixel(context.view, *look.sheet, 1);
        placement.snap = context.view.snap;
        const SheetStrip& strip = look.sheet->DefaultStrip();
        SheetPainter::Paint(context.renderer, *look.sheet, strip,
                            StillFrame(strip, position, context.system.artTime()), placement, tint);
        return;
    }
    SpritePlacement placement;
    placement.center = context.view.WorldToScreen(position);
    placement.size = {size.x * look.scale.x * context.view.unitPixels,
                      size.y * look.scale.y * context.view.unitPixels};
    placement.snap = context.view.snap;
    SpriteColors colors;
    colors.fill = look.fill * tint;
    if (look.outline) colors.outline = *look.outline * tint;
    colors.letter = look.LetterColor() * tint;
    SpritePainter::Paint(context.renderer, look, placement, colors, context.view.LineWidth());
}

}  // namespace engine
