/*
 * Draws and measures UTF-8 text through SDL_ttf, keeping opened fonts and rendered lines between
 * frames. Draw splits its text at newlines and asks LineTexture for each non-empty line, which on
 * a cache miss picks a face through FontForLine, renders the line in white and uploads it. Measure
 * goes through the same face choice but renders nothing, so it neither fills the line cache nor
 * adds to the missing glyph count. Font paths come from FontLocator at construction, while slot 0
 * belongs to SetFont. Everything made here must be released before SDL_ttf stops and while the SDL
 * renderer still exists.
 */
#include "engine/platform/sdl/sdl_text_drawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/font_locator.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// Enough for every label of a busy screen; beyond it the least recently drawn half goes.
constexpr size_t kLineCacheCapacity = 512;

// Heights below 1 become 0, which Draw and Measure take as nothing to render; 17.5 rounds to 18.
int PixelSize(float pixelHeight) {
    return pixelHeight >= 1 ? int(std::lround(pixelHeight)) : 0;
}

// Clamping comes first because a value outside 0 to 1 would wrap in the cast to a byte; 0.5 gives
// 127.5, rounded to 128.
Uint8 ToByte(float component) {
    return Uint8(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

// Calls `visit` with each '\n'-separated line of `text` (an empty text is one empty line).
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        // A trailing newline leaves `start` at the end of the text, which is still a valid
        // position for find and substr, so "a\n" yields "a" and then an empty line.
        start = end + 1;
    }
}

// Decodes the next code point of `text` at `pos` and moves past it. Malformed sequences
// decode as U+FFFD one byte at a time so a bad string still draws.
Uint32 NextCodePoint(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Covers a stray continuation byte, an impossible lead byte and a sequence cut off by the end
    // of the text; the length check keeps the loop below inside the view.
    if (length == 0 || pos + size_t(length) > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask strips the length bits from the lead byte. For C3 A9 the length is 2, the mask is
    // 0x1F and the lead leaves 3; adding the low six bits of A9 gives (3 << 6) | 0x29 = 0xE9.
    Uint32 codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + size_t(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++pos;
            return 0xFFFD;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    pos += size_t(length);
    return codePoint;
}

// The glyphs of `line` the font lacks.
int MissingIn(TTF_Font* font, std::string_view line) {
    int missing = 0;
    // The loop has no step of its own: NextCodePoint moves `pos` by at least one byte on every
    // path, which is what ends it.
    for (size_t pos = 0; pos < line.size();) {
        const Uint32 codePoint = NextCodePoint(line, pos);
        if (codePoint < 0x20) continue;  // control characters have no glyph in any font
        if (!TTF_GlyphIsProvided32(font, codePoint)) ++missing;
    }
    return missing;
}

bool ProvidesAll(TTF_Font* font, std::string_view line) {
    return MissingIn(font, line) == 0;
}

// The separator keeps the height apart from text that starts with a digit or a 'b'. Without it,
// height 2 with "4x" and height 24 with "x" would share the key "24x".
std::string CacheKey(std::string_view line, int pixelHeight, bool bold) {
    std::string key = std::to_string(pixelHeight);
    if (bold) key += 'b';
    key += '\x1f';
    key += line;
    return key;
}

}  // namespace

SdlTextDrawer::SdlTextDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Static, so several drawers in one process give the missing font warning once between them.
    static bool warnedNoFont = false;

    if (TTF_Init() != 0) {
        Log::Warning("[Text] Disabled: SDL_ttf failed to start: ", TTF_GetError());
        // Leaves `ttfStarted_` false, so the destructor skips TTF_Quit and SetFont cannot turn
        // `ready_` on.
        return;
    }
    ttfStarted_ = true;

    FontLocator::Found found = FontLocator::Locate();
    // With no main face the Hangul one takes its place and then fills slots 1 and 2 alike;
    // FontForLine skips the repeat.
    faceFiles_[1] = found.main.empty() ? found.hangul : found.main;
    faceFiles_[2] = found.hangul;
    faceFiles_[3] = found.japanese;
    faceFiles_[4] = found.chinese;
    ready_ = !faceFiles_[1].empty();
    if (!ready_ && !warnedNoFont) {
        warnedNoFont = true;
        Log::Warning(
            "[Text] Disabled: no font found (install fonts-dejavu-core and fonts-nanum, or set "
            "TESSERA_FONT_DIR to a folder holding DejaVuSans.ttf or NanumGothic.ttf)");
    }
}

