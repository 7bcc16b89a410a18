/*
 * Checks which button the focus moves to from a given button and direction, over a small grid that
 * the fixture lays out. The tests pass the whole grid as the candidates and compare the returned
 * pointer, with null for no move.
 */
#include "engine/ui/focus_navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

// A 3 x 2 grid of buttons, 30 units apart, row 0 on top.
class FocusNavigationTest : public testing::UiTest {
  protected:
    FocusNavigationTest() {
        // Filled row by row, so the index is row * 3 + col: 0 to 2 on top, 3 to 5 below. Canvas y
        // points up, hence the negative row offset.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                buttons.push_back(&AddRect("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20},
                                           {float(col) * 30, float(-row) * 30})
                                       .gameObject()
                                       .AddComponent<Button>());
    }
    Button* From(int index, Vec2 dir) {
        return NavigateFocus(buttons, buttons[size_t(index)], dir);
    }
    std::vector<Button*> buttons;
};

TEST_F(FocusNavigationTest, MovesStayInTheirRowOrColumnAndStopAtTheEdge) {
    struct Case {
        int from;
        Vec2 dir;
        int to;  // -1: nothing that way
    };
    for (Case c :
         {Case{0, {1, 0}, 1}, Case{1, {1, 0}, 2}, Case{2, {1, 0}, -1}, Case{4, {0, 1}, 1},
          Case{1, {0, -1}, 4}, Case{0, {-1, 0}, -1}, Case{5, {-1, 0}, 4}, Case{0, {0, 0}, -1}}) {
        // From 4 at (30, -30), direction (0, 1) leads to 1 at (30, 0). A zero direction finds
        // nothing.
        Button* got = From(c.from, c.dir);
        EXPECT_EQ(got, c.to < 0 ? nullptr : buttons[size_t(c.to)]) << c.from << " -> " << c.to;
    }
}

TEST_F(FocusNavigationTest, SkipsButtonsThatTakeNoInputAndStartsAtTheFirstThatDoes) {
    buttons[1]->interactable = false;
    EXPECT_EQ(From(0, {1, 0}), buttons[2]);
    buttons[0]->gameObject().SetActive(false);
    // With no current button the direction does not pick a neighbour: 0 is inactive and 1 not
    // interactable, so 2 is the first left.
    EXPECT_EQ(NavigateFocus(buttons, nullptr, {1, 0}), buttons[2]);
}

}  // namespace
}  // namespace engine::ui
