/*
 * Checks pixel-art sheets from their JSON index to the image commands drawn on screen. SheetFolder
 * supplies the index and the picture files, SpriteSheets::Parse turns them into sheets of strips,
 * and the draw tests hand those to the SpriteDrawSystem, add sprites by look name and read back
 * the Image commands. A strip and a time give a frame, the frame gives a source rectangle in the
 * picture, and pivot, scale and rotation place it on screen. The remaining tests cover error
 * messages, the nine-slice painter called directly, and the warning about looks that have no art.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/render/sheet_painter.h"
#include "engine/render/sprite_sheet.h"
#include "engine/util/log.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using Kind = DrawCommand::Kind;

// A 16 x 16 figure with an idle pair, a four-frame walk and a one-shot attack.
constexpr const char* kIndex = R"({
  "pixelsPerUnit": 16,
  "looks": {
    "Hero": { "image": "Hero.png", "frameSize": [16, 16], "strips": {
      "idle": { "row": 0, "frames": 2, "fps": 4, "loop": true, "pivot": [8, 12] },
      "move": { "row": 1, "frames": 4, "fps": 10, "loop": true, "pivot": [8, 12],
                "states": ["Dash"] },
      "attack": { "row": 2, "frames": 3, "fps": 8, "loop": false, "pivot": [8, 12] } } },
    "Panel": { "image": "Panel.png", "frameSize": [12, 12], "border": 4, "strips": {
      "idle": { "row": 0, "frames": 1 } } }
  }
})";

// Writes a temporary folder that matches kIndex, since Parse refuses a look whose picture is not
// on disk. The picture files hold just the text "png": parsing gets by with their presence and
// does not decode them.
class SheetFolder {
  public:
    SheetFolder() {
        testing::WriteFileBytes(temp_ / "Hero.png", "png");
        testing::WriteFileBytes(temp_ / "Panel.png", "png");
    }
    const std::filesystem::path& path() const { return temp_.Path(); }
    // A failed parse is reported as a test failure and an empty SpriteSheets comes back, so
    // value() is not called on an error.
    SpriteSheets Parse(const std::string& json = kIndex) const {
        auto sheets = SpriteSheets::Parse(json, temp_.Path(), "art.json");
        EXPECT_TRUE(sheets.ok()) << sheets.error().message;
        return sheets.ok() ? std::move(sheets).value() : SpriteSheets{};
    }

  private:
    testing::TempFolder temp_;
};

TEST(SpriteSheets, StripsStepAtTheirOwnRateAndOneShotsHoldTheirLastFrame) {
    SheetFolder folder;
    SpriteSheets sheets = folder.Parse();
    const SpriteSheet* hero = sheets.Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->DefaultStrip().name, "idle");
    // The state Move finds the strip move despite the capital, Dash finds it through the strip's
    // states list, and Die matches neither way.
    EXPECT_EQ(hero->StripForState("Move"), hero->Strip("move"));
    EXPECT_EQ(hero->StripForState("Dash"), hero->Strip("move"));
    EXPECT_EQ(hero->StripForState("Die"), nullptr);
    struct Case {
        const char* strip;
        double seconds;
        int frame;
    };
    // The frame is the seconds times the rate, rounded down. A loop wraps it: idle at 0.51 s gives
    // 0.51 * 4 = 2.04, frame 2, which wraps to 0 of two. The attack does not wrap: 5 * 8 = 40 is
    // held at its last frame, 2.
    for (const Case& c : std::vector<Case>{{"idle", 0, 0},
                                           {"idle", 0.26, 1},
                                           {"idle", 0.51, 0},
                                           {"move", 0.35, 3},
                                           {"move", 0.45, 0},
                                           {"attack", 0.2, 1},
                                           {"attack", 5, 2}}) {
        SCOPED_TRACE(std::string(c.strip) + " at " + std::to_string(c.seconds));
        EXPECT_EQ(hero->Strip(c.strip)->FrameAt(c.seconds), c.frame);
    }
    // Frames run left to right and strips top to bottom in 16-pixel cells: frame 3 of row 1 starts
    // at (3 * 16, 1 * 16).
    Rect source = hero->FrameSource(*hero->Strip("move"), 3);
    EXPECT_EQ(source.x, 48);
    EXPECT_EQ(source.y, 16);
    EXPECT_EQ(source.w, 16);
}

TEST(SpriteSheets, ProblemsNameTheFileAndTheField) {
    SheetFolder folder;
    struct Case {
        const char* name;
        std::string json;
        const char* message;
    };
    std::string base = kIndex;
    // Swaps the first match in a copy of the index, so each case spoils one field. The searched
    // text must occur in kIndex: otherwise find returns npos and replace throws std::out_of_range.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string json = base;
        json.replace(json.find(from), from.size(), to);
        return json;
    };
    // In the last case the border must leave some picture between two opposite edges: a 12-pixel
    // frame allows 5, as 12 - 10 = 2, but not 6, as 12 - 12 = 0.
    for (const Case& c : std::vector<Case>{
             {"a missing picture", replace("\"Hero.png\"", "\"Gone.png\""),
              "art.json: looks.Hero.image: no file"},
             {"no frames", replace("\"frames\": 4", "\"frames\": 0"),
              "art.json: looks.Hero.strips.move.frames: expected a whole number from 1"},
             {"a bad rate", replace("\"fps\": 8", "\"fps\": -1"),
              "art.json: looks.Hero.strips.attack.fps: expected a number above 0"},
             {"a path out of the folder", replace("\"Panel.png\"", "\"../Panel.png\""),
              "art.json: looks.Panel.image: expected a PNG file name"},
             {"no looks", "{}", "art.json: looks: missing"},
             {"a border with no middle", replace("\"border\": 4", "\"border\": 6"),
              "art.json: looks.Panel.border: expected a whole number from 0 to 5"},
         }) {
        SCOPED_TRACE(c.name);
        auto sheets = SpriteSheets::Parse(c.json, folder.path(), "art.json");
        ASSERT_FALSE(sheets.ok());
        EXPECT_NE(sheets.error().message.find(c.message), std::string::npos)
            << sheets.error().message;
    }
}

// At orthographic size 5.625 a cell is 64 screen pixels: one art pixel is exactly 4.
class SheetDrawTest : public testing::RenderTest {
  protected:
    SheetDrawTest() {
        // Half the screen height, 360 pixels, over 5.625 units gives the 64 pixels per cell.
        camera().SetOrthographicSize(5.625f);
        SpriteLooks looks;
        looks.Set("Hero", SpriteLook{});
        looks.Set("Box", SpriteLook{});
        draw().SetLooks(std::move(looks));
    }
    void UseArt() { draw().SetSheets(folder_.Parse()); }

    // Runs a whole frame and keeps its picture commands in draw order. Each call is therefore one
    // more frame for the game, which the timing tests have to allow for.
    std::vector<DrawCommand> Images() {
        std::vector<DrawCommand> images;
        for (const DrawCommand& c : Frame())
            if (c.kind == Kind::Image) images.push_back(c);
        return images;
    }

    SheetFolder folder_;
};

TEST_F(SheetDrawTest, WithoutArtTheProceduralLookDrawsAsBefore) {
    AddSprite(Color::White(), {}, 0, "Hero");
    std::vector<DrawCommand> before = Frame();
    EXPECT_TRUE(Images().empty());
    UseArt();
    EXPECT_EQ(Images().size(), 1u);
    // An empty set of sheets takes the art away again, and the sprite returns to its procedural
    // look.
    draw().SetSheets(SpriteSheets{});
    std::vector<DrawCommand> after = Frame();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].kind, before[i].kind);
        EXPECT_EQ(after[i].rect.x, before[i].rect.x);
        EXPECT_EQ(after[i].rect.w, before[i].rect.w);
    }
}

TEST_F(SheetDrawTest, AFrameLandsPixelExactOnItsPivotMirroredTintedAndFlashed) {
    UseArt();
    struct Case {
        const char* name;
        float worldX;
        Vec3 scale;
        float hit;
        bool flipX;
    };
    // Pivot (8, 12) on the object; 4 screen pixels per art pixel, so the frame is 64 pixels
    // and starts 32 left of and 48 above the object. Mirrored, the pivot's column mirrors
    // too (16 - 8 = 8), so a centred pivot stays put.
    const std::vector<Case> cases{{"facing left", -3, {1, 1, 1}, 0, false},
                                  {"mirrored for right", 0, {-1, 1, 1}, 0, true},
                                  {"flashed", 3, {1, 1, 1}, 1, false}};
    for (const Case& c : cases) {
        SpriteRenderer& sprite = AddSprite(Color(1, 0.5f, 0.5f, 1), {c.worldX, 0, 0}, 0, "Hero");
        sprite.transform().SetLocalScale(c.scale);
        if (c.hit > 0) sprite.SetFloat("_Hit", c.hit);
    }
    std::vector<DrawCommand> images = Images();
    ASSERT_EQ(images.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(images[i].rect.x, 640 + c.worldX * 64 - 32);
        EXPECT_EQ(images[i].rect.y, 360 - 48);
        EXPECT_EQ(images[i].rect.w, 64);
        EXPECT_EQ(images[i].rect.h, 64);
        EXPECT_EQ(images[i].flipX, c.flipX);
        EXPECT_EQ(images[i].color, Color(1, 0.5f, 0.5f, 1));
        // The flash leaves the tint as it was: an Image command carries the amount of _Hit in its
        // radius field.
        EXPECT_EQ(images[i].radius, c.hit);
        EXPECT_EQ(images[i].source.y, 0);
    }
}

TEST_F(SheetDrawTest, TheAnimatorsStatePicksTheStripAndItsClockTheFrame) {
    UseArt();
    auto controller = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "Idle";
    idle.length = 1;
    idle.loop = true;
    AnimatorState dash = idle;
    dash.name = "Dash";
    dash.length = 0.4f;
    // The art has no strip named Dash; kIndex lists that state under move, which is how it reaches
    // row 1.
    controller->states = {idle, dash};
    SpriteRenderer& sprite = AddSprite(Color::White(), {}, 0, "Hero");
    auto& animator = sprite.gameObject().AddComponent<Animator>(controller);
    animator.Play("Dash");
    animator.Evaluate(0);
    // Frame 2 of the move strip lasts from 0.2 to 0.3 s, so 0.25 stays on it even if drawing a
    // frame moves the clock a little.
    animator.Evaluate(0.25f);
    std::vector<DrawCommand> images = Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].source.y, 16);      // the move strip's row
    EXPECT_EQ(images[0].source.x, 2 * 16);  // 0.25 s at 10 frames a second
}

// An effect without an animator plays its one-shot strip from the moment its renderer is
// enabled, however long the game has run, and again from the start when it is enabled anew
// (a pooled effect coming back).
TEST_F(SheetDrawTest, AOneShotWithoutAnAnimatorPlaysFromItsEnable) {
    // Burst is not among the looks the fixture set, so this also shows that art alone is enough
    // for a sprite to draw.
    draw().SetSheets(folder_.Parse(R"({ "pixelsPerUnit": 16, "looks": {
      "Burst": { "image": "Hero.png", "frameSize": [16, 16], "strips": {
        "idle": { "row": 2, "frames": 3, "fps": 8, "loop": false } } } } })"));
    // Lets the game run before the effect exists, so a strip timed from the start of the game
    // instead of from the enable would not show column 0.
    for (int i = 0; i < 40; ++i)
        Frame();
    SpriteRenderer& sprite = AddSprite(Color::White(), {}, 0, "Burst");
    struct Step {
        const char* name;
        int frames;
        bool reenable;
        float column;
    };
    // Columns are frame * 16. At 8 frames a second, frame 1 begins at 0.125 s and frame 2 at 0.25
    // s, after which the one-shot holds it at x = 32. Each Images call adds a frame on top of the
    // counted ones.
    for (const Step& step : std::vector<Step>{{"enabled late", 0, false, 0},
                                              {"an eighth of a second on", 8, false, 16},
                                              {"held on its last", 64, false, 32},
                                              {"enabled again", 0, true, 0}}) {
        SCOPED_TRACE(step.name);
        for (int i = 0; i < step.frames; ++i)
            Frame();
        if (step.reenable) {
            sprite.gameObject().SetActive(false);
            sprite.gameObject().SetActive(true);
        }
        std::vector<DrawCommand> images = Images();
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].source.x, step.column);
    }
}

// A turned object turns its frame about its pivot; a wider x scale stretches the frame along
// its own x (a beam three cells long), the y scale still setting the art pixel.
TEST_F(SheetDrawTest, AFrameTurnsAboutItsPivotAndStretchesAlongItsLength) {
    UseArt();
    SpriteRenderer& sprite = AddSprite(Color::White(), {}, 0, "Hero");
    sprite.transform().SetRotation(90);
    sprite.transform().SetLocalScale({3, 1, 1});
    std::vector<DrawCommand> images = Images();
    ASSERT_EQ(images.size(), 1u);
    // Unturned: 192 x 64 from (544, 312), its centre 16 pixels above the pivot; a quarter
    // turn counterclockwise puts that centre 16 pixels left of the pivot.
    EXPECT_EQ(images[0].angle, 90);
    // The rectangle is the stretched frame before turning, moved so that its centre is where the
    // turned centre lies; the angle is carried apart. Hence it stays 192 wide and 64 high at 90
    // degrees.
    EXPECT_NEAR(images[0].rect.w, 192, 1e-3);
    EXPECT_NEAR(images[0].rect.h, 64, 1e-3);
    EXPECT_NEAR(images[0].rect.x + images[0].rect.w / 2, 640 - 16, 1e-3);
    EXPECT_NEAR(images[0].rect.y + images[0].rect.h / 2, 360, 1e-3);
}

TEST(SheetPainter, ANineSliceKeepsItsCornersAndStretchesTheRest) {
    SheetFolder folder;
    SpriteSheets sheets = folder.Parse();
    const SpriteSheet& panel = *sheets.Find("Panel");
    RecordingRenderer renderer;
    // A 12-pixel frame with a border of 4, drawn at 2 screen pixels per art pixel: corners are 8
    // by 8, and the middle gets 200 - 16 = 184 by 80 - 16 = 64.
    SheetPainter::PaintNineSlice(renderer, panel, panel.DefaultStrip(), 0, 4, {100, 50, 200, 80}, 2,
                                 Color::White());
    ASSERT_EQ(renderer.Commands().size(), 9u);
    const DrawCommand& corner = renderer.Commands()[0];
    EXPECT_EQ(corner.rect.w, 8);
    EXPECT_EQ(corner.source.w, 4);
    // Pieces come row by row, so 0 is the top left, 4 the middle and 8 the bottom right.
    const DrawCommand& middle = renderer.Commands()[4];
    EXPECT_EQ(middle.rect.x, 108);
    EXPECT_EQ(middle.rect.w, 184);
    EXPECT_EQ(middle.rect.h, 64);
    EXPECT_EQ(middle.source.x, 4);
    EXPECT_EQ(middle.source.w, 4);
    const DrawCommand& last = renderer.Commands()[8];
    EXPECT_EQ(last.rect.x + last.rect.w, 300);
    EXPECT_EQ(last.rect.y + last.rect.h, 130);
}

TEST_F(SheetDrawTest, APictureWithABorderFillsTheRenderersSizeAsANineSlice) {
    UseArt();
    SpriteRenderer& bar = AddSprite(Color(1, 0, 0, 1), {}, 0, "Panel");
    // Size 2 by 1 is 128 by 64 screen pixels, from (640 - 64, 360 - 32) = (576, 328) to (704,
    // 392).
    bar.SetSize({2, 1});
    std::vector<DrawCommand> images = Images();
    ASSERT_EQ(images.size(), 9u);
    // Two cells by one round the object; the corners are 4 art pixels of 4 screen pixels.
    EXPECT_EQ(images[0].rect, (Rect{576, 328, 16, 16}));
    EXPECT_EQ(images[0].source.w, 4);
    EXPECT_EQ(images[8].rect.x + images[8].rect.w, 704);
    EXPECT_EQ(images[8].rect.y + images[8].rect.h, 392);
    EXPECT_EQ(images[4].color, Color(1, 0, 0, 1));
}

TEST(SpriteDrawSystemArt, LooksWithoutArtAreListedOnceByName) {
    SheetFolder folder;
    NullPlatform platform;
    Runtime runtime(platform);
    auto& draw = runtime.Service<SpriteDrawSystem>();
    draw.SetSheets(folder.Parse());
    LogCapture log(LogCapture::Silent);
    // Torch is passed twice to show that repeated names are merged; the result and the message are
    // sorted, and both names share one warning.
    auto missing = draw.WarnLooksWithoutArt({"Torch", "Hero", "Bat", "Torch"});
    EXPECT_EQ(missing, (std::vector<std::string>{"Bat", "Torch"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring("2 sprites have no pixel art"));
    EXPECT_TRUE(log.ContainsSubstring(": Bat, Torch"));
    // Cleared so that the count below covers the second call alone.
    log.Clear();
    EXPECT_TRUE(draw.WarnLooksWithoutArt({"Hero", "Panel"}).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace engine
