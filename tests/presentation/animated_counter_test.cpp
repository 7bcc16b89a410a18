/*
 * Tests the animated number on the HUD and the status panel that uses such counters. A change
 * writes the new number at once with a coloured difference behind it, punches the row's scale,
 * holds, fades the difference and ends on the plain number. The tests step the runtime by unscaled
 * time and compare the exact text at chosen moments. The panel tests reuse the same runtime and
 * add the managers whose events feed the panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "blessings/item_manager.h"
#include "core/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "presentation/hud/animated_currency_display.h"
#include "presentation/hud/status_info_popup_ui.h"
#include "tests/support/frame_stepping.h"

namespace {

class AnimatedCounterTest : public ::testing::Test {
  protected:
    // Waits in unscaled seconds, frame by frame on the fixed step.
    void Wait(double seconds) {
        // Unscaled time keeps running at time scale 0, so the loop ends in a paused game too. The
        // 1e-9 keeps rounding from costing one extra frame.
        const double until = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < until - 1e-9)
            runtime.RunFrame();
    }
    engine::Vec3 RowScale() const { return row.transform().localScale(); }

    // Each member is built from ones above it: runtime from platform, label from row, counter from
    // label. Reordering them would use objects not yet constructed.
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::GameObject& row = runtime.CreateGameObject("GoldRow");
    // The text goes on before the counter is added to the same object, so the counter finds it
    // there.
    engine::GameObject& label = [this]() -> engine::GameObject& {
        auto& object = runtime.CreateGameObject("Gold", &row);
        object.AddComponent<engine::ui::Text>("0");
        return object;
    }();
    AnimatedCurrencyDisplay& counter = label.AddComponent<AnimatedCurrencyDisplay>();
    // Taken from the counter's own colours, so the expected texts survive a change of palette.
    const std::string positive = AnimatedCurrencyDisplay::HexRgb(counter.positiveColor);
    const std::string negative = AnimatedCurrencyDisplay::HexRgb(counter.negativeColor);
};

TEST_F(AnimatedCounterTest, AnInterruptedCountStartsFromTheNumberItWrote) {
    counter.SetValueInstant(20);
    EXPECT_EQ(counter.text(), "20");
    counter.AnimateTo(26);
    EXPECT_EQ(counter.text(), "26 <color=#" + positive + "FF>+6</color>");
    Wait(0.2);
    counter.AnimateTo(21);
    // The difference counts from the 26 already written and not from the 20 where the first count
    // began: 21 - 26 = -5, where 21 - 20 would give +1.
    EXPECT_EQ(counter.text(), "21 <color=#" + negative + "FF>-5</color>");
    // Punch, hold, fade and the punch down: the plain number at its own scale.
    Wait(1.0);
    EXPECT_EQ(counter.text(), "21");
    EXPECT_FALSE(counter.animating());
    EXPECT_EQ(RowScale(), engine::Vec3::One());
}

TEST_F(AnimatedCounterTest, TheSuffixFadesThroughItsAlphaByte) {
    counter.SetValueInstant(10);
    counter.AnimateTo(15);
    EXPECT_EQ(counter.text(), "15 <color=#" + positive + "FF>+5</color>");
    // 0.5 of 255 is 127.5, which rounds up to 128, hex 80.
    EXPECT_EQ(AnimatedCurrencyDisplay::AlphaByte(0.5f), "80");
    EXPECT_EQ(AnimatedCurrencyDisplay::AlphaByte(0), "00");
    // The punch, the hold, and then 0.07 s into the fade.
    Wait(0.1 + 0.5 + 0.07);
    const std::string text = counter.text();
    // Strictly between the ends, which proves that the wait landed inside the fade; otherwise the
    // comparison below would say little.
    EXPECT_LT(counter.diffAlpha(), 1);
    EXPECT_GT(counter.diffAlpha(), 0);
    EXPECT_EQ(text, "15 <color=#" + positive +
                        AnimatedCurrencyDisplay::AlphaByte(counter.diffAlpha()) + ">+5</color>");
}

TEST_F(AnimatedCounterTest, AnUnchangedValueChangesNothing) {
    counter.SetValueInstant(7);
    // Shown already: no punch, no suffix.
    counter.AnimateTo(7);
    EXPECT_FALSE(counter.animating());
    EXPECT_EQ(counter.text(), "7");
    EXPECT_EQ(RowScale(), engine::Vec3::One());

    // Asked again while counting to it: the running count runs on to its plain text.
    counter.AnimateTo(9);
    Wait(0.3);
    counter.AnimateTo(9);
    // Asking for the same target keeps the +2 of the running count. Starting over would compare 9
    // with 9 and lose it.
    EXPECT_EQ(counter.text(), "9 <color=#" + positive + "FF>+2</color>");
    Wait(1.0);
    EXPECT_EQ(counter.text(), "9");
    EXPECT_EQ(RowScale(), engine::Vec3::One());
}

TEST_F(AnimatedCounterTest, TheFirstValueShowsAtOnceAndWaitsIgnoreAPausedGame) {
    counter.AnimateTo(12);
    EXPECT_TRUE(counter.initialized());
    EXPECT_FALSE(counter.animating());
    // With no number shown before there is nothing to compare with, so 12 appears without a +12.
    EXPECT_EQ(counter.text(), "12");
    engine::Time::SetTimeScale(0);
    counter.AnimateTo(14);
    Wait(1.0);
    // The time scale is shared by the whole process; left at 0 it would reach the tests that run
    // after this one.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(counter.text(), "14");
}

class StatusPanelTest : public AnimatedCounterTest {
  protected:
    engine::ui::Text& Label(const char* name) {
        auto& object = runtime.CreateGameObject(name, &panel.gameObject());
        return object.AddComponent<engine::ui::Text>();
    }

    // The managers are declared before the panel so that they exist by the time it is created.
    EventManager& events = runtime.CreateGameObject("EventManager").AddComponent<EventManager>();
    ItemManager& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
    StatusInfoPopupUI& panel =
        runtime.CreateGameObject("StatusPanel").AddComponent<StatusInfoPopupUI>();
};

TEST_F(StatusPanelTest, StatsRoundHalfToEven) {
    // Labels must be assigned before InitializeWith, which fills them. Stats without a label are
    // left out of this test.
    panel.attackText = &Label("Attack");
    panel.criticalRateText = &Label("CriticalRate");
    struct Case {
        float critical;
        float attack;
        std::string criticalShown;
        std::string attackShown;
    };
    // The attack reaches the panel already rounded by its stat (26.5 becomes 27).
    const Case cases[] = {
        {26.5f, 27, "26", "27"}, {27.5f, 12, "28", "12"}, {13.5f, 14, "14", "14"}};
    // 26.5 goes down to 26 and 27.5 up to 28, each to the even neighbour. Rounding halves up would
    // show 27 for the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.critical);
        // The case is captured by copy, so the function stays valid even if the panel keeps it
        // beyond this pass of the loop.
        panel.InitializeWith([c](StatType type) {
            return type == StatType::CriticalRate ? c.critical
                   : type == StatType::Attack     ? c.attack
                                                  : 0;
        });
        // Lets a running count settle, as until then a label may still carry its difference.
        Wait(1.0);
        EXPECT_EQ(panel.criticalRateText->text(), c.criticalShown);
        EXPECT_EQ(panel.attackText->text(), c.attackShown);
    }
}

TEST_F(StatusPanelTest, InitializingAgainNeverDoublesTheHandlers) {
    panel.goldText = &Label("Gold");
    const auto stats = [](StatType) { return 1.0f; };
    panel.InitializeWith(stats);
    panel.InitializeWith(stats);
    // Two calls to InitializeWith must leave one handler on each event; the second has to replace
    // what the first subscribed.
    EXPECT_EQ(items.OnGoldChanged.size(), 1u);
    EXPECT_EQ(items.OnKeysChanged.size(), 1u);
    EXPECT_EQ(items.OnPickaxesChanged.size(), 1u);
    EXPECT_EQ(events.OnStatsRecalculated.size(), 1u);

    // One gold change after the swap: one count, from the old amount.
    items.OnGoldChanged.Invoke(5);
    EXPECT_EQ(panel.goldText->text(), "5 <color=#" + positive + "FF>+5</color>");
    Wait(1.0);
    EXPECT_EQ(panel.goldText->text(), "5");
}

}  // namespace
