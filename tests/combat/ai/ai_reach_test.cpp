// Which cells an enemy's attacks reach, and how authored offsets turn with a facing.

#include "combat/ai/ai_reach.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/world/support/world_fixture.h"

namespace {

using world_testing::WorldTest;

TEST(AiReachTest, OffsetsTurnWithTheFacing) {
    struct Case {
        Direction facing;
        engine::Int2 expected;
    };
    for (const Case& c : {Case{Direction::Up, {3, 1}}, Case{Direction::Down, {3, -1}},
                          Case{Direction::Left, {-1, 3}}, Case{Direction::Right, {1, -3}},
                          Case{Direction::UpLeft, {3, 1}}}) {
        EXPECT_EQ(TurnOffset({3, 1}, c.facing), c.expected) << EnumName(c.facing);
    }
}

class EffectAreaTest : public WorldTest {
  protected:
    std::vector<engine::Int2> Area(RangeType type, engine::Int2 offset, int length,
                                   engine::Int2 origin, engine::Int2 size = {1, 1}) {
        std::vector<engine::Int2> cells = Positions(
            EffectArea({RangeModule{type, offset, length, size}}, At(origin.x, origin.y)));
        std::sort(cells.begin(), cells.end(), [](engine::Int2 a, engine::Int2 b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        return cells;
    }
};

TEST_F(EffectAreaTest, DirectionalModulesCountEveryFacingWorldModulesOnlyTheirOwn) {
    BuildOpen(5, 5);
    // Turned to all four sides, the cell ahead is each neighbour.
    EXPECT_EQ(Area(RangeType::DirectionalSquare, {0, 1}, 0, {2, 2}),
              (std::vector<engine::Int2>{{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
    EXPECT_EQ(Area(RangeType::WorldSquare, {0, 1}, 0, {2, 2}), (std::vector<engine::Int2>{{2, 3}}));
    // A 3 x 1 rectangle keeps its size whatever the facing.
    EXPECT_EQ(Area(RangeType::WorldRectangle, {0, 2}, 0, {2, 2}, {3, 1}),
              (std::vector<engine::Int2>{{1, 4}, {2, 4}, {3, 4}}));
}

TEST_F(EffectAreaTest, ACrossAtTheMapsEdgeLosesTheArmThatLeavesIt) {
    BuildOpen(5, 5);
    // Centred on (1, 2): the left arm stops after one cell, the others run three.
    EXPECT_EQ(Area(RangeType::WorldCross, {0, 0}, 3, {1, 2}),
              (std::vector<engine::Int2>{
                  {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 2}, {3, 2}, {4, 2}}));
}

TEST_F(EffectAreaTest, RowsAndColumnsSpanTheMapAndNothingOutsideIt) {
    BuildOpen(4, 3);
    EXPECT_EQ(Area(RangeType::FullRow, {0, 1}, 0, {1, 1}).size(), 4u);
    EXPECT_EQ(Area(RangeType::FullColumn, {1, 0}, 0, {1, 1}).size(), 3u);
    EXPECT_TRUE(Area(RangeType::FullRow, {0, 5}, 0, {1, 1}).empty());
    EXPECT_EQ(Area(RangeType::FullMap, {0, 0}, 0, {1, 1}).size(), 12u);
}

}  // namespace
