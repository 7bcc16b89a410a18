/*
 * Drives a button with pointer events and direct calls, and checks the clicks, the order of its
 * events and the colour it shows. The fixture puts one button under a panel with a CanvasGroup,
 * and every gesture passes through the platform's event queue, with a frame run for each event.
 * The fixture's listener and the tests share one click counter, so a test that counts per case
 * sets it back to zero first.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <optional>

#include "engine/platform/input_event.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class ButtonTest : public testing::UiTest {
  protected:
    ButtonTest() {
        // 100 x 20 units in the middle: pixels 540..740 x 340..380 at 2x.
        panel = &AddRect("panel", nullptr, {0, 0}, {1, 1}, {}).gameObject();
        group = &panel->AddComponent<CanvasGroup>();
        button = &AddRect("button", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20})
                      .gameObject()
                      .AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    // The frame runs before this returns, so a press and its lift are handled in separate frames.
    // Positions are screen pixels, twice the canvas units.
    void Pointer(PlatformEvent::Type type, Vec2 at) {
        PlatformEvent e;
        e.type = type;
        e.position = at;
        platform.PushEvent(e);
        runtime.RunFrame();
    }
    void Click(Vec2 down, Vec2 up) {
        Pointer(PlatformEvent::Type::PointerDown, down);
        Pointer(PlatformEvent::Type::PointerUp, up);
    }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, APressAndLiftOnTheButtonClicksItOnce) {
    // The lift need not hit the same spot: 60 pixels to the right is still inside 540..740, so
    // this counts as a click.
    Click({640, 360}, {700, 370});
    EXPECT_EQ(clicks, 1);
    Click({100, 100}, {640, 360});  // began beside it
    Click({640, 360}, {100, 100});  // slid off before the lift
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ItTakesNoInputWhileItOrAGroupAboveItSaysNo) {
    struct Case {
        bool interactable;
        bool groupInteractable;
        bool blocksRaycasts;
        float alpha;
        bool clicks;
    };
    // The first case has everything switched on; each of the others changes one setting, so a
    // refused click can be put down to that setting alone.
    for (Case c : {Case{true, true, true, 1, true}, Case{false, true, true, 1, false},
                   Case{true, false, true, 1, false}, Case{true, true, false, 1, false},
                   Case{true, true, true, 0, false}}) {
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        group->blocksRaycasts = c.blocksRaycasts;
        group->SetAlpha(c.alpha);
        clicks = 0;
        Click({640, 360}, {640, 360});
        // Compared before the direct call below, so that listeners run by Click() cannot add to
        // the pointer's count.
        EXPECT_EQ(clicks == 1, c.clicks);
        EXPECT_EQ(button->Click(), c.clicks);
    }
}

TEST_F(ButtonTest, PointerEventsComeInOrderAndCoveringTargetsShieldIt) {
    std::vector<std::string> seen;
    button->onPointerDown.Add([&](const PointerEventData&) { seen.push_back("down"); });
    button->onPointerExit.Add([&](const PointerEventData&) { seen.push_back("exit"); });
    button->onPointerUp.Add([&](const PointerEventData&) { seen.push_back("up"); });
    button->onClick.Add([&] { seen.push_back("click"); });
    Pointer(PlatformEvent::Type::PointerDown, {640, 360});
    Pointer(PlatformEvent::Type::PointerMove, {100, 100});
    Pointer(PlatformEvent::Type::PointerUp, {100, 100});
    Click({640, 360}, {640, 360});
    // The first gesture leaves the button on the move, yet the button still hears the lift; it
    // gets no click for it. The second stays on the button, and its click follows the up event.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "exit", "up", "down", "up", "click"}));

    // A raycast target drawn over it takes the press; one that is not a target lets it by.
    Image& cover = AddFill(3, panel);
    // The second gesture above has already raised the count.
    clicks = 0;
    Click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 0);
    cover.raycastTarget = false;
    Click({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, RemovingAllListenersKeepsThePersistentOnes) {
    int persistent = 0;
    button->persistentOnClick.Add([&] { ++persistent; });
    button->RemoveAllListeners();
    // True even with no listener left on onClick: the result says that the button took the click,
    // not that the fixture's counter was told.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
// A locked button looks locked: the disabled colour wins over the highlight, in the Image and
// in what the renderer is asked to draw.
TEST_F(ButtonTest, ALockedButtonIsDrawnInItsDisabledColour) {
    Image& image = button->gameObject().AddComponent<Image>();
    button->SetHighlighted(false);
    // Runs a frame, then looks for a fill with exactly the button's pixel rectangle. Without one
    // the result is empty, which equals no expected colour.
    auto drawnColour = [&]() -> std::optional<Color> {
        runtime.RunFrame();
        for (const DrawCommand& c : platform.Recording()->Commands())
            if (c.kind == DrawCommand::Kind::FillRect && c.rect == Rect{540, 340, 200, 40})
                return c.color;
        return std::nullopt;
    };
    struct Case {
        bool interactable;
        bool highlighted;
        Color expected;
    };
    // The order matters, as state carries over: the highlight is set while the button is locked,
    // and unlocking it in the fourth case must bring out the highlighted colour.
    const Case cases[] = {
        {true, false, button->normalColor},   {false, false, button->disabledColor},
        {false, true, button->disabledColor}, {true, true, button->highlightedColor},
        {true, false, button->normalColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.interactable << " " << c.highlighted);
        button->SetHighlighted(c.highlighted);
        button->SetInteractable(c.interactable);
        // No frame has run since the two setters, so the Image must already have its colour when
        // they return.
        EXPECT_EQ(image.color(), c.expected);
        EXPECT_EQ(drawnColour(), std::optional<Color>(c.expected));
        clicks = 0;
        Click({640, 360}, {640, 360});
        EXPECT_EQ(clicks, c.interactable ? 1 : 0);
    }
}

}  // namespace engine::ui
