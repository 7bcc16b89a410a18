/*
 * Draws with SDL's offscreen renderer, saves the picture as a PNG, loads it back and checks its
 * pixels. The fixture gives each test a new renderer and a temporary folder; SaveAndLoad turns the
 * drawing into a surface, which PixelAt reads point by point and FindInk scans for its extent.
 * Shapes are checked at chosen points, while text is checked by amount, bounds and colour of ink,
 * because the glyphs depend on the fonts of the machine.
 */
#include "engine/platform/sdl/sdl_offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/font_locator.h"
#include "engine/util/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The shapes and sample points below are placed by hand for this size, such as the line that ends
// at x 319.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Rgba {
    Uint8 r, g, b, a;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The ink of a rendered image: pixels that differ from the background.
struct InkBounds {
    int count = 0;
    // Each bound starts beyond the opposite edge, so the first ink pixel sets all four. Without
    // ink, left stays 320 and right -1, and a loop from left to right runs zero times.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
};

class OffscreenRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Nothing here may need a display; the dummy driver makes sure none is found.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        std::string pattern = (fs::temp_directory_path() / "tessera-offscreen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        renderer_ = SdlOffscreenRenderer::Create(kWidth, kHeight);
        ASSERT_NE(renderer_, nullptr);
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so it has to cope with a null
    // renderer and an empty path.
    void TearDown() override {
        renderer_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Saves what was drawn and loads the PNG back as ARGB8888.
    SurfacePtr SaveAndLoad(const std::string& name) {
        const fs::path file = dir_ / name;
        EXPECT_TRUE(renderer_->SaveScreenshot(file));
        SurfacePtr loaded(IMG_Load(file.c_str()));
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // ASSERT macros work only in functions that return void, so a failure is passed on as null
        // and the callers test for it.
        if (!loaded) return nullptr;
        // PixelAt reads four bytes a pixel, while a loaded PNG may come in another layout. The
        // conversion makes a new surface, and the loaded one is freed on return.
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }

    static Rgba PixelAt(SDL_Surface* surface, int x, int y) {
        // The pitch is the length of a row in bytes, padding included, so the row is found with a
        // byte pointer before it is read as 32-bit pixels. x and y must lie inside the surface.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        Rgba c{};
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    static InkBounds FindInk(SDL_Surface* surface, Rgba background) {
        InkBounds ink;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                Rgba c = PixelAt(surface, x, y);
                // Alpha is left out of the comparison, so a pixel counts as ink by its colour
                // alone.
                if (c.r == background.r && c.g == background.g && c.b == background.b) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    }

    void SkipWithoutFonts() {
        if (!renderer_->HasFont()) GTEST_SKIP() << "no font file on this machine";
    }

    fs::path dir_;
    std::unique_ptr<SdlOffscreenRenderer> renderer_;
};

// The alpha is held to 255 whatever expected.a says: the saved picture is opaque. The text in
// where tells apart the several points one test samples.
void ExpectColor(Rgba actual, Rgba expected, const char* where) {
    EXPECT_EQ(actual.r, expected.r) << where;
    EXPECT_EQ(actual.g, expected.g) << where;
    EXPECT_EQ(actual.b, expected.b) << where;
    EXPECT_EQ(actual.a, 255) << where;
}

TEST_F(OffscreenRendererTest, FilledRectOverClearSurvivesTheRoundTripThroughPng) {
    EXPECT_EQ(renderer_->Size(), (Int2{kWidth, kHeight}));
    renderer_->Clear(Color::Blue());
    // Covers columns 40 to 139 and rows 30 to 79, so (139, 79) is the last pixel inside and column
    // 140 the first one outside.
    renderer_->FillRect({40, 30, 100, 50}, Color::Red());

    SurfacePtr image = SaveAndLoad("rect.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, kWidth);
    EXPECT_EQ(image->h, kHeight);
    ExpectColor(PixelAt(image.get(), 90, 55), {255, 0, 0, 255}, "inside");
    ExpectColor(PixelAt(image.get(), 40, 30), {255, 0, 0, 255}, "top left corner");
    ExpectColor(PixelAt(image.get(), 139, 79), {255, 0, 0, 255}, "bottom right corner");
    ExpectColor(PixelAt(image.get(), 140, 55), {0, 0, 255, 255}, "just right of it");
    ExpectColor(PixelAt(image.get(), 10, 10), {0, 0, 255, 255}, "far outside");
}

TEST_F(OffscreenRendererTest, LaterShapesCoverEarlierOnesAndAlphaBlends) {
    renderer_->Clear(Color::Black());
    renderer_->FillRect({0, 0, 200, 200}, Color::Red());
    // Reaches from x 60 to 140 on its middle row, so the sample at x 130 is green and the one at x
    // 150 still shows the red rectangle.
    renderer_->FillCircle({100, 100}, 40, Color::Green());
    // Its corners lie 10 from the centre, well inside the circle, so blue at (100, 100) shows that
    // the later shape won.
    const Vec2 diamond[] = {{100, 90}, {110, 100}, {100, 110}, {90, 100}};
    renderer_->FillPolygon(diamond, Color::Blue());
    renderer_->FillRect({250, 20, 40, 40}, Color::White().WithAlpha(0.5f));

    SurfacePtr image = SaveAndLoad("order.png");
    ASSERT_NE(image, nullptr);
    ExpectColor(PixelAt(image.get(), 100, 100), {0, 0, 255, 255}, "polygon over circle");
    ExpectColor(PixelAt(image.get(), 130, 100), {0, 255, 0, 255}, "circle over rect");
    ExpectColor(PixelAt(image.get(), 20, 20), {255, 0, 0, 255}, "rect outside the circle");
    ExpectColor(PixelAt(image.get(), 150, 100), {255, 0, 0, 255}, "beyond the circle's radius");
    ExpectColor(PixelAt(image.get(), 250, 100), {0, 0, 0, 255}, "background");
    // Half of 255 is 127.5, and the tolerance of 2 leaves room for how the alpha and the blend are
    // rounded.
    const Rgba half = PixelAt(image.get(), 270, 40);
    EXPECT_NEAR(half.r, 128, 2) << "half-transparent white over black";
    EXPECT_EQ(half.r, half.g);
}

TEST_F(OffscreenRendererTest, OutlinesDrawOnlyTheirEdges) {
    renderer_->Clear(Color::Black());
    renderer_->DrawRect({20, 20, 60, 60}, Color::White());
    renderer_->DrawCircle({200, 100}, 50, Color::White());
    renderer_->DrawLine({0, 190}, {319, 190}, Color::White());

    SurfacePtr image = SaveAndLoad("outline.png");
    ASSERT_NE(image, nullptr);
    ExpectColor(PixelAt(image.get(), 20, 50), {255, 255, 255, 255}, "rect edge");
    ExpectColor(PixelAt(image.get(), 50, 50), {0, 0, 0, 255}, "rect inside");
    ExpectColor(PixelAt(image.get(), 200, 100), {0, 0, 0, 255}, "circle centre");
    // The rim should cross row 100 at x 150 and 250, but rounding may shift it a little, so five
    // neighbouring pixels are searched for a fully lit one.
    auto inkNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (PixelAt(image.get(), x + dx, y).r == 255) return true;
        }
        return false;
    };
    EXPECT_TRUE(inkNear(250, 100)) << "circle rim, right";
    EXPECT_TRUE(inkNear(150, 100)) << "circle rim, left";
    ExpectColor(PixelAt(image.get(), 160, 190), {255, 255, 255, 255}, "line");
}

TEST_F(OffscreenRendererTest, LatinAndHangulTextDrawInkInItsColour) {
    SkipWithoutFonts();
    for (std::string_view text : {"Hello", "안녕하세요"}) {
        renderer_->Clear(Color::Black());
        renderer_->DrawText(text, {10, 10}, 32, Color::Red());
        const Vec2 size = renderer_->MeasureText(text, 32);
        EXPECT_GT(size.x, 0) << text;
        EXPECT_GT(size.y, 0) << text;

        SurfacePtr image = SaveAndLoad("text.png");
        ASSERT_NE(image, nullptr);
        const InkBounds ink = FindInk(image.get(), {0, 0, 0, 255});
        EXPECT_GT(ink.count, 50) << text;
        EXPECT_GE(ink.left, 10) << text;
        EXPECT_GE(ink.top, 10) << text;
        // The first + 1 turns two inclusive columns into a width; the second makes up for the
        // fraction that int() cuts off the measured size.
        EXPECT_LE(ink.right - ink.left + 1, int(size.x) + 1) << text << " ink wider than measured";

        // Smoothed glyph edges mix red with the black behind them, so the pixel with the most red
        // stands for the text colour. With no ink the loops do not run, red stays 0 and the check
        // for more than 200 fails.
        Rgba strongest{0, 0, 0, 0};
        for (int y = ink.top; y <= ink.bottom; ++y) {
            for (int x = ink.left; x <= ink.right; ++x) {
                Rgba c = PixelAt(image.get(), x, y);
                if (c.r > strongest.r) strongest = c;
            }
        }
        EXPECT_GT(strongest.r, 200) << text;
        EXPECT_LT(strongest.g, 30) << text;
        EXPECT_LT(strongest.b, 30) << text;
    }
}

TEST_F(OffscreenRendererTest, DifferentHangulSyllablesDrawDifferentGlyphs) {
    // Without the Hangul fallback both would draw the same missing-glyph box.
    SkipWithoutFonts();
    if (FontLocator::Locate().hangul.empty()) GTEST_SKIP() << "no Hangul font on this machine";
    renderer_->Clear(Color::Black());
    renderer_->DrawText("안", {10, 10}, 48, Color::White());
    // Drawn exactly 100 pixels to the right of the first syllable, so the loop can compare column
    // 10 + x with column 110 + x.
    renderer_->DrawText("녕", {110, 10}, 48, Color::White());
    SurfacePtr image = SaveAndLoad("syllables.png");
    ASSERT_NE(image, nullptr);

    int differing = 0;
    for (int y = 10; y < 70; ++y) {
        // Stopping at 90 keeps the first window, columns 10 to 99, clear of the second syllable,
        // and the second window ends at column 199, inside the image.
        for (int x = 0; x < 90; ++x) {
            if (PixelAt(image.get(), 10 + x, y).r != PixelAt(image.get(), 110 + x, y).r) {
                ++differing;
            }
        }
    }
    EXPECT_GT(differing, 50);
}

// Each distinct line a font cannot draw whole counts its missing glyphs once; a chosen first
// face draws kana, and a line of Hangul still reaches the Hangul face behind it.
TEST_F(OffscreenRendererTest, GlyphsNoFontHasAreCountedOncePerLine) {
    SkipWithoutFonts();
    Renderer& renderer = *renderer_;
    renderer.Clear(Color::Black());
    renderer.DrawText("plain", {10, 10}, 16, Color::White());
    EXPECT_EQ(renderer.MissingGlyphCount(), 0);
    const char* privateUse = "a\xf4\x8f\xbf\xbd";  // U+10FFFD, in no font
    renderer.DrawText(privateUse, {10, 40}, 16, Color::White());
    // The same text in another place adds nothing, because its line has been counted already.
    renderer.DrawText(privateUse, {10, 70}, 16, Color::White());
    EXPECT_EQ(renderer.MissingGlyphCount(), 1);
    const FontLocator::Found found = FontLocator::Locate();
    // The rest needs both faces. On a machine without them the test ends here and stands on the
    // checks above.
    if (found.japanese.empty() || found.hangul.empty()) return;
    renderer.SetTextFont(found.japanese);
    renderer.DrawText("お知らせ", {10, 100}, 16, Color::White());
    // The Japanese face is now first, and the count staying at 1 shows that both lines found their
    // glyphs.
    renderer.DrawText("한국어", {10, 130}, 16, Color::White());
    EXPECT_EQ(renderer.MissingGlyphCount(), 1);
}

TEST_F(OffscreenRendererTest, AlignmentPlacesTextAroundTheAnchor) {
    SkipWithoutFonts();
    // The middle of the 320 pixel width, which leaves room for the text on both sides.
    constexpr float kAnchor = 160;
    const float width = renderer_->MeasureText("Hello", 32).x;

    renderer_->Clear(Color::Black());
    renderer_->DrawText("Hello", {kAnchor, 20}, 32, Color::White(), TextAlign::Center);
    renderer_->DrawText("Hello", {kAnchor, 100}, 32, Color::White(), TextAlign::Right);
    SurfacePtr image = SaveAndLoad("align.png");
    ASSERT_NE(image, nullptr);

    InkBounds centered;
    InkBounds right;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (PixelAt(image.get(), x, y).r == 0) continue;
            // The lines start at rows 20 and 100 with a height of 32, so row 90 falls in the gap
            // between them.
            InkBounds& ink = y < 90 ? centered : right;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    ASSERT_GT(centered.count, 0);
    ASSERT_GT(right.count, 0);
    // Glyphs leave some blank columns at their sides, so the ink is a little narrower than the
    // measured width and is compared within 4 pixels.
    EXPECT_NEAR((centered.left + centered.right) / 2.0, kAnchor, 4);
    EXPECT_LE(right.right, kAnchor + 1);
    EXPECT_NEAR(right.left, kAnchor - width, 4);
}

TEST_F(OffscreenRendererTest, MultiLineTextStacksLinesOnePixelHeightApart) {
    SkipWithoutFonts();
    const Vec2 one = renderer_->MeasureText("Hello", 20);
    const Vec2 two = renderer_->MeasureText("Hello\nHi", 20);
    EXPECT_EQ(two.x, one.x) << "the widest line sets the width";
    EXPECT_EQ(two.y, 2 * one.y);

    renderer_->Clear(Color::Black());
    renderer_->DrawText("Hello\nHi", {10, 10}, 20, Color::White());
    SurfacePtr image = SaveAndLoad("lines.png");
    ASSERT_NE(image, nullptr);
    const InkBounds ink = FindInk(image.get(), {0, 0, 0, 255});
    EXPECT_GT(ink.bottom, 30) << "the second line starts 20 px lower";
}

TEST_F(OffscreenRendererTest, AClipKeepsDrawingInsideItUntilItIsLifted) {
    renderer_->Clear(Color::Black());
    // Covers columns 40 to 99 and rows 40 to 79. The red fill below spans the whole image, so only
    // the clip can keep it off the samples at (30, 50) and (50, 85).
    renderer_->SetClipRect(Rect{40, 40, 60, 40});
    renderer_->FillRect({0, 0, kWidth, kHeight}, Color::Red());
    renderer_->SetClipRect(std::nullopt);
    // Lies wholly outside the former clip, so it shows up only if nullopt has lifted it.
    renderer_->FillRect({200, 150, 20, 20}, Color::Green());
    SurfacePtr image = SaveAndLoad("clip.png");
    ASSERT_NE(image, nullptr);
    ExpectColor(PixelAt(image.get(), 50, 50), {255, 0, 0, 255}, "inside the clip");
    ExpectColor(PixelAt(image.get(), 30, 50), {0, 0, 0, 255}, "left of the clip");
    ExpectColor(PixelAt(image.get(), 50, 85), {0, 0, 0, 255}, "below the clip");
    ExpectColor(PixelAt(image.get(), 210, 160), {0, 255, 0, 255}, "after the clip is lifted");
}

TEST_F(OffscreenRendererTest, BoldRunsDrawHeavierAndMeasureAtLeastAsWide) {
    SkipWithoutFonts();
    auto inkOf = [&](bool bold, const char* name) {
        renderer_->Clear(Color::Black());
        renderer_->DrawTextRun("Hello", {20, 20}, 32, Color::White(), bold);
        SurfacePtr image = SaveAndLoad(name);
        // A failed save or load counts as no ink, and SaveAndLoad has reported it by then.
        return image ? FindInk(image.get(), {0, 0, 0, 255}).count : 0;
    };
    EXPECT_GT(inkOf(true, "bold.png"), inkOf(false, "plain.png"));
    // Equal widths pass, since a heavier face need not be a wider one.
    EXPECT_GE(renderer_->MeasureTextRun("Hello", 32, true).x,
              renderer_->MeasureTextRun("Hello", 32, false).x);
}

TEST_F(OffscreenRendererTest, EmptyTextAndDegenerateShapesDrawNothing) {
    renderer_->Clear(Color::Black());
    renderer_->DrawText("", {10, 10}, 32, Color::White());
    renderer_->DrawText("Hello", {10, 10}, 0, Color::White());
    renderer_->FillCircle({50, 50}, 0, Color::White());
    // Two points enclose no area, so the polygon has nothing to fill.
    const Vec2 segment[] = {{0, 0}, {100, 100}};
    renderer_->FillPolygon(segment, Color::White());
    SurfacePtr image = SaveAndLoad("nothing.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FindInk(image.get(), {0, 0, 0, 255}).count, 0);
}

TEST_F(OffscreenRendererTest, ScreenshotIntoAMissingFolderFailsWithAReason) {
    // Has to exist before the failing call, as it counts the warnings logged during its lifetime.
    LogCapture capture(LogCapture::Silent);
    renderer_->Clear(Color::Black());
    EXPECT_FALSE(renderer_->SaveScreenshot(dir_ / "no" / "such" / "folder" / "shot.png"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.ContainsSubstring("shot.png"));
}

TEST(OffscreenRendererCreate, RejectsAnEmptySize) {
    LogCapture capture(LogCapture::Silent);
    EXPECT_EQ(SdlOffscreenRenderer::Create(0, 100), nullptr);
    EXPECT_EQ(MakeOffscreenRenderer(100, -1), nullptr);
    // A small but positive size works, so the null results above come from the size and not from a
    // renderer that cannot start.
    EXPECT_NE(MakeOffscreenRenderer(16, 16), nullptr);
}

}  // namespace
}  // namespace engine
