#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/platform/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text for one SDL_Renderer through SDL_ttf. `pixelHeight` is the line height: each font is
// sized so its line is that many pixels tall, and lines of multi-line text ('\n') are that far
// apart. A line is drawn in the first face that has all its glyphs: the font set with
// SetFont (the selected language's), then DejaVu Sans, then the Hangul, Japanese and
// Chinese faces; when none has them all, in the first face, and each glyph it lacks counts
// as missing. Rendered strings are cached as white textures and tinted
// per draw, so text that stays on screen costs one copy a frame.
class SdlTextDrawer {
  public:
    explicit SdlTextDrawer(SDL_Renderer* renderer);
    ~SdlTextDrawer();
    SdlTextDrawer(const SdlTextDrawer&) = delete;
    SdlTextDrawer& operator=(const SdlTextDrawer&) = delete;

    // False when no font file was found or SDL_ttf failed to start; text then draws nothing.
    bool HasFont() const { return ready_; }

    // `bold` draws with the font's bold style (synthesised by SDL_ttf).
    void Draw(std::string_view utf8, Vec2 position, float pixelHeight, Color color, TextAlign align,
              bool bold = false);
    Vec2 Measure(std::string_view utf8, float pixelHeight, bool bold = false);
    // The face tried first; an empty path goes back to the default order. Changing it drops
    // the rendered lines.
    void SetFont(const std::filesystem::path& fontFile);
    const std::filesystem::path& font() const { return faceFiles_[0]; }
    int64_t missingGlyphs() const { return missingGlyphs_; }

  private:
    // Preferred (SetFont), then the located main, Hangul, Japanese and Chinese faces.
    static constexpr size_t kFaceCount = 5;

    struct CachedLine {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUse = 0;
    };

    TTF_Font* FontAt(size_t face, int pixelHeight, bool bold);
    void CloseFonts();
    void DropLines();
    // The font `line` is drawn with at that height; null when none can be opened.
    TTF_Font* FontForLine(std::string_view line, int pixelHeight, bool bold);
    const CachedLine* LineTexture(std::string_view line, int pixelHeight, bool bold);
    void EvictOldest();

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    bool ready_ = false;
    std::filesystem::path faceFiles_[kFaceCount];  // empty when none
    // By face, then pixel height x 2 (+ 1 for bold); null when opening failed.
    std::map<int, TTF_Font*> fonts_[kFaceCount];
    int64_t missingGlyphs_ = 0;
    std::unordered_map<std::string, CachedLine> lines_;
    uint64_t useCounter_ = 0;
};

}  // namespace engine
