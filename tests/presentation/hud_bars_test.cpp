/*
 * Checks how health, shield and energy values turn into rows of icons. The fixture gives both bars
 * eight images and the heart bar two blink overlays; binding a health system or an energy getter
 * draws the first state, and later changes to the health system reach the bar by themselves.
 * Blinks and energy fades run on game time, so tests step the clock past their end before reading
 * final colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/health/health_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "presentation/hud/energy_bar_ui.h"
#include "presentation/hud/health_shield_bar_ui.h"
#include "tests/support/frame_stepping.h"

namespace {

using Sprites = std::vector<std::string>;

class HudBarsTest : public ::testing::Test {
  protected:
    HudBarsTest() {
        // Eight icons are more than any case below fills, so there are always spares that have to
        // stay out of sight.
        for (int i = 0; i < 8; ++i) {
            auto& icon = runtime.CreateGameObject("Icon" + std::to_string(i), &hearts.gameObject());
            bar.icons.emplace_back(&icon.AddComponent<engine::ui::Image>());
            auto& energyIcon =
                runtime.CreateGameObject("Energy" + std::to_string(i), &energy.gameObject());
            energy.icons.emplace_back(&energyIcon.AddComponent<engine::ui::Image>());
        }
        for (int i = 0; i < 2; ++i) {
            auto& overlay = runtime.CreateGameObject("Blink", &hearts.gameObject());
            bar.BlinkEffect.emplace_back(&overlay.AddComponent<engine::ui::Image>());
        }
    }

    // A health system of `maxHp` at `hp` with `shield`, bound to the bar.
    HealthSystem& Health(int maxHp, int hp, int shield) {
        // Each call makes a new system and binds the bar to it, so a case does not inherit values
        // from the one before.
        auto& health = runtime.CreateGameObject("Player").AddComponent<HealthSystem>();
        health.Initialize([maxHp] { return float(maxHp); }, [] { return 0.0f; });
        // Set before Bind, so that the bar's first redraw already sees the final values.
        health.SetCurrentHealth(float(hp), float(shield));
        bar.Bind(&health);
        return health;
    }

    std::vector<float> BlinkAlphas() const {
        std::vector<float> out;
        for (const auto& overlay : bar.BlinkEffect)
            out.push_back(overlay->color().a);
        return out;
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    HealthShieldBarUI& bar =
        runtime.CreateGameObject("HealthShieldBar").AddComponent<HealthShieldBarUI>();
    // A second name for the same bar, not another object.
    HealthShieldBarUI& hearts = bar;
    EnergyBarUI& energy = runtime.CreateGameObject("EnergyBar").AddComponent<EnergyBarUI>();
};

TEST_F(HudBarsTest, HeartsAndShieldsTakeTwoPointsAnIcon) {
    const HealthShieldBarUI& b = bar;
    struct Case {
        int maxHp, hp, shield;
        Sprites expected;
    };
    // With an odd maximum the last heart icon holds one health point, and the first shield point
    // takes its other half. 7/7+3 gives three full hearts, a half heart joined with one shield
    // point, and a full shield for the other two. In 5/4+1 that last health point is lost, so only
    // the shield half is filled. An even maximum leaves nothing to share, so 6/6+3 starts its
    // shields on a fresh icon.
    const std::vector<Case> cases = {
        {6, 3, 0, {b.fullHeartSprite, b.halfHeartSprite, b.emptyHeartSprite}},
        {7,
         7,
         3,
         {b.fullHeartSprite, b.fullHeartSprite, b.fullHeartSprite, b.fullHalfShieldSprite,
          b.fullShieldSprite}},
        {7,
         4,
         0,
         {b.fullHeartSprite, b.fullHeartSprite, b.emptyHeartSprite, b.emptyHalfHeartSprite}},
        {5, 5, 0, {b.fullHeartSprite, b.fullHeartSprite, b.fullHalfHeartSprite}},
        {5, 5, 1, {b.fullHeartSprite, b.fullHeartSprite, b.fullHalfShieldSprite}},
        {5,
         5,
         2,
         {b.fullHeartSprite, b.fullHeartSprite, b.fullHalfShieldSprite, b.halfShieldSprite}},
        {5, 4, 1, {b.fullHeartSprite, b.fullHeartSprite, b.emptyHalfShieldSprite}},
        {6,
         6,
         3,
         {b.fullHeartSprite, b.fullHeartSprite, b.fullHeartSprite, b.fullShieldSprite,
          b.halfShieldSprite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxHp) + "/" + std::to_string(c.hp) + "+" +
                     std::to_string(c.shield));
        Health(c.maxHp, c.hp, c.shield);
        EXPECT_EQ(bar.ShownSprites(), c.expected);
    }
}

TEST_F(HudBarsTest, AShieldOnlyHitBlinksTheOverlaysAndAHealHidesThem) {
    HealthSystem& health = Health(6, 4, 2);
    // The first redraw counts as a gain: the overlays start hidden.
    EXPECT_EQ(BlinkAlphas(), (std::vector<float>{0, 0}));

    // Takes the shield from 2 to 1 and leaves health at 4, so this counts as a shield-only loss.
    health.AddShield(-1);
    EXPECT_TRUE(bar.blinking());
    EXPECT_EQ(BlinkAlphas(), (std::vector<float>{1, 1}));
    // The target is a point on the game clock, not a span, hence the current time is added.
    engine::testing::RunUntilGameTime(runtime, engine::Time::time() + 0.35);
    EXPECT_FALSE(bar.blinking());
    // Restored to the colour they had before the blink.
    EXPECT_EQ(BlinkAlphas(), (std::vector<float>{0, 0}));

    health.AddShield(-1);
    EXPECT_TRUE(bar.blinking());
    // No frame runs between the hit and the heal, so the blink is cut off by the heal itself and
    // not by its timer.
    health.Heal(1);
    EXPECT_FALSE(bar.blinking());
    EXPECT_EQ(BlinkAlphas(), (std::vector<float>{0, 0}));
}

TEST_F(HudBarsTest, EnergyFillsWholeIconsAndFadesTheLastToItsFraction) {
    struct Case {
        float energy;
        std::vector<float> targets;
    };
    // An icon stands for ten points: 37 fills three and leaves the fourth at 0.7, while 20 fills
    // exactly two with no empty third. The values fall from case to case, so icons lit earlier
    // must be switched off again.
    const std::vector<Case> cases = {
        {37, {1, 1, 1, 0.7f}},
        {25, {1, 1, 0.5f}},
        {20, {1, 1}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        energy.Bind([value = c.energy] { return value; });
        // The targets are known right after Bind, before a frame has run. The assert guards the
        // indexing below.
        ASSERT_EQ(energy.TargetAlphas().size(), c.targets.size());
        for (size_t i = 0; i < c.targets.size(); ++i)
            EXPECT_NEAR(energy.TargetAlphas()[i], c.targets[i], 1e-5f);
        // Gives the colours time to reach their targets; the clock is not reset between cases, so
        // the wait counts from now.
        engine::testing::RunUntilGameTime(runtime, engine::Time::time() + 0.31);
        for (size_t i = 0; i < energy.icons.size(); ++i) {
            const bool shown = i < c.targets.size();
            EXPECT_EQ(energy.icons[i]->gameObject().activeSelf(), shown) << i;
            if (shown) {
                EXPECT_NEAR(energy.icons[i]->color().a, c.targets[i], 1e-5f) << i;
            }
        }
    }
}

}  // namespace
