#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/renderer.h"

namespace engine {

// One recorded Renderer call. Only the fields its kind uses are set.
struct DrawCommand {
    enum class Kind : uint8_t {
        Clear,        // color
        FillRect,     // rect, color
        DrawRect,     // rect, color
        FillCircle,   // center, radius, color
        DrawCircle,   // center, radius, color
        Line,         // points {from, to}, color
        FillPolygon,  // points, color
        Text,         // text, position, pixelHeight, color, align, bold
        Clip,         // clipped (and rect when it is)
        Image,        // image, text (its path), source, rect (dest), flips, angle,
                      // color (tint), radius (flash)
    };

    Kind kind = Kind::Clear;
    Rect rect;
    Color color;
    std::vector<Vec2> points;
    Vec2 center;
    float radius = 0;
    std::string text;
    Vec2 position;
    float pixelHeight = 0;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    bool clipped = false;
    uint32_t image = 0;
    Rect source;
    bool flipX = false;
    bool flipY = false;
    float angle = 0;
};

// The headless renderer: draws nothing, remembers every call of the current frame so tests
// can check what would have been on screen.
class RecordingRenderer : public Renderer {
  public:
    explicit RecordingRenderer(Int2 size = {1280, 720}) : size_(size) {}

    // Calls since the last Clear, the Clear itself first (calls before any Clear too).
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    // Every drawing call since construction, clears included: what a run spent on pictures.
    uint64_t TotalCalls() const { return totalCalls_; }
    void SetSize(Int2 size) { size_ = size; }

    // 0.6 x pixelHeight per code point of the longest line, pixelHeight per line ('\n'):
    // deterministic and font-free; the SDL renderer falls back to it when no font exists.
    static Vec2 EstimateTextSize(std::string_view utf8, float pixelHeight);

    Int2 Size() const override { return size_; }
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void DrawRect(Rect rect, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawCircle(Vec2 center, float radius, Color color) override;
    void DrawLine(Vec2 from, Vec2 to, Color color) override;
    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void DrawText(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                  TextAlign align = TextAlign::Left) override;
    // EstimateTextSize.
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override;
    // One Text command, bold marked, left aligned; bold text measures as plain.
    void DrawTextRun(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                     bool bold) override;
    Vec2 MeasureTextRun(std::string_view utf8, float pixelHeight, bool bold) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void DrawImage(const ImageDraw& draw) override;
    // Always false: there are no pixels to write.
    bool SaveScreenshot(const std::filesystem::path& file) override;

  private:
    DrawCommand& Add(DrawCommand::Kind kind, Color color);

    Int2 size_;
    std::vector<DrawCommand> commands_;
    uint64_t totalCalls_ = 0;
};

}  // namespace engine
