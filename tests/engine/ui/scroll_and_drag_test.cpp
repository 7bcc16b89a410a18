/*
 * Drives scrolling and dragging through simulated pointer events and checks where content ends up,
 * what gets clicked and which drag events fire. The scroll tests share a masked viewport with
 * taller content, and the drag tests share two icons whose listeners write to a common log.
 * Pointer positions are in pixels while offsets and sizes are in canvas units, at 2 pixels a unit,
 * so a drag of 100 pixels moves content by 50. Events within a test build on each other, because
 * the content position, button state and click counts carry over from step to step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using Type = PlatformEvent::Type;

// A 100 x 100 unit viewport in the middle of the canvas (pixels 540..740 x 260..460 at 2x),
// masked, holding content 300 units tall pinned to its top.
class ScrollRectTest : public testing::UiTest {
  protected:
    // The content's anchors span the viewport's top edge, so a sizeDelta of {0, 300} means the
    // viewport's width and a height of 300. Both objects carry an Image, and the raycast test
    // below counts on finding the two of them.
    ScrollRectTest() {
        RectTransform& view = AddRect("view", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        view.gameObject().AddComponent<Image>(Tint(1));
        view.gameObject().AddComponent<RectMask>();
        content = &AddRect("content", &view.gameObject(), {0, 1}, {1, 1}, {0, 300}, {}, {0.5f, 1});
        content->gameObject().AddComponent<Image>(Tint(2));
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        // One wheel notch moves the content by 40 units, the figure behind the wheel steps in the
        // tables below.
        scroll->scrollSensitivity = 40;
    }
    // The offset is 0 with the content's top in view and grows as it moves up, to 200 at the
    // bottom.
    float Offset() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, TheWheelAndADragMoveTheContentWithinItsTravel) {
    struct Step {
        Type type;
        Vec2 at;
        float value;
        float offset;
    };
    // Each step starts from the offset the one before it left. The wheel step of -9 asks for 360
    // units and stops at 200. The drag to y = 900 asks for 200 units down from 150 and stops at 0,
    // and the move after the release changes nothing.
    for (Step s :
         {Step{Type::PointerWheel, {640, 360}, -1, 40},  // towards the user: down
          Step{Type::PointerWheel, {640, 360}, 1, 0},
          Step{Type::PointerWheel, {640, 360}, 2, 0},     // already at the top
          Step{Type::PointerWheel, {10, 10}, -1, 0},      // off the view
          Step{Type::PointerWheel, {640, 360}, -9, 200},  // clamped to 300 - 100
          Step{Type::PointerDown, {640, 400}, 0, 200},
          Step{Type::PointerMove, {640, 500}, 0, 150},  // 100 px down is 50 units
          Step{Type::PointerMove, {640, 900}, 0, 0}, Step{Type::PointerUp, {640, 900}, 0, 0},
          Step{Type::PointerMove, {640, 100}, 0, 0}}) {  // lifted: no drag
        SendPointer(s.type, s.at, s.value);
        EXPECT_FLOAT_EQ(Offset(), s.offset) << int(s.type) << " " << s.at.y;
    }
    // Normalized positions run from 1 at the top to 0 at the bottom: (1 - 0.25) x 200 = 150.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Offset(), 150);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, APressThatScrollsClicksNoButtonButATapStillDoes) {
    auto& button =
        AddBox(5, &content->gameObject(), {100, 300}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    struct Case {
        Vec2 lift;
        int clicks;
    };
    // The expected clicks are running totals. The first press moves 1 pixel and still counts as a
    // tap; the second moves 60 pixels, so it scrolls and the total stays at 1.
    for (Case c : {Case{{640, 361}, 1}, Case{{640, 300}, 1}}) {
        SendPointer(Type::PointerDown, {640, 360});
        SendPointer(Type::PointerMove, c.lift);
        SendPointer(Type::PointerUp, c.lift);
        EXPECT_EQ(clicks, c.clicks) << c.lift.y;
    }
}

TEST_F(ScrollRectTest, TheMaskClipsDrawingAndPointersToTheViewport) {
    runtime.RunFrame();
    std::vector<DrawCommand> clips;
    for (const DrawCommand& c : platform.Recording()->Commands())
        if (c.kind == DrawCommand::Kind::Clip) clips.push_back(c);
    // The mask records two clip commands, one that sets the viewport rectangle and one that lifts
    // it again, so later drawing is not cut off.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_TRUE(clips[0].clipped);
    EXPECT_EQ(clips[0].rect, (Rect{540, 260, 200, 200}));
    EXPECT_FALSE(clips[1].clipped);
    // The content reaches far below the viewport, but not where the mask hides it.
    std::vector<GameObject*> hits;
    runtime.Service<UiDrawSystem>().RaycastAll({640, 300}, hits);
    // The two hits are the images of the viewport and the content.
    EXPECT_EQ(hits.size(), 2u);
    // The content spans y = 260 to 860 in pixels, so 600 lies on it and only the mask keeps it
    // from being hit. The same vector is passed again, so this call must also drop the two earlier
    // hits.
    runtime.Service<UiDrawSystem>().RaycastAll({640, 600}, hits);
    EXPECT_TRUE(hits.empty());
}

// Sideways: content 300 units wide pinned to the viewport's upper-left corner, scrolling
// along both axes or sideways only.
TEST_F(ScrollRectTest, SidewaysScrollingDragsWheelsAndClampsWithinTheWidth) {
    // With both anchors on one point the width comes from sizeDelta alone, 300 units, which leaves
    // 200 units of sideways travel. Scrolling right makes x negative, down to -200.
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    content->sizeDelta = {300, 300};
    scroll->horizontal = true;
    runtime.Service<InputSystem>();
    struct Step {
        Type type;
        Vec2 at;
        float value;
        bool shift;
        bool vertical;
        Vec2 position;  // the content's anchored position after the step
    };
    // Steps build on each other here too. With vertical scrolling off, the plain wheel moves
    // sideways: -9 asks for -40 - 360 = -400 and stops at -200, then 2 goes back 80 to -120. The
    // drag by (60, -20) pixels adds 30 to x and 10 to y, and the next one, 500 pixels to the
    // right, stops at 0.
    for (Step s : {
             Step{Type::PointerWheelHorizontal, {640, 360}, 1, false, true, {-40, 0}},
             Step{Type::PointerWheelHorizontal, {640, 360}, -3, false, true, {0, 0}},
             Step{Type::PointerWheelHorizontal, {10, 10}, 1, false, true, {0, 0}},  // off it
             Step{Type::PointerWheel, {640, 360}, -1, true, true, {-40, 0}},  // Shift: sideways
             Step{Type::PointerWheel, {640, 360}, -1, false, true, {-40, 40}},
             Step{Type::PointerWheel, {640, 360}, -9, false, false, {-200, 40}},  // sideways only
             Step{Type::PointerWheel, {640, 360}, 2, false, false, {-120, 40}},
             Step{Type::PointerDown, {640, 360}, 0, false, true, {-120, 40}},
             Step{Type::PointerMove, {700, 340}, 0, false, true, {-90, 50}},  // follows the finger
             Step{Type::PointerMove, {1200, 340}, 0, false, true, {0, 50}},
             Step{Type::PointerUp, {1200, 340}, 0, false, true, {0, 50}},
         }) {
        scroll->vertical = s.vertical;
        // A key event goes out on each step, a press or a release, so Shift does not stay down
        // after its own step. The frame run below lets the key take effect before the pointer
        // event is sent.
        PlatformEvent shift = PlatformEvent::MakeKey(Key::LeftShift, s.shift);
        platform.PushEvent(shift);
        runtime.RunFrame();
        SendPointer(s.type, s.at, s.value);
        EXPECT_EQ(content->anchoredPosition(), s.position) << int(s.type) << " " << s.value;
    }
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);

    // Narrower content stays at the left; the mask clips it sideways as it does downwards.
    content->sizeDelta = {60, 300};
    // Content 60 wide in a viewport of 100 has no travel, so the request for 50 units is clamped
    // to 0 and the normalized position is 0 instead of a division by zero.
    scroll->ScrollSidewaysBy(50);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    content->sizeDelta = {300, 300};
    // Back at 300 wide and scrolled by 100 units, the content spans x = 340 to 940 in pixels. That
    // puts 520 on the content but left of the viewport's edge at 540.
    scroll->ScrollSidewaysBy(100);
    std::vector<GameObject*> hits;
    runtime.Service<UiDrawSystem>().RaycastAll({560, 300}, hits);
    EXPECT_EQ(hits.size(), 2u) << "the content under the viewport";
    runtime.Service<UiDrawSystem>().RaycastAll({520, 300}, hits);
    EXPECT_TRUE(hits.empty()) << "the content left of the viewport is hidden";
}

class DragEventsTest : public testing::UiTest {
  protected:
    DragEventsTest() {
        root = &AddRect("root", nullptr, {0, 0}, {1, 1}, {}).gameObject();
        // Icons 20 x 20 units: "a" around pixel (440, 360), "b" around (840, 360).
        a = &Icon("a", {-100, 0});
        b = &Icon("b", {100, 0});
    }
    // The listeners capture the name by value, because the parameter refers to a temporary string
    // that is gone once the icon is made. They also capture the fixture, whose log they write to.
    DragEvents& Icon(const std::string& name, Vec2 at) {
        RectTransform& rect = AddRect(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, at);
        rect.gameObject().AddComponent<Image>(Tint(3));
        // A part without events of its own: presses on it belong to the icon.
        AddFill(4, &rect.gameObject());
        auto& events = rect.gameObject().AddComponent<DragEvents>();
        events.onBeginDrag.Add(
            [this, name](const DragEventData&) { log.push_back("begin " + name); });
        events.onDrag.Add([this, name](const DragEventData& d) {
            log.push_back("drag " + name + " " + std::to_string(int(d.delta.x)));
        });
        events.onEndDrag.Add([this, name](const DragEventData&) { log.push_back("end " + name); });
        events.onDrop.Add([this, name](const DragEventData&) { log.push_back("drop " + name); });
        return events;
    }

    GameObject* root = nullptr;
    DragEvents* a = nullptr;
    DragEvents* b = nullptr;
    std::vector<std::string> log;
};

TEST_F(DragEventsTest, ADragBeginsPastTheThresholdAndDropsOnWhatIsUnderThePointer) {
    struct Case {
        const char* what;
        std::vector<std::pair<Type, Vec2>> events;
        std::vector<std::string> log;
    };
    // The drag's delta is measured from the previous pointer position: 440 to 450 gives 10, then
    // 450 to 840 gives 390. The drop is reported on the target before the end on the source. A
    // release over empty space gives an end without a drop, and a press outside both icons starts
    // nothing even if the pointer later crosses one.
    const std::vector<Case> cases{
        {"onto the other icon",
         {{Type::PointerDown, {440, 360}},
          {Type::PointerMove, {450, 360}},
          {Type::PointerMove, {840, 360}},
          {Type::PointerUp, {840, 360}}},
         {"begin a", "drag a 10", "drag a 390", "drop b", "end a"}},
        {"onto nothing",
         {{Type::PointerDown, {440, 360}},
          {Type::PointerMove, {440, 100}},
          {Type::PointerUp, {440, 100}}},
         {"begin a", "drag a 0", "end a"}},
        {"too short to be a drag",
         {{Type::PointerDown, {440, 360}},
          {Type::PointerMove, {442, 361}},
          {Type::PointerUp, {442, 361}}},
         {}},
        {"pressed beside both",
         {{Type::PointerDown, {100, 100}},
          {Type::PointerMove, {840, 360}},
          {Type::PointerUp, {840, 360}}},
         {}},
    };
    for (const Case& c : cases) {
        log.clear();
        for (auto [type, at] : c.events)
            SendPointer(type, at);
        EXPECT_EQ(log, c.log) << c.what;
    }
}

TEST_F(DragEventsTest, ADraggedIconIsNotClickedButATappedOneIs) {
    auto& button = a->gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // Lifting 2 pixels away is a click and 12 pixels away is a drag. The third round shows that a
    // drag does not block the next tap.
    for (Vec2 lift : {Vec2{442, 360}, Vec2{452, 360}, Vec2{442, 360}}) {
        SendPointer(Type::PointerDown, {440, 360});
        SendPointer(Type::PointerMove, lift);
        SendPointer(Type::PointerUp, lift);
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(DragEventsTest, AGroupThatTakesNoInputOrADisabledTargetEndsOrRefusesTheDrag) {
    auto& group = a->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    SendPointer(Type::PointerDown, {440, 360});
    SendPointer(Type::PointerMove, {600, 360});
    SendPointer(Type::PointerUp, {600, 360});
    EXPECT_TRUE(log.empty());
    group.interactable = true;
    SendPointer(Type::PointerDown, {440, 360});
    SendPointer(Type::PointerMove, {600, 360});
    // Disabling the dragged icon ends the drag at once, without waiting for the release. The
    // release over the other icon therefore adds neither a drop nor a second end.
    a->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"begin a", "drag a 160", "end a"}));
    EXPECT_FALSE(a->dragging());
    SendPointer(Type::PointerUp, {840, 360});
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace engine::ui
