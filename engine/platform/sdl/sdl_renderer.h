#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/platform/renderer.h"
#include "engine/platform/sdl/sdl_text_drawer.h"

namespace engine {

// Renderer over an SDL_Renderer it does not own (the window's or an offscreen one).
// Everything alpha-blends; circles and polygons are triangle fans through SDL_RenderGeometry.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* Native() const { return renderer_; }
    bool HasFont() const { return text_.HasFont(); }

    Int2 Size() const override;
    void Clear(Color color) override;
    void FillRect(Rect rect, Color color) override;
    void DrawRect(Rect rect, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawCircle(Vec2 center, float radius, Color color) override;
    void DrawLine(Vec2 from, Vec2 to, Color color) override;
    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void DrawText(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                  TextAlign align = TextAlign::Left) override;
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override;
    void DrawTextRun(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                     bool bold) override;
    Vec2 MeasureTextRun(std::string_view utf8, float pixelHeight, bool bold) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void SetTextFont(const std::filesystem::path& fontFile) override { text_.SetFont(fontFile); }
    int64_t MissingGlyphCount() const override { return text_.missingGlyphs(); }
    // The picture is read on first use and kept as two textures, itself and its
    // silhouette in white for the flash; one that fails to load is warned about once and
    // then skipped.
    void DrawImage(const ImageDraw& draw) override;
    // Reads back the current target, so call it before Present on a window.
    bool SaveScreenshot(const std::filesystem::path& file) override;

  private:
    void SetDrawColor(Color color);
    // Rim points of a circle fine enough that no chord strays more than a quarter pixel.
    void CirclePoints(Vec2 center, float radius, std::vector<SDL_FPoint>& out) const;
    // Fills the convex polygon rim[0..n) as a fan around `hub`.
    void FillFan(SDL_FPoint hub, std::span<const SDL_FPoint> rim, Color color, bool closed);

    struct Picture {
        bool tried = false;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
    };
    Picture& PictureFor(const ImageDraw& draw);

    SDL_Renderer* renderer_;
    SdlTextDrawer text_;
    std::vector<Picture> pictures_;  // by image id
    // Scratch buffers reused across calls.
    std::vector<SDL_FPoint> points_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
