/*
 * Checks how named material properties on a sprite change the rectangles it is drawn with. The
 * first test uses MaterialProperties alone; the others add a sprite through the fixture, set
 * properties on its renderer and read back the draw commands that Fills returns. Two effects are
 * covered: _Hit with _HitColor blends the drawn colours toward a flash, and _LightingColor adds a
 * band behind the body. Expected rectangles are in screen pixels, for a one-unit sprite centred at
 * (640, 360).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/material_properties.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using Kind = DrawCommand::Kind;

// Blended channels come out of float arithmetic, so each may differ by up to 1e-5.
void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << actual << " vs " << expected;
}

TEST(MaterialProperties, NamesHoldOneKindAndAbsentNamesReadAsZero) {
    MaterialProperties p;
    EXPECT_FALSE(p.Has("_Hit"));
    EXPECT_EQ(p.GetFloat("_Hit"), 0);
    EXPECT_EQ(p.GetColor("_HitColor"), Color::Clear());

    p.SetFloat("_Hit", 1);
    p.SetColor("_HitColor", Color::Red());
    EXPECT_EQ(p.GetFloat("_Hit"), 1);
    EXPECT_EQ(p.GetColor("_HitColor"), Color::Red());
    EXPECT_TRUE(p.HasFloat("_Hit"));
    EXPECT_FALSE(p.HasColor("_Hit"));

    p.SetColor("_Hit", Color::Blue());  // now a colour, no longer a float
    EXPECT_FALSE(p.HasFloat("_Hit"));
    // Storing the colour dropped the earlier 1, so the float getter falls back to its zero for an
    // absent name.
    EXPECT_EQ(p.GetFloat("_Hit"), 0);
    EXPECT_EQ(p.GetColor("_Hit"), Color::Blue());
    p.Remove("_Hit");
    EXPECT_FALSE(p.Has("_Hit"));
    EXPECT_TRUE(p.Has("_HitColor"));
}

class SpriteMaterialTest : public testing::RenderTest {
  protected:
    SpriteMaterialTest() {
        SpriteLooks looks;
        SpriteLook framed;
        // The tint multiplies this grey, so a white sprite with the Framed look draws its body at
        // 0.5 per channel.
        framed.fill = Color(0.5f, 0.5f, 0.5f, 1);
        framed.outline = Color::Black();
        looks.Set("Box", SpriteLook{});
        looks.Set("Framed", framed);
        draw().SetLooks(std::move(looks));
    }
};

TEST_F(SpriteMaterialTest, RendererForwardsItsProperties) {
    auto& sprite = AddSprite(Color::White());
    sprite.SetFloat("_Hit", 1);
    sprite.SetColor("_HitColor", Color::Red());
    EXPECT_EQ(sprite.GetFloat("_Hit"), 1);
    EXPECT_EQ(sprite.GetColorProperty("_HitColor"), Color::Red());
    EXPECT_TRUE(sprite.HasProperty("_Hit"));
    EXPECT_FALSE(sprite.HasProperty("_LightingColor"));
    EXPECT_EQ(sprite.color(), Color::White());  // the tint is not a property
}

TEST_F(SpriteMaterialTest, HitBlendsTheDrawnColourTowardTheHitColourAndKeepsAlpha) {
    struct Case {
        float hit;
        bool setHitColor;
        Color hitColor;
        Color expected;
    };
    const Color tint{0, 0, 1, 0.5f};  // a half-faded blue sprite
    // The blend weight is _Hit clamped to 1, times the hit colour's alpha, and the sprite's own
    // alpha stays 0.5. With _Hit 0.25 and red, blue (0, 0, 1) becomes (0.25, 0, 0.75); with _Hit 1
    // and a green of alpha 0.5 it becomes (0, 0.5, 0.5).
    const std::vector<Case> cases = {
        {0, true, Color::Red(), tint},
        {1, true, Color::Red(), {1, 0, 0, 0.5f}},
        {0.25f, true, Color::Red(), {0.25f, 0, 0.75f, 0.5f}},
        {1, false, {}, {1, 1, 1, 0.5f}},                         // white when unset
        {1, true, Color(0, 1, 0, 0.5f), {0, 0.5f, 0.5f, 0.5f}},  // the colour's alpha weakens it
        {7, true, Color::Red(), {1, 0, 0, 0.5f}},                // clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hit " << c.hit << " colour " << c.hitColor);
        auto& sprite = AddSprite(tint);
        sprite.SetFloat("_Hit", c.hit);
        if (c.setHitColor) sprite.SetColor("_HitColor", c.hitColor);
        std::vector<DrawCommand> fills = Fills();
        ASSERT_EQ(fills.size(), 1u);
        ExpectColorNear(fills[0].color, c.expected);
        // The sprite must go before the next case, which asserts exactly one fill.
        runtime_.Destroy(sprite.gameObject());
    }
}

TEST_F(SpriteMaterialTest, OutlineIsOneArtPixelInsideAndFlashesWithTheFill) {
    // 72 px per unit at 32 art pixels per unit: lines are 2 px.
    auto& sprite = AddSprite(Color::White(), {}, 0, "Framed");
    std::vector<DrawCommand> fills = Fills();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (Rect{604, 324, 72, 72}));
    EXPECT_EQ(fills[0].color, Color::Black());
    // The outline is drawn first over the full 72 px, and the fill covers it from 2 px inside each
    // edge: 604 + 2 = 606 and 72 - 4 = 68.
    EXPECT_EQ(fills[1].rect, (Rect{606, 326, 68, 68}));
    ExpectColorNear(fills[1].color, {0.5f, 0.5f, 0.5f, 1});

    sprite.SetFloat("_Hit", 1);
    for (const DrawCommand& c : Fills())
        ExpectColorNear(c.color, Color::White());
}

TEST_F(SpriteMaterialTest, LightingColorDrawsAnOutlineBandBehindWithoutTinting) {
    auto& sprite = AddSprite(Color(1, 1, 1, 0.5f));
    sprite.SetColor("_LightingColor", Color::Black());  // the reset value
    std::vector<DrawCommand> fills = Fills();
    ASSERT_EQ(fills.size(), 2u);
    // The band reaches 2 px past the body on each side, 604 - 2 = 602 and 72 + 4 = 76, and comes
    // first so that the body covers its middle.
    EXPECT_EQ(fills[0].rect, (Rect{602, 322, 76, 76}));
    EXPECT_EQ(fills[0].color, Color(0, 0, 0, 0.5f));  // alpha follows the sprite's
    EXPECT_EQ(fills[1].rect, (Rect{604, 324, 72, 72}));
    EXPECT_EQ(fills[1].color, Color(1, 1, 1, 0.5f));  // the body keeps its own colour

    sprite.SetColor("_LightingColor", Color(1, 0, 0, 0));  // faded out: no band
    EXPECT_EQ(Fills().size(), 1u);
}

}  // namespace
}  // namespace engine
