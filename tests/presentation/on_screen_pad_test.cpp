/*
 * Tests the on-screen direction pad by pushing platform events into a null platform and checking
 * which move starts and cancels the pad asks of its target. Send and SendEvent each run one frame
 * and hand back the requests recorded up to then, and Play strings such steps together with their
 * expected results. The tests follow presses, slides and several pointers at once, then the ways a
 * hold is dropped. Others check the layout, the draw commands, presses claimed by interface
 * elements, and when the pad shows or hides itself. Positions come from OnScreenPad::Layout for
 * the current screen size, so they follow the layout if it changes.
 */
#include "presentation/on_screen_pad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/input_event.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "presentation/presentation_components.h"

namespace {

using Type = engine::PlatformEvent::Type;
using Calls = std::vector<std::string>;

// Relies on Up, Down, Left and Right having the values 0 to 3 in that order. Another value, such
// as Direction::Common, gives "other" instead of reading past the table.
std::string Name(Direction dir) {
    static const char* const kNames[] = {"Up", "Down", "Left", "Right"};
    const int index = int(dir);
    return index >= 0 && index < 4 ? kNames[index] : "other";
}

// Stands where player 0's controller would: records what the pad asks of it.
struct RecordingTarget : IVirtualMoveTarget {
    // Requests in the order they came, as text such as "start Up". SendEvent empties the list, so
    // one step's requests do not show up in the next.
    Calls calls;
    void VirtualMoveStart(Direction dir) override { calls.push_back("start " + Name(dir)); }
    void VirtualMoveCancel(Direction dir) override { calls.push_back("cancel " + Name(dir)); }
};

// For example, a rect at (10, 20) of size 40 by 40 gives (30, 40).
engine::Vec2 Centre(engine::Rect r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Member order matters here, as members are built top to bottom and destroyed bottom to top. The
// log capture therefore spans the life of the others, and the platform outlives the runtime that
// uses it. The pad is a reference to a component owned by the runtime.
class OnScreenPadTest : public ::testing::Test {
  protected:
    OnScreenPadTest() { pad.SetTarget(&target); }

    engine::Int2 Screen() { return platform.Recording()->Size(); }
    // Layout returns its rects in the order of the Direction values, so a direction can serve as
    // the index.
    engine::Vec2 On(Direction dir) { return Centre(OnScreenPad::Layout(Screen())[size_t(dir)]); }
    // The empty cell in the middle of the cross.
    engine::Vec2 Between() {
        // Up lies in the middle column and Left in the middle row, so the x of one and the y of
        // the other meet in the centre of the cross.
        auto rects = OnScreenPad::Layout(Screen());
        return {Centre(rects[0]).x, Centre(rects[2]).y};
    }

    // One pointer event in its own frame; returns what the target was asked meanwhile.
    Calls Send(Type type, int pointerId, engine::Vec2 at) {
        engine::PlatformEvent event;
        event.type = type;
        event.pointerId = pointerId;
        event.position = at;
        return SendEvent(event);
    }
    // Returns the target's requests and leaves its list empty. Requests recorded before the call,
    // for instance by SetEnabled, are returned as well, so tests clear them first where they would
    // get in the way.
    Calls SendEvent(const engine::PlatformEvent& event) {
        platform.PushEvent(event);
        runtime.RunFrame();
        return std::exchange(target.calls, {});
    }

    // An empty expected list means that the step must ask nothing of the target.
    struct Step {
        Type type;
        int pointerId;
        engine::Vec2 at;
        Calls expected;
    };
    // The positions are worked out when the list of steps is built, before the first event is
    // sent, so a list must not span a change of screen size.
    void Play(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(Send(steps[i].type, steps[i].pointerId, steps[i].at), steps[i].expected);
        }
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    // Before the runtime: the pad still calls it while the runtime tears it down.
    RecordingTarget target;
    engine::Runtime runtime{platform};
    OnScreenPad& pad = runtime.CreateGameObject("OnScreenPad").AddComponent<OnScreenPad>();
};

TEST_F(OnScreenPadTest, PressAndLiftOnEachButtonStartAndCancelItsDirection) {
    for (Direction dir : OnScreenPad::kButtons) {
        SCOPED_TRACE(Name(dir));
        EXPECT_EQ(Send(Type::PointerDown, 0, On(dir)), Calls{"start " + Name(dir)});
        // Exactly the pressed direction may be held, so the three others are checked on each round
        // too.
        for (Direction other : OnScreenPad::kButtons)
            EXPECT_EQ(pad.IsHeld(other), other == dir);
        EXPECT_EQ(Send(Type::PointerUp, 0, On(dir)), Calls{"cancel " + Name(dir)});
        EXPECT_FALSE(pad.IsHeld(dir));
    }

    // A press that lands off the buttons (over the world, or in the cross's empty middle) is
    // never taken, not even when it then slides onto a button.
    const engine::Vec2 world{640, 200};
    for (engine::Vec2 start : {world, Between()}) {
        // Whether the pad follows a pointer is settled at the press. The later move onto Up ends
        // on a button but must still ask nothing.
        Play({{Type::PointerDown, 0, start, {}},
              {Type::PointerMove, 0, On(Direction::Up), {}},
              {Type::PointerUp, 0, On(Direction::Up), {}}});
    }
}

// Follows one pointer through a whole press. Requests are compared in order, so a slide from Up to
// Right must cancel the old direction before it starts the new one.
TEST_F(OnScreenPadTest, SlidingMovesTheHoldBetweenButtons) {
    engine::Vec2 insideUp = On(Direction::Up);
    // Five units to the side is still on Up, so this move must cause neither a cancel nor a second
    // start.
    insideUp.x += 5;
    Play({
        {Type::PointerDown, 0, On(Direction::Up), {"start Up"}},
        {Type::PointerMove, 0, insideUp, {}},
        {Type::PointerMove, 0, On(Direction::Right), {"cancel Up", "start Right"}},
        {Type::PointerMove, 0, Between(), {"cancel Right"}},
        // Still the pad's pointer: coming back onto a button presses again.
        {Type::PointerMove, 0, On(Direction::Left), {"start Left"}},
        {Type::PointerMove, 0, {640, 200}, {"cancel Left"}},
        {Type::PointerMove, 0, On(Direction::Down), {"start Down"}},
        {Type::PointerUp, 0, On(Direction::Down), {"cancel Down"}},
        // The mouse hovering after the lift presses nothing.
        {Type::PointerMove, 0, On(Direction::Up), {}},
    });
}

// A direction is held as long as at least one pointer is on it. Pointers 0 and 2 end up together
// on Up, so lifting 0 asks nothing and lifting 2 brings the one cancel.
TEST_F(OnScreenPadTest, PointersAreFollowedByTheirIds) {
    Play({
        {Type::PointerDown, 0, On(Direction::Up), {"start Up"}},
        {Type::PointerDown, 2, On(Direction::Right), {"start Right"}},
        // Finger 2 joins the mouse on Up: Up is already held, Right is let go.
        {Type::PointerMove, 2, On(Direction::Up), {"cancel Right"}},
        // Up stays held until its last pointer leaves.
        {Type::PointerUp, 0, On(Direction::Up), {}},
        {Type::PointerMove, 0, On(Direction::Left), {}},
        {Type::PointerUp, 2, On(Direction::Up), {"cancel Up"}},
        // A lift of a pointer the pad never took.
        {Type::PointerUp, 3, On(Direction::Down), {}},
    });
    for (Direction dir : OnScreenPad::kButtons)
        EXPECT_FALSE(pad.IsHeld(dir)) << Name(dir);
}

TEST_F(OnScreenPadTest, LettingGoOfThePadReleasesWhatItHolds) {
    struct Case {
        const char* name;
        std::function<Calls()> letGo;
        Calls expected;
    };
    const std::vector<Case> cases = {
        // The controller may hold a press from elsewhere too: disabling cancels all four.
        {"disabled",
         [this] {
             // Acts at once, without a frame, so the requests are taken straight from the target.
             // The focus case below needs an event and goes through SendEvent.
             pad.SetEnabled(false);
             return std::exchange(target.calls, {});
         },
         {"cancel Up", "cancel Down", "cancel Left", "cancel Right"}},
        {"hidden",
         [this] {
             pad.SetVisible(false);
             return std::exchange(target.calls, {});
         },
         {"cancel Up"}},
        {"window lost focus",
         [this] { return SendEvent(engine::PlatformEvent::MakeFocus(false)); },
         {"cancel Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case did to the pad. The list is then cleared so that the press
        // below returns just its own request.
        pad.SetEnabled(true);
        pad.SetVisible(true);
        target.calls.clear();
        ASSERT_EQ(Send(Type::PointerDown, 1, On(Direction::Up)), Calls{"start Up"});
        EXPECT_EQ(c.letGo(), c.expected);
        // The finger is still down at this point: the hold must end without waiting for its lift.
        EXPECT_FALSE(pad.IsHeld(Direction::Up));
        // The finger's later lift is not a second release.
        EXPECT_EQ(Send(Type::PointerUp, 1, On(Direction::Up)), Calls{});
    }
}

// Checks the rules of the layout rather than fixed coordinates, on a wide screen, one twice its
// size, a tall one and a very small one.
TEST_F(OnScreenPadTest, LayoutFitsTheLowerLeftCornerAndScalesWithTheScreen) {
    for (engine::Int2 screen : {engine::Int2{1280, 720}, engine::Int2{2560, 1440},
                                engine::Int2{720, 1280}, engine::Int2{320, 200}}) {
        SCOPED_TRACE(::testing::Message() << screen);
        const auto rects = OnScreenPad::Layout(screen);
        // Buttons scale with the shorter side, so 1280x720 and 720x1280 give the same button size.
        // The half unit of tolerance below leaves room for rounding.
        const float shortSide = float(std::min(screen.x, screen.y));
        for (size_t i = 0; i < rects.size(); ++i) {
            const engine::Rect r = rects[i];
            EXPECT_NEAR(r.w, shortSide * OnScreenPad::kButtonFraction, 0.5f);
            EXPECT_EQ(r.w, r.h);
            EXPECT_GT(r.x, 0);
            // With y growing downwards, these four bounds keep each button inside the lower left
            // quarter of the screen.
            EXPECT_LT(r.x + r.w, screen.x / 2.0f);
            EXPECT_GT(r.y, screen.y / 2.0f);
            EXPECT_LT(r.y + r.h, float(screen.y));
            // Going only up to i compares each pair of buttons once and never a button with
            // itself.
            for (size_t j = 0; j < i; ++j) {
                const engine::Rect o = rects[j];
                // Two rects are apart when one lies wholly to one side of the other. Touching
                // edges count as apart, because the comparisons include equality.
                const bool apart =
                    r.x >= o.x + o.w || o.x >= r.x + r.w || r.y >= o.y + o.h || o.y >= r.y + r.h;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
        // A cross: Up over Down in one column, Left and Right either side of it.
        const engine::Rect up = rects[0], down = rects[1], left = rects[2], right = rects[3];
        EXPECT_EQ(up.x, down.x);
        EXPECT_LT(up.y, left.y);
        EXPECT_EQ(left.y, right.y);
        EXPECT_LT(left.y, down.y);
        EXPECT_LT(left.x, up.x);
        EXPECT_GT(right.x, up.x);
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_EQ(OnScreenPad::ButtonAt(screen, Centre(rects[i])), OnScreenPad::kButtons[i]);
    }

    // Pointers are matched against the screen as it is now, after a resize.
    platform.Recording()->SetSize({640, 360});
    const engine::Vec2 smallUp = Centre(OnScreenPad::Layout({640, 360})[0]);
    // Common is the answer for a point on no button. The same point misses at 1280x720, so the
    // press below can only succeed if the pad uses the new size.
    ASSERT_EQ(OnScreenPad::ButtonAt({1280, 720}, smallUp), Direction::Common);
    EXPECT_EQ(Send(Type::PointerDown, 0, smallUp), Calls{"start Up"});
}

// Reads the commands recorded for the frame in which Left was pressed, and matches them to buttons
// by position, since a command does not say which button it belongs to.
TEST_F(OnScreenPadTest, DrawsFourButtonsOverTheWorldWithTheHeldOneLit) {
    runtime.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    Send(Type::PointerDown, 0, On(Direction::Left));

    const auto rects = OnScreenPad::Layout(Screen());
    const auto& commands = platform.Recording()->Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().kind, engine::DrawCommand::Kind::Clear) << "the world pass ran";
    std::vector<engine::Color> fills(4, engine::Color::Clear());
    std::vector<engine::Color> arrows(4, engine::Color::Clear());
    int buttonFills = 0;
    int arrowCount = 0;
    for (const engine::DrawCommand& c : commands) {
        for (size_t i = 0; i < rects.size(); ++i) {
            if (c.kind == engine::DrawCommand::Kind::FillRect && c.rect == rects[i]) {
                fills[i] = c.color;
                // The colour slot is simply overwritten by a second match, so the count is what
                // reveals a button drawn twice.
                ++buttonFills;
            }
            // An arrow is recognised as a triangle with its three corners inside one button's
            // rect.
            if (c.kind == engine::DrawCommand::Kind::FillPolygon && c.points.size() == 3 &&
                rects[i].Contains(c.points[0]) && rects[i].Contains(c.points[1]) &&
                rects[i].Contains(c.points[2])) {
                arrows[i] = c.color;
                ++arrowCount;
            }
        }
    }
    EXPECT_EQ(buttonFills, 4);
    EXPECT_EQ(arrowCount, 4);
    for (size_t i = 0; i < rects.size(); ++i) {
        const bool lit = OnScreenPad::kButtons[i] == Direction::Left;
        SCOPED_TRACE(Name(OnScreenPad::kButtons[i]));
        EXPECT_EQ(fills[i], lit ? OnScreenPad::kLitColor : OnScreenPad::kRestColor);
        EXPECT_EQ(arrows[i], lit ? OnScreenPad::kLitArrowColor : OnScreenPad::kArrowColor);
    }
    // Each arrow's tip is its point furthest the arrow's way.
    const auto tipOf = [&](size_t i) {
        // Only the first point is used, so the pad has to list the tip first. The result is
        // relative to the button's centre: a negative y points up and a negative x points left.
        // Without a match it is the zero vector, which fails each of the strict comparisons below.
        for (const engine::DrawCommand& c : commands)
            if (c.kind == engine::DrawCommand::Kind::FillPolygon && rects[i].Contains(c.points[0]))
                return c.points[0] - Centre(rects[i]);
        return engine::Vec2{};
    };
    EXPECT_LT(tipOf(0).y, 0);
    EXPECT_GT(tipOf(1).y, 0);
    EXPECT_LT(tipOf(2).x, 0);
    EXPECT_GT(tipOf(3).x, 0);
}

// Creates a second pad the way a scene does, through the registered factory and JSON, to prove
// that the visible field is read and obeyed.
TEST_F(OnScreenPadTest, HiddenFromTheSceneFileItDrawsNothingAndTakesNoPointer) {
    engine::ComponentFactory factory;
    RegisterPresentationComponents(factory);
    const engine::ComponentFactory::Kind* kind = factory.Find("OnScreenPad");
    ASSERT_NE(kind, nullptr);
    engine::GameObject& object = runtime.CreateGameObject("Hidden pad");
    engine::JsonReadReport report;
    kind->add(object, engine::Json::parse(R"({"visible": false})"), report);
    EXPECT_TRUE(report.Clean());
    auto* hidden = object.GetComponent<OnScreenPad>();
    ASSERT_NE(hidden, nullptr);
    RecordingTarget hiddenTarget;
    hidden->SetTarget(&hiddenTarget);
    // The fixture's own pad shares the runtime and would otherwise draw and take the press itself.
    pad.SetVisible(false);

    EXPECT_EQ(Send(Type::PointerDown, 0, On(Direction::Up)), Calls{});
    EXPECT_TRUE(hiddenTarget.calls.empty());
    EXPECT_FALSE(hidden->IsHeld(Direction::Up));
    EXPECT_TRUE(platform.Recording()->Commands().size() <= 1) << "at most the frame's clear";
    // hiddenTarget is a local and dies before the fixture's runtime does. The pad would still call
    // it during teardown, so it has to be detached here.
    hidden->SetTarget(nullptr);
}

}  // namespace

namespace {

// An element claims a press only if its group blocks raycasts and its image is a raycast target.
// Both hold at first, then each is switched off in turn, and either one is enough to let the press
// through to the pad.
TEST_F(OnScreenPadTest, APressOnARaycastBlockingElementIsTheInterfacesNotThePads) {
    // A full-screen dim of a popup over the pad.
    engine::GameObject& dim = runtime.CreateGameObject("Dim");
    auto& rect = dim.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners stretch the rect over its whole parent, so the dim covers the
    // pad's buttons.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    dim.AddComponent<engine::ui::OverlayCanvas>();
    auto& image = dim.AddComponent<engine::ui::Image>();
    auto& group = dim.AddComponent<engine::ui::CanvasGroup>();
    Play({{Type::PointerDown, 0, On(Direction::Up), {}},
          {Type::PointerUp, 0, On(Direction::Up), {}}});
    group.blocksRaycasts = false;  // a fading popup lets presses through
    Play({{Type::PointerDown, 0, On(Direction::Up), {"start Up"}},
          {Type::PointerUp, 0, On(Direction::Up), {"cancel Up"}}});
    group.blocksRaycasts = true;
    image.raycastTarget = false;
    Play({{Type::PointerDown, 0, On(Direction::Up), {"start Up"}},
          {Type::PointerUp, 0, On(Direction::Up), {"cancel Up"}}});
}

}  // namespace

TEST_F(OnScreenPadTest, TheWindowShowsThePadFromAPointerPressUntilTheNextKey) {
    // The pad was already enabled when the flag is set, so it is switched off and on again to
    // start anew with it, which leaves the pad hidden.
    pad.revealOnPointer = true;
    pad.SetEnabled(false);
    pad.SetEnabled(true);
    runtime.RunFrame();
    target.calls.clear();  // the disable's cancels
    EXPECT_FALSE(pad.visible);
    // The press that reveals it is taken as a press.
    EXPECT_EQ(Send(Type::PointerDown, 0, On(Direction::Left)), Calls{"start Left"});
    EXPECT_TRUE(pad.visible);
    // A key hides it and lets go of what it held.
    EXPECT_EQ(SendEvent(engine::PlatformEvent::MakeKey(engine::Key::W, true)),
              Calls{"cancel Left"});
    EXPECT_FALSE(pad.visible);
    // The key press already released Left, so the finger's lift must not cancel it a second time.
    EXPECT_EQ(Send(Type::PointerUp, 0, On(Direction::Left)), Calls{});
    // A press on the world shows it again; a gamepad button hides it.
    EXPECT_EQ(Send(Type::PointerDown, 1, {640, 200}), Calls{});
    // Showing the pad does not depend on hitting a button: the press above landed on the world and
    // asked nothing of the target.
    EXPECT_TRUE(pad.visible);
    engine::PlatformEvent button;
    button.type = Type::GamepadButtonDown;
    SendEvent(button);
    EXPECT_FALSE(pad.visible);
}
