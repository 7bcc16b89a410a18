#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right };

// One rectangle of a picture file drawn into a screen rectangle, nearest-neighbour, so
// art pixels stay square. `image` is a process-wide id the caller keeps per file (the
// backend caches its texture under it); `path` is the PNG it is read from on first use.
struct ImageDraw {
    uint32_t image = 0;
    std::string_view path;
    Rect source;  // picture pixels
    Rect dest;    // screen pixels
    bool flipX = false;
    bool flipY = false;
    // Degrees counterclockwise on the screen, about the centre of dest, after the flips.
    float angle = 0;
    // Multiplies every pixel, alpha included.
    Color tint = Color::White();
    // Moves the drawn pixels' rgb toward `flashColor` by this much (a hit flash).
    float flash = 0;
    Color flashColor = Color::White();
};

// Immediate drawing in screen pixels: origin top left, y growing downward.
// The SDL backend draws for real (onto a window or an offscreen surface); the null
// backend records every call so tests can read what would have been drawn.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual Int2 Size() const = 0;
    virtual void Clear(Color color) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    virtual void DrawRect(Rect rect, Color color) = 0;
    virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
    virtual void DrawLine(Vec2 from, Vec2 to, Color color) = 0;
    // A convex polygon, points in order.
    virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
    // UTF-8 text, `position` is the top of the line at the alignment point.
    virtual void DrawText(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                          TextAlign align = TextAlign::Left) = 0;
    virtual Vec2 MeasureText(std::string_view utf8, float pixelHeight) = 0;
    // One run of a line of rich text, optionally bold. Renderers without a bold face strike
    // bold text twice, one pixel apart, and count that pixel in its width.
    virtual void DrawTextRun(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                             bool bold) {
        DrawText(utf8, position, pixelHeight, color, TextAlign::Left);
        if (bold) DrawText(utf8, {position.x + 1, position.y}, pixelHeight, color, TextAlign::Left);
    }
    virtual Vec2 MeasureTextRun(std::string_view utf8, float pixelHeight, bool bold) {
        Vec2 size = MeasureText(utf8, pixelHeight);
        if (bold && size.x > 0) size.x += 1;
        return size;
    }
    // Later drawing lands only inside `clip` (pixels); nullopt draws everywhere again.
    virtual void SetClipRect(std::optional<Rect> clip) { (void)clip; }
    // The font file text is drawn in first (the selected language's font); a line it cannot
    // draw whole falls back to the renderer's own faces. Empty: the renderer's default.
    // Renderers that draw no glyphs ignore it.
    virtual void SetTextFont(const std::filesystem::path& /*fontFile*/) {}
    // Characters of the lines drawn so far that the font they were drawn in lacks (each
    // distinct line counted once); 0 for renderers that draw no glyphs.
    virtual int64_t MissingGlyphCount() const { return 0; }
    // Draws nothing unless the backend holds pixels or records calls.
    virtual void DrawImage(const ImageDraw& draw) { (void)draw; }

    // Writes what has been drawn since the last Clear as a PNG. False (with a logged
    // reason) when this renderer holds no pixels or the file cannot be written.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
