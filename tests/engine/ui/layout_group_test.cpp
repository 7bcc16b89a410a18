/*
 * Checks where layout groups place and size their children, and when they do so again. Each test
 * adds a group, then its children, runs a frame to let the layout act, and compares lower-left
 * corners in canvas units.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

// Canvas rectangles are 640 x 360 units with the origin at the lower left; the group is a
// 100 x 100 box with its lower-left corner at (100, 100).
class LayoutGroupTest : public testing::UiTest {
  protected:
    // Call this before AddChild(), which parents to the stored group; until then that pointer is
    // null, which AddRect() takes here for a rectangle without a parent.
    template <class Group>
    Group& AddGroup() {
        group =
            &AddRect("group", nullptr, {0, 0}, {0, 0}, {100, 100}, {100, 100}, {0, 0}).gameObject();
        return group->AddComponent<Group>();
    }
    RectTransform& AddChild(Vec2 size) {
        return AddRect("child", group, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    }
    static Vec2 Corner(const RectTransform& r) {
        Rect c = r.canvasRect();
        return {c.x, c.y};
    }

    GameObject* group = nullptr;
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksItsChildrenWherePaddingAndAlignmentSay) {
    struct Case {
        ChildAlignment alignment;
        bool controlWidth;
        Vec2 first, second;  // lower-left corners
        float firstWidth;
    };
    // Padding 5 left, 10 right, 4 top, 6 bottom: an inner box of 85 x 90 from (105, 106).
    // Children 20 x 10 and 30 x 20, 2 apart: 32 tall together.
    for (Case c : {Case{ChildAlignment::UpperLeft, false, {105, 186}, {105, 164}, 20},
                   Case{ChildAlignment::MiddleCenter, false, {137.5f, 157}, {132.5f, 135}, 20},
                   Case{ChildAlignment::LowerRight, false, {170, 128}, {160, 106}, 20},
                   Case{ChildAlignment::UpperLeft, true, {105, 186}, {105, 164}, 85}}) {
        auto& layout = AddGroup<VerticalLayoutGroup>();
        layout.padding = {5, 10, 4, 6};
        layout.spacing = 2;
        layout.childAlignment = c.alignment;
        layout.controlChildWidth = c.controlWidth;
        RectTransform& first = AddChild({20, 10});
        RectTransform& second = AddChild({30, 20});
        runtime.RunFrame();
        // Upper left: the inner box ends at 106 + 90 = 196, so the first child starts at 196 - 10
        // = 186 and the second at 186 - 2 - 20 = 164. Lower right counts from the bottom: the
        // second at 106, the first at 106 + 20 + 2 = 128.
        EXPECT_EQ(Corner(first), c.first) << int(c.alignment);
        EXPECT_EQ(Corner(second), c.second) << int(c.alignment);
        // With controlled width the child's own 20 gives way to the inner box's 85.
        EXPECT_EQ(first.rectSize().x, c.firstWidth);
        runtime.Destroy(*group);
        runtime.RunFrame();
    }
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsAndHonoursAFixedColumnCount) {
    auto& grid = AddGroup<GridLayoutGroup>();
    grid.cellSize = {20, 10};
    grid.spacing = {5, 2};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&AddChild({1, 1}));
    runtime.RunFrame();
    // (100 + 5) / 25: four columns.
    EXPECT_EQ(Corner(*cells[0]), (Vec2{100, 190}));
    // The fourth cell is at 100 + 3 * 25 = 175; the fifth wraps to the next row, 10 + 2 lower.
    EXPECT_EQ(Corner(*cells[3]), (Vec2{175, 190}));
    EXPECT_EQ(Corner(*cells[4]), (Vec2{100, 178}));
    EXPECT_EQ(cells[4]->rectSize(), (Vec2{20, 10}));
    grid.constraintCount = 2;
    grid.childAlignment = ChildAlignment::UpperCenter;
    // The settings above are assigned directly; this asks for a new layout in the next frame.
    grid.SetDirty();
    runtime.RunFrame();
    // Two columns 45 wide centred in 100: from x 127.5.
    EXPECT_EQ(Corner(*cells[1]), (Vec2{152.5f, 190}));
    // The fifth cell is alone in the third row, at 190 - 2 * 12 = 166, and keeps to the first
    // column instead of being centred by itself.
    EXPECT_EQ(Corner(*cells[4]), (Vec2{127.5f, 166}));
}

TEST_F(LayoutGroupTest, ItLaysOutAgainOnlyWhenChildrenOrSizesChange) {
    auto& layout = AddGroup<VerticalLayoutGroup>();
    RectTransform& first = AddChild({20, 10});
    runtime.RunFrame();
    EXPECT_EQ(Corner(first), (Vec2{100, 190}));
    // A position set by hand stays while nothing the layout reads changes.
    first.SetAnchoredPosition({50, -50});
    runtime.RunFrame();
    // The layout has anchored the child to the group's top-left corner (100, 200): its centre goes
    // to (150, 150), its corner to (140, 145).
    EXPECT_EQ(Corner(first), (Vec2{140, 145}));
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vec2 firstCorner;
    };
    RectTransform* added = nullptr;
    // The changes build on each other, so their order counts: the second needs the child made by
    // the first, and the last places a child already 40 tall at 150 - 40 = 110.
    for (const Change& c : std::vector<Change>{
             {"child added first",
              [&] {
                  added = &AddChild({10, 30});
                  added->transform().SetAsFirstSibling();
              },
              {100, 160}},
             {"child switched off", [&] { added->gameObject().SetActive(false); }, {100, 190}},
             {"child resized",
              [&] {
                  first.sizeDelta = {20, 40};
              },
              {100, 160}},
             {"group resized",
              [&] {
                  group->GetComponent<RectTransform>()->sizeDelta = {100, 50};
              },
              {100, 110}}}) {
        // Moves the child off its place first, so that the expected corner shows a new layout and
        // not a leftover position.
        first.SetAnchoredPosition({50, -50});
        c.apply();
        runtime.RunFrame();
        EXPECT_EQ(Corner(first), c.firstCorner) << c.what;
    }
    (void)layout;
}

}  // namespace
}  // namespace engine::ui
