#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/platform/renderer.h"

namespace engine::ui {

// A line (or lines, split at '\n') of text in its object's RectTransform rectangle: centred
// vertically, placed left, centred or right by `alignment`. `fontSize` is the line height
// in canvas units, so text grows with the canvas zoom like the rest of the interface. It
// draws after the object's Image, over it, and fades with the canvas groups above it.
class Text final : public Component {
  public:
    static constexpr float kDefaultFontSize = 12;

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float fontSize() const { return fontSize_; }
    // Not finite or not above 0 falls back to the default.
    void SetFontSize(float size);
    TextAlign alignment() const { return align_; }
    void SetAlignment(TextAlign align) { align_ = align; }

    // Draws into `screen` (pixels, y down); `unitPixels` is the size of one canvas unit.
    void Paint(Renderer& renderer, const Rect& screen, float alpha, float unitPixels) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = kDefaultFontSize;
    TextAlign align_ = TextAlign::Center;
};

}  // namespace engine::ui