// Fonts must be closed before TTF_Quit, and the textures need the renderer alive. The renderer
// itself is not owned here.
SdlTextDrawer::~SdlTextDrawer() {
    DropLines();
    CloseFonts();
    if (ttfStarted_) TTF_Quit();
}

void SdlTextDrawer::DropLines() {
    for (auto& [key, line] : lines_) {
        if (line.texture != nullptr) SDL_DestroyTexture(line.texture);
    }
    lines_.clear();
}

void SdlTextDrawer::CloseFonts() {
    for (auto& byHeight : fonts_) {
        for (auto& [height, font] : byHeight) {
            if (font != nullptr) TTF_CloseFont(font);
        }
        byHeight.clear();
    }
}

// Cached lines go because their keys hold no face, so they would keep showing the old one. Fonts
// in slot 0, including remembered failures, belong to the old path and go too; the other slots
// stay open.
void SdlTextDrawer::SetFont(const std::filesystem::path& fontFile) {
    if (fontFile == faceFiles_[0]) return;
    DropLines();
    for (auto& [height, font] : fonts_[0])
        if (font != nullptr) TTF_CloseFont(font);
    fonts_[0].clear();
    faceFiles_[0] = fontFile;
    if (ttfStarted_ && !fontFile.empty()) ready_ = true;
}

