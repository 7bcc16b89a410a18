/*
 * Sizes, places and draws one block of text. Bounds and drawing take the same path: LineHeightFor
 * picks the pixel height, the text is measured at it, and Anchor turns the measured size into a
 * top position, so a change to one step reaches both.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

void TextRenderer::SetPixelHeight(float pixels) {
    pixelHeight_ = std::max(1.0f, pixels);
    // Clearing the world height is what switches modes, since LineHeightFor prefers it whenever it
    // is set.
    worldHeight_.reset();
}

void TextRenderer::SetWorldHeight(float units) {
    worldHeight_ = std::max(0.0f, units);
}

float TextRenderer::LineHeightFor(float unitPixels) const {
    float pixels = worldHeight_ ? *worldHeight_ * unitPixels : pixelHeight_;
    return SnapToPixel(pixels);
}

Vec2 TextRenderer::Anchor(const DrawContext& context, Vec2 measured) const {
    Vec2 at = context.view.WorldToScreen(transform().position());
    // Screen y grows downward: a block 40 pixels high at y 100 starts at 80.
    at.y -= measured.y * 0.5f;
    return context.view.snap ? Vec2{SnapToPixel(at.x), SnapToPixel(at.y)} : at;
}

Rect TextRenderer::ScreenBounds(const DrawContext& context) const {
    float height = LineHeightFor(context.view.unitPixels);
    if (text_.empty() || height < 1) return {};
    Vec2 size = context.renderer.MeasureText(text_, height);
    Vec2 at = Anchor(context, size);
    float left = align_ == TextAlign::Left     ? at.x
                 : align_ == TextAlign::Center ? at.x - size.x * 0.5f
                                               : at.x - size.x;
    // One pixel more each way for the shadow.
    return {left - 1, at.y - 1, size.x + 2, size.y + 2};
}

void TextRenderer::Draw(const DrawContext& context) const {
    float height = LineHeightFor(context.view.unitPixels);
    if (text_.empty() || height < 1) return;
    Vec2 at = Anchor(context, context.renderer.MeasureText(text_, height));
    if (shadow_) {
        // The alphas multiply so that fading text takes its shadow along; at 0.5 each, the shadow
        // gets 0.25.
        Color shadow = shadow_->WithAlpha(shadow_->a * color_.a);
        context.renderer.DrawText(text_, at + Vec2{1, 1}, height, shadow, align_);
    }
    context.renderer.DrawText(text_, at, height, color_, align_);
}

}  // namespace engine
