/*
 * Covers the table that maps sprite names to placeholder looks, from its JSON text to the pixels
 * drawn. The parsing tests check the fields, the error messages and the refusal of a partly bad
 * table; the lookup tests check how exact names and '*' patterns compete. The drawing tests then
 * hand tables to the draw system and read the recorded commands of the frames they run. Colour
 * text is tested on its own, in both directions.
 */
#include "engine/render/sprite_looks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/hex_color.h"
#include "engine/util/log.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using Kind = DrawCommand::Kind;

// Supplies the outer object, so a case only spells out the entries. The two closing braces end
// "looks" and the document.
std::string Wrap(const std::string& entries) {
    return R"({"looks": {)" + entries + "}}";
}

TEST(SpriteLooksParse, ReadsEveryFieldOfAnEntry) {
    // The "_why" key is accepted although it is no field of a look: a leading underscore marks a
    // note. The same key without the underscore would be an unknown field.
    auto table = SpriteLooks::Parse(Wrap(R"(
        "Wall_Brick": {"shape": "hexagon", "fill": "#102030", "outline": "#ff000080",
                       "letter": "벽", "letterColor": "#ffffff", "letterScale": 0.5,
                       "scale": [1, 1.25], "thickness": 0.1, "_why": "a note"})"),
                                    "looks.json");
    ASSERT_TRUE(table.ok()) << table.error().message;
    const SpriteLook* look = table.value().Find("Wall_Brick");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shape, SpriteShape::Hexagon);
    EXPECT_EQ(look->fill, Color::FromRgba8(0x10, 0x20, 0x30));
    EXPECT_EQ(look->outline, Color::FromRgba8(255, 0, 0, 0x80));
    EXPECT_EQ(look->letter, "벽");
    EXPECT_EQ(look->LetterColor(), Color::White());
    EXPECT_FLOAT_EQ(look->letterScale, 0.5f);
    EXPECT_EQ(look->scale, Vec2(1, 1.25f));
    EXPECT_FLOAT_EQ(look->thickness, 0.1f);
    EXPECT_EQ(table.value().source(), "looks.json");
}