// Opens a face on first use and remembers the result by size and style: 24 px bold has the key 24
// * 2 + 1 = 49. The returned font stays owned by `fonts_`.
TTF_Font* SdlTextDrawer::FontAt(size_t face, int pixelHeight, bool bold) {
    auto& byHeight = fonts_[face];
    const int key = pixelHeight * 2 + (bold ? 1 : 0);
    if (auto it = byHeight.find(key); it != byHeight.end()) return it->second;

    const std::filesystem::path& file = faceFiles_[face];
    TTF_Font* font = nullptr;
    if (!file.empty()) {
        font = TTF_OpenFont(file.c_str(), pixelHeight);
        if (font == nullptr) {
            Log::Warning("[Text] Font ", file.string(), " could not be opened at ", pixelHeight,
                         " px: ", TTF_GetError());
        } else if (int height = TTF_FontHeight(font); height > 0 && height != pixelHeight) {
            // Point size is the em box; callers think in line heights.
            const double scaled = double(pixelHeight) * pixelHeight / height;
            // Scales the size by the ratio of wanted to actual line height. If a font opened at 24
            // is 28 px tall, 24 * 24 / 28 = 20.57, so it is set to 21.
            TTF_SetFontSize(font, std::max(1, int(std::lround(scaled))));
        }
        if (font != nullptr && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored as well, so a file that will not open is tried and logged once per size and
    // style, not on each call.
    byHeight.emplace(key, font);
    return font;
}

// Picks one face for the whole line and never mixes faces within it. Both LineTexture and Measure
// rely on this, so a measured width belongs to the face that gets drawn.
TTF_Font* SdlTextDrawer::FontForLine(std::string_view line, int pixelHeight, bool bold) {
    TTF_Font* first = nullptr;
    for (size_t face = 0; face < kFaceCount; ++face) {
        if (faceFiles_[face].empty()) continue;
        bool seen = false;
        for (size_t earlier = 0; earlier < face; ++earlier)
            seen = seen || faceFiles_[earlier] == faceFiles_[face];
        if (seen) continue;
        TTF_Font* font = FontAt(face, pixelHeight, bold);
        if (font == nullptr) continue;
        if (first == nullptr) first = font;
        if (ProvidesAll(font, line)) return font;
    }
    return first;
}

const SdlTextDrawer::CachedLine* SdlTextDrawer::LineTexture(std::string_view line, int pixelHeight,
                                                            bool bold) {
    std::string key = CacheKey(line, pixelHeight, bold);
    if (auto it = lines_.find(key); it != lines_.end()) {
        // The counter rises on each lookup, hit or miss, so no two entries share a `lastUse`;
        // EvictOldest depends on that to remove about half.
        it->second.lastUse = ++useCounter_;
        return it->second.texture != nullptr ? &it->second : nullptr;
    }

    // Eviction runs before the insertion, so the new entry cannot be removed and the reference
    // taken below stays valid.
    if (lines_.size() >= kLineCacheCapacity) EvictOldest();

    // A failed line is cached too (without a texture) so it is not retried every frame.
    CachedLine& cached = lines_[key];
    cached.lastUse = ++useCounter_;
    TTF_Font* font = FontForLine(line, pixelHeight, bold);
    if (font == nullptr) return nullptr;
    if (const int missing = MissingIn(font, line); missing > 0) {
        // Counted when a line is rendered, not when it is drawn from the cache; a line that was
        // evicted or dropped counts again when it comes back.
        missingGlyphs_ += missing;
        Log::Warning("[Text] no font draws \"", line, "\" whole: ", missing, " glyph(s) missing");
    }

    // SDL_ttf needs a null-terminated string, which a view into a longer text does not give.
    const std::string text(line);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        Log::Warning("[Text] \"", text, "\" could not be rendered: ", TTF_GetError());
        return nullptr;
    }
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    cached.width = surface->w;
    cached.height = surface->h;
    SDL_FreeSurface(surface);
    if (cached.texture == nullptr) {
        Log::Warning("[Text] \"", text, "\" could not be uploaded: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    return &cached;
}

// Finds the median last use without a full sort and removes entries up to and including it. With
// 512 entries the median sits at index 256, so 257 go and 255 stay.
void SdlTextDrawer::EvictOldest() {
    std::vector<uint64_t> uses;
    uses.reserve(lines_.size());
    for (const auto& [key, line] : lines_)
        uses.push_back(line.lastUse);
    auto middle = uses.begin() + std::ptrdiff_t(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    const uint64_t cutoff = *middle;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastUse <= cutoff) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextDrawer::Draw(std::string_view utf8, Vec2 position, float pixelHeight, Color color,
                         TextAlign align, bool bold) {
    const int height = PixelSize(pixelHeight);
    if (!ready_ || height == 0 || utf8.empty()) return;

    float top = position.y;
    ForEachLine(utf8, [&](std::string_view line) {
        const CachedLine* cached = line.empty() ? nullptr : LineTexture(line, height, bold);
        if (cached != nullptr) {
            float left = position.x;
            if (align == TextAlign::Center) left -= float(cached->width) / 2;
            if (align == TextAlign::Right) left -= float(cached->width);
            // Whole pixels keep glyph edges crisp.
            SDL_FRect target{std::floor(left), std::floor(top), float(cached->width),
                             float(cached->height)};
            // The tint is state on a texture shared by all draws of the same line, so colour and
            // alpha are set before every copy.
            SDL_SetTextureColorMod(cached->texture, ToByte(color.r), ToByte(color.g),
                                   ToByte(color.b));
            SDL_SetTextureAlphaMod(cached->texture, ToByte(color.a));
            SDL_RenderCopyF(renderer_, cached->texture, nullptr, &target);
        }
        // Advances for empty and failed lines too, so later lines keep their place: "a\n\nb" at y
        // 100 and height 20 puts b at 140.
        top += float(height);
    });
}

Vec2 SdlTextDrawer::Measure(std::string_view utf8, float pixelHeight, bool bold) {
    const int height = PixelSize(pixelHeight);
    // Without a usable font or size, layout code still gets an estimate from the recording
    // renderer instead of zero.
    if (!ready_ || height == 0) return RecordingRenderer::EstimateTextSize(utf8, pixelHeight);

    int widest = 0;
    int lineCount = 0;
    ForEachLine(utf8, [&](std::string_view line) {
        ++lineCount;
        if (line.empty()) return;
        TTF_Font* font = FontForLine(line, height, bold);
        int width = 0;
        const std::string text(line);
        if (font != nullptr && TTF_SizeUTF8(font, text.c_str(), &width, nullptr) == 0) {
            widest = std::max(widest, width);
        }
    });
    // Height counts empty lines, so an empty text measures 0 wide and one line tall. A line that
    // cannot be measured adds height but no width.
    return {float(widest), float(height * lineCount)};
}

}  // namespace engine
