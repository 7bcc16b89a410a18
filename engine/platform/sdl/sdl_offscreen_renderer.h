#pragma once

#include <memory>

#include "engine/platform/renderer.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace engine {

// Draws into a surface in memory with SDL's software renderer: real pixels (text included)
// with no display and no SDL video subsystem, which is how headless runs take screenshots.
class SdlOffscreenRenderer : public Renderer {
  public:
    // Null (with a logged reason) when the surface or renderer cannot be made.
    static std::unique_ptr<SdlOffscreenRenderer> Create(int width, int height);
    ~SdlOffscreenRenderer() override;
    SdlOffscreenRenderer(const SdlOffscreenRenderer&) = delete;
    SdlOffscreenRenderer& operator=(const SdlOffscreenRenderer&) = delete;

    bool HasFont() const { return drawer_->HasFont(); }

    Int2 Size() const override { return drawer_->Size(); }
    void Clear(Color color) override { drawer_->Clear(color); }
    void FillRect(Rect rect, Color color) override { drawer_->FillRect(rect, color); }
    void DrawRect(Rect rect, Color color) override { drawer_->DrawRect(rect, color); }
    void FillCircle(Vec2 center, float radius, Color color) override {
        drawer_->FillCircle(center, radius, color);
    }
    void DrawCircle(Vec2 center, float radius, Color color) override {
        drawer_->DrawCircle(center, radius, color);
    }
    void DrawLine(Vec2 from, Vec2 to, Color color) override { drawer_->DrawLine(from, to, color); }
    void FillPolygon(std::span<const Vec2> points, Color color) override {
        drawer_->FillPolygon(points, color);
    }
    void DrawText(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                  TextAlign align = TextAlign::Left) override {
        drawer_->DrawText(utf8, position, pixelHeight, color, align);
    }
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override {
        return drawer_->MeasureText(utf8, pixelHeight);
    }
    void DrawTextRun(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                     bool bold) override {
        drawer_->DrawTextRun(utf8, position, pixelHeight, color, bold);
    }
    Vec2 MeasureTextRun(std::string_view utf8, float pixelHeight, bool bold) override {
        return drawer_->MeasureTextRun(utf8, pixelHeight, bold);
    }
    void SetClipRect(std::optional<Rect> clip) override { drawer_->SetClipRect(clip); }
    void SetTextFont(const std::filesystem::path& fontFile) override {
        drawer_->SetTextFont(fontFile);
    }
    int64_t MissingGlyphCount() const override { return drawer_->MissingGlyphCount(); }
    void DrawImage(const ImageDraw& draw) override { drawer_->DrawImage(draw); }
    bool SaveScreenshot(const std::filesystem::path& file) override {
        return drawer_->SaveScreenshot(file);
    }

  private:
    SdlOffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> drawer_;  // released before renderer_ and surface_
};

// The offscreen renderer as a plain Renderer, for NullPlatform; null when it cannot be made.
std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height);

}  // namespace engine