// Each message leads from the file to the entry to the field, so a data author can find the spot
// without a debugger.
TEST(SpriteLooksParse, ErrorsNameTheFileTheEntryAndTheField) {
    struct Case {
        std::string document;
        std::string expected;
    };
    // The cases go from bad values through missing and unknown fields to bad names and a bad
    // document. Numeric limits are tested just outside the range: a scale of 0 is refused, and a
    // thickness of 0.9 exceeds 0.5. A note alone does not stand in for the required "looks"
    // object.
    const std::vector<Case> cases = {
        {Wrap(R"("Floor_*": {"shape": "hex", "fill": "#000000"})"),
         "looks.json: looks.Floor_*: shape: expected one of rect, circle"},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "blue"})"),
         "looks.json: looks.Wall: fill: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got "
         "string \"blue\""},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "#12345"})"), "looks.Wall: fill: expected"},
        {Wrap(R"("Wall": {"shape": "rect"})"), "looks.json: looks.Wall: fill: missing"},
        {Wrap(R"("Wall": {"fill": "#000000"})"), "looks.json: looks.Wall: shape: missing"},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "#000000", "colour": "#ffffff"})"),
         "looks.json: looks.Wall: colour: unknown field"},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "#000000", "scale": -1})"),
         "looks.json: looks.Wall: scale: expected a number above 0 and at most 64, got -1"},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "#000000", "scale": [1, 0]})"),
         "looks.json: looks.Wall: scale[1]: expected a number above 0"},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "#000000", "scale": [1]})"),
         "looks.json: looks.Wall: scale: expected a number or an array [x, y]"},
        {Wrap(R"("Wall": {"shape": "rect", "fill": "#000000", "letter": 7})"),
         "looks.json: looks.Wall: letter: expected a string, got integer 7"},
        {Wrap(R"("Wall": {"shape": "ring", "fill": "#000000", "thickness": 0.9})"),
         "looks.json: looks.Wall: thickness: expected a number above 0 and at most 0.5"},
        {Wrap(R"("Wall": "rect")"), "looks.json: looks.Wall: expected an object"},
        {Wrap(R"("Fl*or": {"shape": "rect", "fill": "#000000"})"),
         "looks.json: looks.Fl*or: '*' may only end a name"},
        {Wrap(R"("": {"shape": "rect", "fill": "#000000"})"), "looks.json: looks.: a sprite name"},
        {R"({"look": {}})", "looks.json: look: unknown field"},
        {R"({"_note": "x"})", "looks.json: looks: missing"},
        {R"({"looks": []})", "looks.json: looks: expected an object"},
        {R"([1, 2])", "looks.json: expected an object"},
        {"{\"looks\": {\n  \"Wall\": {,}}}", "looks.json: "},  // parser's line and column
    };
    for (const Case& c : cases) {
        // Adds the document to any failure in this pass, as the cases share the same checks.
        SCOPED_TRACE(c.document);
        auto table = SpriteLooks::Parse(c.document, "looks.json");
        // Reading the error needs a failed result, so an unexpected success ends the test here.
        ASSERT_FALSE(table.ok());
        EXPECT_NE(table.error().message.find(c.expected), std::string::npos)
            << table.error().message;
    }
}

// Parsing goes on after a bad entry, so one run reports all the mistakes. A single bad entry still
// fails the load, and the good ones are not returned.
TEST(SpriteLooksParse, ReportsEveryBadEntryAndRefusesTheWholeTable) {
    auto table = SpriteLooks::Parse(Wrap(R"(
        "Good": {"shape": "rect", "fill": "#000000"},
        "BadA": {"shape": "blob", "fill": "#000000"},
        "BadB": {"shape": "rect", "fill": "#000000", "outline": 3})"),
                                    "looks.json");
    ASSERT_FALSE(table.ok());
    const std::string& message = table.error().message;
    EXPECT_NE(message.find("looks.BadA: shape"), std::string::npos) << message;
    // The newline is part of the match: each problem gets its own line, again starting with the
    // file name.
    EXPECT_NE(message.find("\nlooks.json: looks.BadB: outline: expected a colour"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("Good"), std::string::npos) << message;
}

// An exact name wins over any pattern, and among patterns the one with the longest text before '*'
// wins. "Enemy_Boss_Ogre" matches both "Enemy_*" and "Enemy_Boss_*" and takes the second, a
// hexagon.
TEST(SpriteLooksFind, ExactNamesThenTheLongestMatchingPrefix) {
    SpriteLooks table;
    auto look = [](SpriteShape shape) {
        SpriteLook l;
        l.shape = shape;
        return l;
    };
    // The short pattern is set before the long one, and both before the exact names, so a lookup
    // that took the first match would fail.
    table.Set("Enemy_*", look(SpriteShape::Diamond));
    table.Set("Enemy_Boss_*", look(SpriteShape::Hexagon));
    table.Set("Enemy_Boss_King", look(SpriteShape::Cross));
    table.Set("Enemy_Boss", look(SpriteShape::Ring));
    struct Case {
        const char* name;
        // Empty when no look should be found.
        std::optional<SpriteShape> shape;
    };
    // "Enemy_" matches "Enemy_*" with nothing left for the star, while "Enemy" is shorter than the
    // prefix and matches nothing. Matching is case sensitive, so "enemy_slime" finds nothing
    // either.
    const std::vector<Case> withoutCatchAll = {
        {"Enemy_Slime", SpriteShape::Diamond},
        {"Enemy_", SpriteShape::Diamond},
        {"Enemy_Boss_Ogre", SpriteShape::Hexagon},
        {"Enemy_Boss_King", SpriteShape::Cross},
        {"Enemy_Boss", SpriteShape::Ring},
        {"Enemy", std::nullopt},
        {"enemy_slime", std::nullopt},
        {"Floor_01", std::nullopt},
    };
    for (const Case& c : withoutCatchAll) {
        const SpriteLook* found = table.Find(c.name);
        // Find returns null for no match, so the pointer becomes an optional before it is
        // compared.
        EXPECT_EQ(found ? std::optional(found->shape) : std::nullopt, c.shape) << c.name;
    }
    // A bare star has an empty prefix: it matches every name but is the shortest, so it only
    // answers when nothing else does.
    table.Set("*", look(SpriteShape::None));
    EXPECT_EQ(table.Find("Floor_01")->shape, SpriteShape::None);
    EXPECT_EQ(table.Find("Enemy_Slime")->shape, SpriteShape::Diamond);
    // Patterns and exact names both count: four from above plus the catch-all.
    EXPECT_EQ(table.size(), 5u);
}

TEST(SpriteLooksFile, TheShippedTableLoadsAndCoversTheStarterFamilies) {
    auto table = SpriteLooks::Load(std::string(TESSERA_DATA_DIR) + "/engine/sprite_looks.json");
    ASSERT_TRUE(table.ok()) << table.error().message;
    // Only the presence of a look is checked, so the shipped shapes and colours can change without
    // touching this test.
    for (const char* name :
         {"Square", "Circle", "Player_Knight", "Enemy_Slime", "Floor_01", "Wall_Corner"})
        EXPECT_NE(table.value().Find(name), nullptr) << name;
}

TEST(SpriteLooksFile, AMissingFileIsNotFoundAndNamesThePath) {
    auto table = SpriteLooks::Load("/nonexistent-tessera-folder/sprite_looks.json");
    ASSERT_FALSE(table.ok());
    // The error kind lets a caller tell an absent file from one that is present but malformed.
    EXPECT_TRUE(table.error().IsNotFound());
    EXPECT_NE(table.error().message.find("/nonexistent-tessera-folder/sprite_looks.json"),
              std::string::npos);
}

TEST(HexColor, ParsesSixAndEightDigitsAndRefusesTheRest) {
    EXPECT_EQ(ParseHexColor("#ff8000"), Color::FromRgba8(255, 128, 0));
    EXPECT_EQ(ParseHexColor("#FF800040"), Color::FromRgba8(255, 128, 0, 64));
    // Covers a missing '#', lengths of five, seven and nine digits, a letter that is not
    // hexadecimal, and a colour name.
    for (const char* bad : {"", "ff8000", "#ff800", "#ff80000", "#gg8000", "#ff8000ff0", "red"})
        EXPECT_EQ(ParseHexColor(bad), std::nullopt) << bad;
    // Alpha is written only when the colour is not opaque, so this one gets six digits and the
    // next one eight.
    EXPECT_EQ(ToHexColor(Color::FromRgba8(255, 128, 0)), "#ff8000");
    EXPECT_EQ(ToHexColor(Color::FromRgba8(1, 2, 3, 4)), "#01020304");
}

using SpriteLookDrawTest = testing::RenderTest;

// Two sprites share the unknown name and three frames run, so a warning per sprite or per frame
// would push the count above one.
TEST_F(SpriteLookDrawTest, UnknownNamesDrawThePlaceholderAndWarnOncePerName) {
    LogCapture log(LogCapture::Silent);
    AddSprite(Color::White(), {}, 0, "Nope");
    AddSprite(Color::White(), {}, 1, "Nope");
    Frame();
    const auto& commands = Frame();
    Frame();

    // These point into the recorded commands, so they are to be used before the next frame is run.
    std::vector<const DrawCommand*> rects, texts;
    for (const DrawCommand& c : commands) {
        if (c.kind == Kind::FillRect) rects.push_back(&c);
        if (c.kind == Kind::Text) texts.push_back(&c);
    }
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->color, Color::FromRgba8(255, 0, 255));
    // The placeholder fills one world unit centred on the sprite: 72 pixels wide, starting at 640
    // - 36 = 604 and 360 - 36 = 324.
    EXPECT_EQ(rects[0]->rect, (Rect{604, 324, 72, 72}));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "?");
    EXPECT_EQ(texts[0]->color, Color::Black());
    EXPECT_EQ(texts[0]->align, TextAlign::Center);

    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[SpriteDraw] no look for sprite 'Nope' in the looks table; drawing a "
                             "placeholder"));
    // A table read from a file names it.
    auto named = SpriteLooks::Parse(R"({"looks": {}})", "data/engine/sprite_looks.json");
    // An empty "looks" object is valid and gives a table with no entries, unlike a missing one.
    ASSERT_TRUE(named.ok());
    draw().SetLooks(std::move(named).value());
    AddSprite(Color::White(), {}, 0, "AlsoNope");
    Frame();
    // The two "Nope" sprites are still in the scene and still have no look, yet only the new name
    // adds a warning. Names already reported stay reported when the table is replaced.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsSubstring(
        "no look for sprite 'AlsoNope' in data/engine/sprite_looks.json; drawing"));
}

