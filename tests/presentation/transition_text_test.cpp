/*
 * Drives two title components frame by frame on a test runtime and checks what their texts show,
 * how opaque they end and which objects stay active. Each fixture builds a small tree of named
 * objects under an inactive parent, adds the component under test last and then switches the
 * parent on. The tests start a run, advance by frames or to a reading of the game clock, and
 * sample the state between the phases of the run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter.h"
#include "presentation/transitions/transition_text_controller.h"
#include "presentation/transitions/typewriter_title.h"
#include "tests/presentation/transition_test_support.h"
#include "tests/support/frame_stepping.h"

namespace {

using presentation_testing::ScreenTest;

class TransitionTextTest : public ScreenTest {
  protected:
    TransitionTextController& Build() {
        engine::GameObject& group = Rect("TextGroup", nullptr);
        // The group stays inactive until its children and components exist, so whatever the title
        // does on activation finds a complete tree. Nothing here assigns regionText or floorText;
        // the controller has to pick them up from this tree.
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
    // One title plays all three cases, so a blank floor has to hide a text that the "B2" run had
    // shown before it. Three spaces count as blank, just like an empty name.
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
        // The exit fades the group to 0 as a whole, while the texts' own colours read 1, or 0 for
        // a floor that was never shown.
        EXPECT_FLOAT_EQ(title.floorText->color().a, c.shown ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(title.regionText->color().a, 1.0f);
        EXPECT_FLOAT_EQ(title.gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
    }
}

TEST_F(TransitionTextTest, AHoldBelowZeroHoldsForTheStayDuration) {
    TransitionTextController& title = Build();
    bool done = false;
    // A negative hold is not a length but selects the stay duration. The checks bracket the start
    // of the exit between 2.9 and 3.2 seconds and its end before 3.8. These are readings of the
    // game clock, not spans since PlaySequence.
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

// The typed title: its four typewriters are found by their objects' names, the names type in,
// hold, disappear, and the object ends inactive; without a region typewriter nothing is
// waited for after the hold.
class TypewriterTitleTest : public ScreenTest {
  protected:
    // A name left out of the list leaves the matching typewriter pointer of the title empty, which
    // the last test relies on.
    TA_AppearWaitDisappear& Build(std::initializer_list<const char*> names) {
        engine::GameObject& group = Rect("Title", nullptr);
        group.SetActive(false);
        for (const char* name : names) {
            engine::GameObject& child = Rect(name, &group);
            child.AddComponent<engine::ui::Text>();
            child.AddComponent<engine::ui::Typewriter>();
        }
        auto& title = group.AddComponent<TA_AppearWaitDisappear>();
        group.SetActive(true);
        return title;
    }
    // The visible part is the first shownCharacters() of the text. substr counts bytes, so this
    // suits ASCII names such as "Forest".
    static std::string Shown(engine::ui::Typewriter* typewriter) {
        auto* text = typewriter->GetComponent<engine::ui::Text>();
        return text->text().substr(0, typewriter->shownCharacters());
    }
};

TEST_F(TypewriterTitleTest, NamesTypeInHoldAndDisappearThenTheTitleSwitchesOff) {
    TA_AppearWaitDisappear& title =
        Build({"RegionText", "RegionShadow", "FloorText", "FloorShadow"});
    ASSERT_TRUE(title.regionTypewriter && title.regionShadowTypewriter && title.floorTypewriter &&
                title.floorShadowTypewriter);
    EXPECT_EQ(title.regionTypewriter->gameObject().name(), "RegionText");
    EXPECT_EQ(title.floorShadowTypewriter->gameObject().name(), "FloorShadow");

    title.Play("Forest", "B1", 0.5f);
    Frames(4);
    const std::string partly = Shown(title.regionTypewriter.get());
    EXPECT_FALSE(partly.empty());
    EXPECT_LT(partly.size(), std::string("Forest").size()) << "typed a character at a time";
    engine::testing::RunUntilGameTime(runtime, 0.4);
    EXPECT_EQ(Shown(title.regionTypewriter.get()), "Forest");
    EXPECT_EQ(Shown(title.floorShadowTypewriter.get()), "B1");
    EXPECT_TRUE(title.gameObject().activeSelf()) << "holding";
    engine::testing::RunUntilGameTime(runtime, 1.5);
    EXPECT_FALSE(title.gameObject().activeSelf());
    EXPECT_EQ(Shown(title.regionTypewriter.get()), "");

    // The title is inactive here, so Play itself has to activate it: the next check runs before
    // any frame does.
    title.Play("Cave", 0.2f);  // a new run switches the title on again
    EXPECT_TRUE(title.gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(Shown(title.regionTypewriter.get()).empty());
}

TEST_F(TypewriterTitleTest, WithoutARegionTypewriterTheTitleEndsRightAfterTheHold) {
    TA_AppearWaitDisappear& title = Build({"FloorText"});
    EXPECT_FALSE(title.regionTypewriter);
    title.Play("Forest", "B1", 0.25f);
    engine::testing::RunUntilGameTime(runtime, 0.2);
    EXPECT_TRUE(title.gameObject().activeSelf());
    engine::testing::RunUntilGameTime(runtime, 0.3);
    EXPECT_FALSE(title.gameObject().activeSelf()) << "no wait for a disappearing region";
}

}  // namespace
