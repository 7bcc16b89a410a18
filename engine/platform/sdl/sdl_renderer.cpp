/*
 * Draws shapes, text and pictures through an SDL_Renderer that must outlive this object. Circles
 * and polygons are turned into points in points_ and filled by FillFan through vertices_ and
 * indices_; these buffers are overwritten by the next such call, so nothing may hold on to their
 * contents. Text is passed on to text_, while pictures are loaded on demand by PictureFor and
 * cached by id. SaveScreenshot goes the other way: it reads the target's pixels back, encodes them
 * as PNG in memory and writes the file last.
 */
#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>

#include "engine/util/atomic_file.h"
#include "engine/util/log.h"

namespace engine {
namespace {

SDL_Color ToSdlColor(Color color) {
    // Clamps first, so an out-of-range channel saturates instead of wrapping in the Uint8.
    // Rounding is to nearest: 0.5 gives 127.5 and so 128.
    auto byte = [](float c) { return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// The encoder writes into memory, so the file is written in one piece by WriteFileAtomic:
// a full disk then fails the screenshot instead of leaving a truncated PNG behind.
size_t AppendToString(SDL_RWops* context, const void* data, size_t size, size_t count) {
    // data1 holds the address of the string local to EncodePng, so the stream must not be used
    // after that function returns.
    auto* bytes = static_cast<std::string*>(context->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    // A write callback reports objects, not bytes; anything below `count` would be taken as a
    // failed write.
    return count;
}

Sint64 StringSize(SDL_RWops* context) {
    return Sint64(static_cast<std::string*>(context->hidden.unknown.data1)->size());
}

// libpng only ever appends; a seek reports where the end is.
Sint64 StringSeek(SDL_RWops* context, Sint64, int) {
    return StringSize(context);
}

int CloseStringWriter(SDL_RWops* context) {
    // Frees just the stream object. The string it wrote to belongs to EncodePng, which still has
    // to return it.
    SDL_FreeRW(context);
    return 0;
}

std::optional<std::string> EncodePng(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* writer = SDL_AllocRW();
    if (!writer) return std::nullopt;
    writer->type = SDL_RWOPS_UNKNOWN;
    writer->hidden.unknown.data1 = &bytes;
    writer->size = StringSize;
    writer->seek = StringSeek;
    writer->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    writer->write = AppendToString;
    writer->close = CloseStringWriter;
    // The final 1 makes SDL_image close the writer, which reaches CloseStringWriter, so it must
    // not be freed again here.
    if (IMG_SavePNG_RW(surface, writer, 1) != 0) return std::nullopt;
    return bytes;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    // Applies to rectangles, lines and untextured geometry. Textures carry a blend mode of their
    // own, which PictureFor sets for pictures.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Int2 SdlRenderer::Size() const {
    int w = 0;
    int h = 0;
    // A window's renderer draws at its logical size, whatever the window's own.
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    // SDL reports 0 x 0 when no logical size is set; the real output size is used then.
    if (w > 0 && h > 0) return {w, h};
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderer::SetDrawColor(Color color) {
    SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlRenderer::Clear(Color color) {
    SetDrawColor(color);
    // Clearing overwrites the target instead of blending, so a translucent colour does not let the
    // previous frame show through.
    SDL_RenderClear(renderer_);
}

void SdlRenderer::FillRect(Rect rect, Color color) {
    SetDrawColor(color);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawRect(Rect rect, Color color) {
    SetDrawColor(color);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderDrawRectF(renderer_, &r);
}

void SdlRenderer::CirclePoints(Vec2 center, float radius, std::vector<SDL_FPoint>& out) const {
    constexpr double kMaxError = 0.25;
    int segments = 12;
    // A chord spanning twice `step` strays radius * (1 - cos(step)) from the arc; solving for
    // kMaxError gives the acos. Radius 100 gives a step of about 0.0707 and 45 segments. The guard
    // keeps tiny radii away from acos, whose argument drops below -1 under radius 0.125. The cap
    // of 256 means that beyond a radius of roughly 3320 the error does exceed a quarter pixel.
    if (double(radius) > kMaxError) {
        const double step = std::acos(1.0 - kMaxError / double(radius));
        segments = std::clamp(int(std::ceil(std::numbers::pi / step)), 12, 256);
    }
    out.clear();
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        out.push_back({center.x + radius * float(std::cos(angle)),
                       center.y + radius * float(std::sin(angle))});
    }
}

// The hub becomes vertex 0 and rim point i vertex 1 + i. A closed fan has a triangle for each rim
// point, the last one joining the end of the rim to its start; an open fan has one fewer and
// leaves that gap. An empty rim produces no triangles either way.
void SdlRenderer::FillFan(SDL_FPoint hub, std::span<const SDL_FPoint> rim, Color color,
                          bool closed) {
    const SDL_Color c = ToSdlColor(color);
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({hub, c, {0, 0}});
    for (SDL_FPoint p : rim)
        vertices_.push_back({p, c, {0, 0}});
    const int n = int(rim.size());
    const int triangles = closed ? n : n - 1;
    for (int i = 0; i < triangles; ++i) {
        indices_.push_back(0);
        indices_.push_back(1 + i);
        // The modulo matters only for the closing triangle: with 12 rim points, i = 11 gives
        // vertices 0, 12, 1. An open fan of 3 rim points gives 0, 1, 2 and 0, 2, 3.
        indices_.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
    // Written as a negation so that a NaN radius is rejected along with zero and negative ones.
    if (!(radius > 0)) return;
    CirclePoints(center, radius, points_);
    FillFan({center.x, center.y}, points_, color, true);
}

void SdlRenderer::DrawCircle(Vec2 center, float radius, Color color) {
    if (!(radius > 0)) return;
    CirclePoints(center, radius, points_);
    // SDL joins consecutive points without closing the loop, so the first point is repeated: 12
    // rim points need 13 entries for 12 edges.
    points_.push_back(points_.front());
    SetDrawColor(color);
    SDL_RenderDrawLinesF(renderer_, points_.data(), int(points_.size()));
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, Color color) {
    SetDrawColor(color);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
    // Fewer than three corners enclose no area, and points[0] below needs at least one.
    if (points.size() < 3) return;
    points_.clear();
    for (size_t i = 1; i < points.size(); ++i)
        points_.push_back({points[i].x, points[i].y});
    // A fan around the first corner covers a convex polygon with n - 2 triangles.
    FillFan({points[0].x, points[0].y}, points_, color, false);
}

void SdlRenderer::DrawText(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                           TextAlign align) {
    text_.Draw(utf8, position, pixelHeight, color, align);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, float pixelHeight) {
    return text_.Measure(utf8, pixelHeight);
}

void SdlRenderer::DrawTextRun(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                              bool bold) {
    text_.Draw(utf8, position, pixelHeight, color, TextAlign::Left, bold);
}

Vec2 SdlRenderer::MeasureTextRun(std::string_view utf8, float pixelHeight, bool bold) {
    return text_.Measure(utf8, pixelHeight, bold);
}

void SdlRenderer::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        // No rectangle means no clipping, so the whole target can be drawn on again.
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels, growing outward, so a clip never eats into what it frames.
    const int left = int(std::floor(clip->x));
    const int top = int(std::floor(clip->y));
    // Rounds the far edge itself, not the width. With x = 10.8 and w = 5.4 the clip runs from 10
    // to 17, 7 pixels wide; rounding the width up to 6 would stop at 16 and cut off the part up to
    // 16.2.
    const int right = int(std::ceil(clip->x + clip->w));
    const int bottom = int(std::ceil(clip->y + clip->h));
    // A rectangle with a negative size gets width or height 0 here, not a negative one.
    SDL_Rect r{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Destroying textures needs their renderer, so this must run before the owner calls
// SDL_DestroyRenderer.
SdlRenderer::~SdlRenderer() {
    for (Picture& picture : pictures_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        if (picture.silhouette) SDL_DestroyTexture(picture.silhouette);
    }
}

// Finds the cache entry for an image id, loading it on first use. The path counts only on that
// first call; a later draw with the same id and another path still gets the first picture. The
// reference is good until a call with a larger id resizes the vector.
SdlRenderer::Picture& SdlRenderer::PictureFor(const ImageDraw& draw) {
    // The id is a direct index, so the vector grows to the largest id seen: id 40 makes 41
    // entries, the unused ones empty.
    if (draw.image >= pictures_.size()) pictures_.resize(draw.image + 1);
    Picture& picture = pictures_[draw.image];
    if (picture.tried) return picture;
    // Set before loading, so a failed file is not read and warned about again on each draw.
    picture.tried = true;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(std::string(draw.path).c_str()));
    if (!loaded) {
        Log::Warning("[Renderer] image ", draw.path, " does not load: ", IMG_GetError());
        return picture;
    }
    // Brings every file format to one 32-bit layout, which the pixel mask below depends on.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!rgba) return picture;
    // Must come before the loop below, which whitens these same pixels; the texture already has
    // its own copy by then.
    picture.texture = SDL_CreateTextureFromSurface(renderer_, rgba.get());
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch, as a row may be longer than its visible pixels. The mask sets red, green
        // and blue to full and keeps alpha: 0x80102030 becomes 0x80FFFFFF.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) +
                                              std::ptrdiff_t(y) * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(rgba.get());
    // A colour mod multiplies, so it can only darken. Starting from white lets DrawImage give the
    // silhouette any flash colour exactly.
    picture.silhouette = SDL_CreateTextureFromSurface(renderer_, rgba.get());
    for (SDL_Texture* texture : {picture.texture, picture.silhouette}) {
        // Either texture can fail on its own. Without the first DrawImage draws nothing; without
        // the second it just skips the flash.
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return picture;
}

void SdlRenderer::DrawImage(const ImageDraw& draw) {
    Picture& picture = PictureFor(draw);
    if (!picture.texture) return;
    // The source is cut to whole texels by truncation, while the destination keeps its fractions.
    SDL_Rect source{int(draw.source.x), int(draw.source.y), int(draw.source.w), int(draw.source.h)};
    SDL_FRect dest{draw.dest.x, draw.dest.y, draw.dest.w, draw.dest.h};
    int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    auto put = [&](SDL_Texture* texture, Color color) {
        SDL_Color c = ToSdlColor(color);
        // The mods stay on the cached texture, so both are set on each draw; otherwise one
        // sprite's tint would carry over to the next using that picture.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // SDL turns clockwise for positive degrees, so the negation makes a positive draw.angle
        // turn counterclockwise on screen. The null centre means rotation about the middle of
        // `dest`.
        SDL_RenderCopyExF(renderer_, texture, &source, &dest, -double(draw.angle), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    };
    put(picture.texture, draw.tint);
    // Flash strength and the flash colour's alpha multiply, and the tint's alpha scales the result
    // so a faded sprite flashes faintly too: flash 0.5, flash alpha 0.8 and tint alpha 0.5 give k
    // = 0.4 and a drawn alpha of 0.2. The silhouette goes on top, so it has to follow the picture.
    float k = std::clamp(draw.flash, 0.0f, 1.0f) * draw.flashColor.a;
    if (k > 0 && picture.silhouette)
        put(picture.silhouette,
            {draw.flashColor.r, draw.flashColor.g, draw.flashColor.b, k * draw.tint.a});
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    // The whole back buffer as the screen shows it, bars included: with a logical size the
    // read would be scaled to the picture's area, which need not be the buffer's size.
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    // Puts the logical size back on every way out, including the early failures; without it later
    // frames would be drawn unscaled.
    struct LogicalSizeRestorer {
        SDL_Renderer* renderer;
        int w, h;
        ~LogicalSizeRestorer() {
            if (w > 0 && h > 0) SDL_RenderSetLogicalSize(renderer, w, h);
        }
    } restore{renderer_, logicalW, logicalH};
    // A size of 0 x 0 switches logical scaling off, so the size and pixels read next are those of
    // the real output.
    if (logicalW > 0 && logicalH > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const Int2 size{outputW, outputH};
    if (size.x <= 0 || size.y <= 0) {
        Log::Warning("[Renderer] Screenshot ", file.string(),
                     " not written: the render target is empty");
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Warning("[Renderer] Screenshot ", file.string(), " not written: ", SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        Log::Warning("[Renderer] Screenshot ", file.string(),
                     " not written: reading pixels failed: ", SDL_GetError());
        return false;
    }
    // Window back buffers may carry undefined alpha; a screenshot is always opaque.
    for (int y = 0; y < size.y; ++y) {
        // Forces the top byte, alpha in ARGB8888, to full and leaves the colour alone: 0x00102030
        // becomes 0xFF102030.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < size.x; ++x)
            row[x] |= 0xFF000000u;
    }
    // WriteFileAtomic would make a missing folder; a screenshot path naming one is a mistake.
    if (std::error_code ec;
        !file.parent_path().empty() && !std::filesystem::is_directory(file.parent_path(), ec)) {
        // A bare file name has an empty parent and passes the check. The error_code overload
        // returns false instead of throwing, so a folder that cannot be examined also ends here.
        Log::Warning("[Renderer] Screenshot ", file.string(), " not written: its folder ",
                     file.parent_path().string(), " does not exist");
        return false;
    }
    std::optional<std::string> png = EncodePng(surface.get());
    if (!png) {
        Log::Warning("[Renderer] Screenshot ", file.string(), " not written: ", IMG_GetError());
        return false;
    }
    if (auto written = WriteFileAtomic(file, *png); !written) {
        Log::Warning("[Renderer] Screenshot ", file.string(),
                     " not written: ", written.error().message);
        return false;
    }
    return true;
}

}  // namespace engine
