/*
 * Checks two kinds of pooled world feedback: number rows assembled from glyph sprites, and item
 * icons that rise and fade. A request passes through BuildRow, which picks the glyphs, and
 * ResolveMotion, which picks the timing; ShowNumber then puts a view in the active list until its
 * motion ends. Tests step the game clock to points just before and after a change and look at
 * colour, height and list size. Glyphs must be loaded before rows are built.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "presentation/feedback/damage_number_manager.h"
#include "presentation/feedback/damage_number_view.h"
#include "presentation/feedback/item_pickup_icon.h"
#include "tests/support/frame_stepping.h"

namespace {

// Lists the names 0 to 92 and 100 to 109, 103 in all; 93 to 99 are left out and no row below uses
// them.
std::vector<std::string> AllGlyphs() {
    std::vector<std::string> names;
    for (int i = 0; i <= 109; ++i)
        if (i <= 92 || i >= 100) names.push_back("NumberText_" + std::to_string(i));
    return names;
}

class FeedbackNumbersTest : public ::testing::Test {
  protected:
    FeedbackNumbersTest() {
        // The constructor body runs after the members below are built, so the manager already
        // exists. The fixed seed makes the random drifts repeatable.
        engine::Random::InitState(7);
        numbers.directSpriteSources = AllGlyphs();
        // Has to follow the assignment, since the glyphs come from that list.
        numbers.LoadGlyphs();
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    DamageNumberManager& numbers =
        runtime.CreateGameObject("DamageNumberManager").AddComponent<DamageNumberManager>();
    ItemPickupIconManager& icons =
        runtime.CreateGameObject("ItemPickupIconManager").AddComponent<ItemPickupIconManager>();
};

// Leaves position and motion at their defaults; tests that need them set them on the result.
DamageNumberRequest Request(int value, DamageNumberStyle style, DamageNumberSymbol symbol,
                            bool shield = false, bool force = false) {
    DamageNumberRequest request;
    request.Value = value;
    request.Style = style;
    request.Symbol = symbol;
    request.AppendShieldIcon = shield;
    request.ForceShow = force;
    return request;
}

TEST_F(FeedbackNumbersTest, RowsAreBuiltFromTheStylesGlyphs) {
    using S = DamageNumberStyle;
    using Y = DamageNumberSymbol;
    struct Case {
        const char* name;
        DamageNumberRequest request;
        std::vector<int> glyphs;
    };
    // A digit's glyph is the style's base plus the digit: 47 as PlayerDamage gives 74 and 77, 25
    // as Heal gives 82 and 85. The sign comes from Symbol and not from the value, so -120 without
    // a symbol is just 11, 12, 10. Plus is 90, minus 91, and the shield icon 92 goes last. INT_MIN
    // has no positive int counterpart, so its digits 2147483648 need a wider or unsigned
    // magnitude. An unknown style gives an empty row.
    const std::vector<Case> cases = {
        {"hit of 47 on the player", Request(47, S::PlayerDamage, Y::Minus), {91, 74, 77}},
        {"shield gain of 12", Request(12, S::Shield, Y::Plus, true), {90, 101, 102, 92}},
        {"heal of 25", Request(25, S::Heal, Y::Plus), {90, 82, 85}},
        {"shield loss of 3", Request(3, S::Shield, Y::None, true), {103, 92}},
        {"critical -120", Request(-120, S::Critical, Y::None), {11, 12, 10}},
        {"zero without ForceShow", Request(0, S::Normal, Y::None), {}},
        {"zero with ForceShow", Request(0, S::Lime, Y::None, false, true), {40}},
        {"the smallest int", Request(INT_MIN, S::Normal, Y::None), {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
        {"unknown style", Request(5, static_cast<S>(42), Y::None), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers.BuildRow(c.request), c.glyphs);
    }
}

TEST_F(FeedbackNumbersTest, AMissingDigitIsDrawnAsTheStylesZero) {
    // Only 0, 1 and minus are loaded. In 152 the 5 and the 2 fall back to 0, while the missing
    // plus is dropped and not replaced, giving 1, 0, 0.
    numbers.directSpriteSources = {"NumberText_0", "NumberText_1", "NumberText_91"};
    numbers.LoadGlyphs();
    EXPECT_EQ(numbers.BuildRow(Request(152, DamageNumberStyle::Normal, DamageNumberSymbol::Plus)),
              (std::vector<int>{1, 0, 0}));
}

TEST_F(FeedbackNumbersTest, ANumberPlaysItsMotionAndReturnsToThePool) {
    DamageNumberRequest request =
        Request(47, DamageNumberStyle::PlayerDamage, DamageNumberSymbol::Minus);
    request.WorldPosition = {2, 3, 0};
    numbers.ShowNumber(request);
    // The same request at the same place, so only the drift can tell the two numbers apart.
    numbers.ShowNumber(request);
    ASSERT_EQ(numbers.activeViews().size(), 2u);
    DamageNumberView& first = *numbers.activeViews()[0];
    DamageNumberView& second = *numbers.activeViews()[1];
    EXPECT_EQ(first.ShownGlyphs(),
              (std::vector<std::string>{"NumberText_91", "NumberText_74", "NumberText_77"}));
    EXPECT_NE(first.drift(), second.drift());
    // No frame has run yet: this is the request's y of 3 plus the starting offset of 1.1.
    EXPECT_EQ(first.transform().position().y, 3 + 1.1f);

    // Default motion: the fade starts at 0.42 s and the view is released at 0.77 s.
    engine::testing::RunUntilGameTime(runtime, 0.40);
    EXPECT_EQ(first.activeDigits()[0]->color().a, 1);
    engine::testing::RunUntilGameTime(runtime, 0.60);
    EXPECT_LT(first.activeDigits()[2]->color().a, 1);
    EXPECT_EQ(numbers.activeViews().size(), 2u);
    engine::testing::RunUntilGameTime(runtime, 0.80);
    EXPECT_TRUE(numbers.activeViews().empty());
    EXPECT_EQ(numbers.pooledCount(), 6u);
}

TEST_F(FeedbackNumbersTest, AMotionIsTakenFromTheRequestTheStyleOrTheDefault) {
    DamageNumberRequest request = Request(1, DamageNumberStyle::Heal, DamageNumberSymbol::None);
    request.MotionSettings.PopDuration = 0.5f;  // alone it does not define a motion
    // 0.65 is the default JumpDuration, so the lone PopDuration was ignored.
    EXPECT_EQ(numbers.ResolveMotion(request).JumpDuration, 0.65f);
    numbers.styleMotionOverrides.push_back({DamageNumberStyle::Heal, {2, 1, 0, 1, 0.1f, 0.2f}});
    EXPECT_EQ(numbers.ResolveMotion(request).JumpHeight, 2);
    // A fade duration makes the request's own settings count, and they win over the style's
    // override: the 0.5 set earlier now comes through.
    request.MotionSettings.FadeDuration = 0.3f;
    EXPECT_EQ(numbers.ResolveMotion(request).PopDuration, 0.5f);
}

TEST_F(FeedbackNumbersTest, APickupIconRisesFadesAndGoesBack) {
    // An empty sprite name creates no view at all.
    icons.ShowItemIcon("", {0, 0, 0});
    EXPECT_TRUE(icons.activeViews().empty());

    ItemPickupMotion longFade;
    // Being longer than the rise, this fade starts at once and keeps the view alive after the rise
    // has ended.
    longFade.FadeDuration = 1.2f;  // outlasts the 0.8 s rise
    icons.ShowItemIcon("Item_GoldCoin", {1, 1, 0}, longFade);
    icons.ShowItemIcon("Item_GoldCoin", {1, 1, 0});
    ASSERT_EQ(icons.activeViews().size(), 2u);
    ItemPickupIconView& fading = *icons.activeViews()[0];
    ItemPickupIconView& plain = *icons.activeViews()[1];
    EXPECT_EQ(fading.transform().localScale().x, 0.7f);

    engine::testing::RunUntilGameTime(runtime, 0.20);
    // The long fade has begun with the rise; the default one waits until 0.45 s.
    EXPECT_LT(fading.iconRenderer()->color().a, 1);
    EXPECT_EQ(plain.iconRenderer()->color().a, 1);
    engine::testing::RunUntilGameTime(runtime, 0.96);
    // The default icon is gone by now; the long fade still runs, with its height resting at the
    // 0.45 reached by the rise.
    EXPECT_EQ(icons.activeViews().size(), 1u);
    EXPECT_NEAR(fading.currentHeight(), 0.45f, 1e-4f);
    engine::testing::RunUntilGameTime(runtime, 1.40);
    EXPECT_TRUE(icons.activeViews().empty());
}

}  // namespace
