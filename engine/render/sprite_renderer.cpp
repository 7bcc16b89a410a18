#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_painter.h"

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
