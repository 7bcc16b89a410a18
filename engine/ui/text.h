#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/platform/renderer.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

// A line (or lines, split at '\n' and <br>) of text in its object's RectTransform rectangle:
// centred vertically, placed left, centred or right by `alignment`. `fontSize` is the line
// height in canvas units, so text grows with the canvas zoom like the rest of the interface.
// It draws after the object's Image, over it, and fades with the canvas groups above it.
//
// With `richText` on (the default) the text's markup (rich_text.h: colours, bold, line breaks,
// named styles of the TextStyleSheet) is resolved when the text, the flag or the sheet
// changes, never per frame, and each run is drawn in its colour and weight; a run's colour
// takes the text colour's alpha too, so fades reach it. Off, the text shows exactly as
// written: for texts from outside (a server's, an error's) whose '<' means nothing.
//
// `visibleCharacters` shows only the first so many code points (a typewriter drives it); the
// rest keep their place, so typed text does not shift as it grows.
class Text final : public Component {
  public:
    static constexpr float kDefaultFontSize = 12;
    static constexpr size_t kAllCharacters = static_cast<size_t>(-1);

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    // The source, markup included.
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float fontSize() const { return fontSize_; }
    // Not finite or not above 0 falls back to the default.
    void SetFontSize(float size);
    TextAlign alignment() const { return align_; }
    void SetAlignment(TextAlign align) { align_ = align; }
    bool richText() const { return richText_; }
    void SetRichText(bool on);

    size_t visibleCharacters() const { return visible_; }
    void SetVisibleCharacters(size_t count) { visible_ = count; }
    // The text as shown, markup resolved (parsed now if it changed).
    const RichText& parsed() const;

    // Draws into `screen` (pixels, y down); `unitPixels` is the size of one canvas unit.
    void Paint(Renderer& renderer, const Rect& screen, float alpha, float unitPixels) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void MeasureRuns(Renderer& renderer, float pixels) const;

    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = kDefaultFontSize;
    TextAlign align_ = TextAlign::Center;
    bool richText_ = true;
    size_t visible_ = kAllCharacters;

    mutable RichText parsed_;
    mutable bool parsedValid_ = false;
    mutable uint64_t parsedStyles_ = 0;  // the sheet's generation parsed against
    // Run and line widths in pixels at measuredPixels_ (0: not measured).
    mutable std::vector<float> runWidths_;
    mutable std::vector<float> lineWidths_;
    mutable float measuredPixels_ = 0;
};

}  // namespace engine::ui
