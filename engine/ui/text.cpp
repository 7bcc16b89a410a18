/*
 * Turns a source string into runs of styled text and hands them to the renderer. parsed()
 * refreshes the cached runs, MeasureRuns caches their widths for one pixel size, and Paint walks
 * both to place each run. Setters that change the source only mark the parse stale, so several
 * changes in a row cost one parse at the next use. The caches are mutable because const methods
 * fill them.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

namespace {

// Null when there is no current runtime or it holds no style sheet; parsed() then parses without
// one.
const TextStyleSheet* CurrentStyles() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->TryService<TextStyleSheet>() : nullptr;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    parsedValid_ = false;
}

void Text::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    parsedValid_ = false;
}

void Text::SetFontSize(float size) {
    fontSize_ = std::isfinite(size) && size > 0 ? size : kDefaultFontSize;
}

const RichText& Text::parsed() const {
    const TextStyleSheet* styles = richText_ ? CurrentStyles() : nullptr;
    // Without a sheet, or with rich text off, the generation counts as 0, so going from a sheet at
    // generation 3 to none parses again.
    const uint64_t generation = styles ? styles->generation() : 0;
    if (!parsedValid_ || generation != parsedStyles_) {
        ParseRichText(text_, richText_, styles, parsed_);
        parsedValid_ = true;
        parsedStyles_ = generation;
        // The widths belong to the old runs. Paint's sizes are at least 1, so 0 matches none of
        // them and forces a new measurement.
        measuredPixels_ = 0;
    }
    return parsed_;
}

// Reads parsed_ directly, so parsed() has to run first, as Paint does.
void Text::MeasureRuns(Renderer& renderer, float pixels) const {
    if (measuredPixels_ == pixels) return;
    measuredPixels_ = pixels;
    runWidths_.assign(parsed_.runs.size(), 0);
    lineWidths_.assign(parsed_.lineCount, 0);
    for (size_t i = 0; i < parsed_.runs.size(); ++i) {
        const TextRun& run = parsed_.runs[i];
        std::string_view piece = std::string_view(parsed_.plain).substr(run.begin, run.length);
        runWidths_[i] = renderer.MeasureTextRun(piece, pixels, run.bold).x;
        lineWidths_[run.line] += runWidths_[i];
    }
}

void Text::Paint(Renderer& renderer, const Rect& screen, float alpha, float unitPixels) const {
    const RichText& shown = parsed();
    if (shown.plain.empty() || visible_ == 0) return;
    Color color = color_.WithAlpha(color_.a * alpha);
    if (color.a <= 0) return;
    // Fonts come in whole sizes.
    float pixels = std::max(1.0f, std::round(fontSize_ * unitPixels));
    float anchorX = align_ == TextAlign::Left    ? screen.x
                    : align_ == TextAlign::Right ? screen.x + screen.w
                                                 : screen.x + screen.w / 2;
    // Centres the block of lines: two lines of 12 pixels in a 40 pixel high box at y 10 start at
    // 10 + (40 - 24) / 2 = 18.
    float top = std::round(screen.y + (screen.h - pixels * float(shown.lineCount)) / 2);
    // Text without styling that is fully visible goes out in one call, with the alignment left to
    // the renderer; the rest is placed run by run below.
    if (shown.IsPlain() && visible_ >= shown.codePoints) {
        renderer.DrawText(shown.plain, {std::round(anchorX), top}, pixels, color, align_);
        return;
    }
    MeasureRuns(renderer, pixels);
    std::string_view plain(shown.plain);
    size_t line = static_cast<size_t>(-1);
    float x = 0;
    for (size_t i = 0; i < shown.runs.size(); ++i) {
        const TextRun& run = shown.runs[i];
        if (run.firstCodePoint >= visible_) break;
        if (run.line != line) {
            line = run.line;
            // The width of the whole line, hidden characters included, so a centred or
            // right-aligned line stays put while it is typed.
            const float width = lineWidths_[line];
            x = align_ == TextAlign::Left    ? anchorX
                : align_ == TextAlign::Right ? anchorX - width
                                             : anchorX - width / 2;
        }
        std::string_view piece = plain.substr(run.begin, run.length);
        // Cuts the run where visibility ends: with 7 visible and a run starting at code point 5,
        // its first 2 code points remain. Counting code points rather than bytes avoids splitting
        // a multi-byte character.
        if (visible_ - run.firstCodePoint < CountCodePoints(piece))
            piece = piece.substr(0, CodePointPrefix(piece, visible_ - run.firstCodePoint));
        Color runColor = color;
        if (run.color) runColor = run.color->WithAlpha(run.color->a * color.a);
        if (runColor.a > 0)
            renderer.DrawTextRun(piece, {std::round(x), top + pixels * float(run.line)}, pixels,
                                 runColor, run.bold);
        x += runWidths_[i];
    }
}

void Text::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

// Unlike OnEnable, accepts that there may be no draw system to mark.
void Text::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
