#pragma once

#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/platform/renderer.h"
#include "engine/render/sorted_renderer.h"

namespace engine {

// World-space text, sorted with the sprites. The text block (every line) is centred
// vertically on the object's position; `alignment` places it left of, centred on or
// right of that point. Its height is either fixed in screen pixels (labels that must stay
// legible whatever the zoom) or given in world units (text that belongs to the scene and
// zooms with it). Text is never rotated or mirrored.
class TextRenderer : public SortedRenderer {
  public:
    static constexpr float kDefaultPixelHeight = 16;

    TextRenderer() = default;
    explicit TextRenderer(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    // Line height in screen pixels, whatever the camera's zoom.
    void SetPixelHeight(float pixels);
    // Line height in world units, scaled by the camera like a sprite.
    void SetWorldHeight(float units);
    bool heightInWorldUnits() const { return worldHeight_.has_value(); }
    // The line height in screen pixels for a camera drawing `unitPixels` per world unit,
    // rounded to whole pixels (fonts come in whole sizes).
    float LineHeightFor(float unitPixels) const;

    TextAlign alignment() const { return align_; }
    void SetAlignment(TextAlign align) { align_ = align; }

    // A copy one pixel down and right behind the text, for legibility over busy ground.
    std::optional<Color> shadowColor() const { return shadow_; }
    void SetShadowColor(std::optional<Color> color) { shadow_ = color; }

    Rect ScreenBounds(const DrawContext& context) const override;
    void Draw(const DrawContext& context) const override;

  private:
    // Top of the first line at the alignment point.
    Vec2 Anchor(const DrawContext& context, Vec2 measured) const;

    std::string text_;
    Color color_ = Color::White();
    float pixelHeight_ = kDefaultPixelHeight;
    std::optional<float> worldHeight_;
    TextAlign align_ = TextAlign::Center;
    std::optional<Color> shadow_;
};

}  // namespace engine
