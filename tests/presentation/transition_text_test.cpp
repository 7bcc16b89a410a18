#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "presentation/transitions/transition_text_controller.h"
#include "tests/presentation/transition_test_support.h"
#include "tests/support/frame_stepping.h"

namespace {

using presentation_testing::ScreenTest;

class TransitionTextTest : public ScreenTest {
  protected:
    TransitionTextController& Build() {
        engine::GameObject& group = Rect("TextGroup", nullptr);
        group.SetActive(false);
        group.AddComponent<engine::ui::CanvasGroup>();
        Rect("Region", &group).AddComponent<engine::ui::Text>();
        Rect("Floor", &group).AddComponent<engine::ui::Text>();
        auto& title = group.AddComponent<TransitionTextController>();
        group.SetActive(true);
        return title;
    }
};

TEST_F(TransitionTextTest, ABlankFloorNameHidesTheFloorTextThroughTheWholeSequence) {
    TransitionTextController& title = Build();
    struct Case {
        std::string floor;
        bool shown;
    };
    for (const Case& c : {Case{"B2", true}, Case{"   ", false}, Case{"", false}}) {
        SCOPED_TRACE("floor '" + c.floor + "'");
        bool done = false;
        title.PlaySequence("Forest", c.floor, 0.5f, [&] { done = true; });
        EXPECT_EQ(title.hasFloorContent(), c.shown);
        EXPECT_EQ(title.floorText->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(title.regionText->text(), "Forest");
        Frames(40);  // past the entry and the hold
        EXPECT_EQ(title.floorText->gameObject().activeSelf(), c.shown);
        Frames(40);
        EXPECT_TRUE(done);
        EXPECT_FALSE(title.floorText->gameObject().activeSelf()) << "hidden after the exit";
        EXPECT_FLOAT_EQ(title.floorText->color().a, c.shown ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(title.regionText->color().a, 1.0f);
        EXPECT_FLOAT_EQ(title.gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
    }
}

TEST_F(TransitionTextTest, AHoldBelowZeroHoldsForTheStayDuration) {
    TransitionTextController& title = Build();
    bool done = false;
    title.PlaySequence("Forest", "B1", -1, [&] { done = true; });
    engine::testing::RunUntilGameTime(runtime, 2.9);  // the entry has ended, the hold has not
    EXPECT_FALSE(title.entryRunning());
    EXPECT_FALSE(title.exitRunning());
    EXPECT_FALSE(done);
    engine::testing::RunUntilGameTime(runtime, 3.2);
    EXPECT_TRUE(title.exitRunning()) << "three seconds of hold";
    engine::testing::RunUntilGameTime(runtime, 3.8);
    EXPECT_TRUE(done);
}

}  // namespace
