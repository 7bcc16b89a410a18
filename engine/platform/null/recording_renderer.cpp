/*
 * Turns each drawing call into a DrawCommand appended to one list, which Clear empties so that it
 * holds a single frame. The drawing methods go through Add, which sets kind and color and counts
 * the call, and then fill in the fields their kind uses. Text is measured by arithmetic alone, so
 * the results do not depend on installed fonts.
 */
#include "engine/platform/null/recording_renderer.h"

#include <algorithm>

#include "engine/util/log.h"

namespace engine {

// The returned reference points into commands_, so it is good only until the next Add or Clear,
// either of which may move or destroy the element. Callers fill it in at once.
DrawCommand& RecordingRenderer::Add(DrawCommand::Kind kind, Color color) {
    ++totalCalls_;
    DrawCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.color = color;
    return command;
}

void RecordingRenderer::Clear(Color color) {
    // Emptying comes before Add so that the Clear itself is the first command of the new frame.
    // totalCalls_ is not reset and keeps growing across frames.
    commands_.clear();
    Add(DrawCommand::Kind::Clear, color);
}

void RecordingRenderer::FillRect(Rect rect, Color color) {
    Add(DrawCommand::Kind::FillRect, color).rect = rect;
}

void RecordingRenderer::DrawImage(const ImageDraw& draw) {
    DrawCommand& command = Add(DrawCommand::Kind::Image, draw.tint);
    command.image = draw.image;
    // The path arrives as a view, so it is copied; the command may be read long after the caller's
    // string is gone.
    command.text = std::string(draw.path);
    command.source = draw.source;
    command.rect = draw.dest;
    command.flipX = draw.flipX;
    command.flipY = draw.flipY;
    command.angle = draw.angle;
    command.radius = draw.flash;
}

void RecordingRenderer::DrawRect(Rect rect, Color color) {
    Add(DrawCommand::Kind::DrawRect, color).rect = rect;
}

void RecordingRenderer::FillCircle(Vec2 center, float radius, Color color) {
    DrawCommand& command = Add(DrawCommand::Kind::FillCircle, color);
    command.center = center;
    command.radius = radius;
}

void RecordingRenderer::DrawCircle(Vec2 center, float radius, Color color) {
    DrawCommand& command = Add(DrawCommand::Kind::DrawCircle, color);
    command.center = center;
    command.radius = radius;
}

void RecordingRenderer::DrawLine(Vec2 from, Vec2 to, Color color) {
    Add(DrawCommand::Kind::Line, color).points = {from, to};
}

void RecordingRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
    Add(DrawCommand::Kind::FillPolygon, color).points.assign(points.begin(), points.end());
}

void RecordingRenderer::DrawText(std::string_view utf8, Vec2 position, float pixelHeight,
                                 Color color, TextAlign align) {
    DrawCommand& command = Add(DrawCommand::Kind::Text, color);
    command.text = std::string(utf8);
    command.position = position;
    command.pixelHeight = pixelHeight;
    command.align = align;
}

void RecordingRenderer::DrawTextRun(std::string_view utf8, Vec2 position, float pixelHeight,
                                    Color color, bool bold) {
    DrawText(utf8, position, pixelHeight, color, TextAlign::Left);
    // DrawText has just appended its command, so back() is that one.
    commands_.back().bold = bold;
}

Vec2 RecordingRenderer::MeasureTextRun(std::string_view utf8, float pixelHeight, bool) {
    return EstimateTextSize(utf8, pixelHeight);
}

void RecordingRenderer::SetClipRect(std::optional<Rect> clip) {
    // Lifting the clip is recorded too, with clipped false and rect left at its default.
    DrawCommand& command = Add(DrawCommand::Kind::Clip, {});
    command.clipped = clip.has_value();
    if (clip) command.rect = *clip;
}

// For "ab\ncde" at pixelHeight 10, widest is 3 and lines is 2, giving 18 by 20. An empty string is
// 0 wide but still one line high, and a trailing newline adds a line.
Vec2 RecordingRenderer::EstimateTextSize(std::string_view utf8, float pixelHeight) {
    int lines = 1;
    int widest = 0;
    int current = 0;
    for (char c : utf8) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) widest = std::max(widest, ++current);
    }
    return {0.6f * pixelHeight * float(widest), pixelHeight * float(lines)};
}

Vec2 RecordingRenderer::MeasureText(std::string_view utf8, float pixelHeight) {
    return EstimateTextSize(utf8, pixelHeight);
}

bool RecordingRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Log::Warning("[Renderer] Screenshot ", file.string(),
                 " not written: the headless recording renderer holds no pixels");
    return false;
}

}  // namespace engine