TEST_F(SpriteLookDrawTest, ANewTableChangesHowExistingSpritesDraw) {
    AddSprite(Color::White(), {}, 0, "Enemy_Slime");
    {
        // The name has no look yet, so the frame warns; the capture keeps that out of the test
        // output and ends with this block.
        LogCapture log(LogCapture::Silent);
        ASSERT_EQ(Fills().size(), 1u);  // the placeholder square
    }
    SpriteLooks looks;
    SpriteLook slime;
    slime.shape = SpriteShape::Diamond;
    slime.fill = Color::Green();
    looks.Set("Enemy_*", slime);
    // The sprite itself is not touched: its look is found again by name after the table changes,
    // here through the pattern.
    draw().SetLooks(looks);
    std::vector<DrawCommand> fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].kind, Kind::FillPolygon);
    // The white tint leaves the look's own fill colour unchanged.
    EXPECT_EQ(fills[0].color, Color::Green());
    // A failed load keeps the table in use.
    EXPECT_FALSE(draw().LoadLooks("/nonexistent-tessera-folder/looks.json").ok());
    EXPECT_EQ(Fills()[0].color, Color::Green());
}

TEST_F(SpriteLookDrawTest, ScaleFlipAndRotationPlaceTheShape) {
    SpriteLooks looks;
    SpriteLook wedge;  // points right (+x) before flipping and turning
    wedge.shape = SpriteShape::Wedge;
    wedge.scale = {0.5f, 1};
    looks.Set("Arrow", wedge);
    draw().SetLooks(std::move(looks));
    auto& sprite = AddSprite(Color::White(), {}, 0, "Arrow");

    // The tip is the point farthest along `direction` (screen pixels, y down).
    auto tip = [&](Vec2 direction) {
        // Runs a new frame on every call, so each check sees the change made just before it.
        std::vector<DrawCommand> fills = Fills();
        // A fatal assertion cannot be used in a lambda that returns a value; the at() calls below
        // throw if there is nothing to read.
        EXPECT_EQ(fills.size(), 1u);
        Vec2 best = fills.at(0).points.at(0);
        for (Vec2 p : fills.at(0).points)
            if (Vec2::Dot(p, direction) > Vec2::Dot(best, direction)) best = p;
        return best;
    };
    // The width is 0.5 * 72 = 36 pixels, so the tip is at 640 + 18.
    EXPECT_EQ(tip({1, 0}), Vec2(658, 360));  // half a unit wide: 18 px right of centre
    sprite.SetFlipX(true);
    EXPECT_EQ(tip({-1, 0}), Vec2(622, 360));
    // The flip is undone first, because a flip and a negative scale would mirror twice and cancel
    // out.
    sprite.SetFlipX(false);
    sprite.transform().SetLocalScale({-2, 1, 1});  // negative scale mirrors too
    // The object's scale multiplies the look's: 2 * 0.5 = 1 unit wide, so the tip is 36 pixels
    // left of centre.
    EXPECT_EQ(tip({-1, 0}), Vec2(604, 360));
    sprite.transform().SetLocalScale({1, 1, 1});
    sprite.transform().SetLocalRotation(90);  // counter-clockwise: now pointing up
    // The 18 pixels from centre to tip now run along y, and up is negative on screen: 360 - 18 =
    // 342.
    EXPECT_EQ(tip({0, -1}), Vec2(640, 342));
}

}  // namespace
}  // namespace engine
