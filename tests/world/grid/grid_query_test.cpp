/*
 * Checks the helpers that collect cells around a point, find characters or a free cell there, turn
 * local offsets and test whether a target is in range. Expected lists are compared in order,
 * because callers that take the first match depend on it. Most tests use an open 7 x 7 room with
 * (3, 3) as its centre, so queries begun near an edge show that cells off the map are left out. A
 * null start yields an empty or null result, and in one helper an error in the log as well.
 */
#include "world/pathfinding/grid_query.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/util/log.h"
#include "tests/world/support/world_fixture.h"
#include "world/pathfinding/object_range_detector.h"

using namespace world_testing;
using engine::Int2;

namespace {

// Coordinates run from 0 to 6 on both axes.
class GridQueryTest : public WorldTest {
  protected:
    void SetUp() override { BuildOpen(7, 7); }
};

TEST_F(GridQueryTest, CrossOrderAndMapEdge) {
    EXPECT_EQ(Positions(GridQuery::GetCrossGrids(At(3, 3), 0)), (std::vector<Int2>{{3, 3}}));
    // The centre comes first, then the arms ring by ring: up, down, right at distance 1, then the
    // same at distance 2. Cells to the left would have x below 0 and are dropped without ending
    // the other arms.
    EXPECT_EQ(Positions(GridQuery::GetCrossGrids(At(0, 3), 2)),
              (std::vector<Int2>{{0, 3}, {0, 4}, {0, 2}, {1, 3}, {0, 5}, {0, 1}, {2, 3}}));
    EXPECT_TRUE(GridQuery::GetCrossGrids(nullptr, 2).empty());
}

// The condition is asked about the centre too. It sees three cells, since the left and lower ones
// are off the map, and rejecting (1, 0) leaves two.
TEST_F(GridQueryTest, ConditionSeesEveryInMapCellCentreIncluded) {
    std::vector<Int2> seen;
    auto result = GridQuery::GetCrossGrids(At(0, 0), 1, [&seen](const Grid* g) {
        seen.push_back(g->pos());
        return g->x() == 0;
    });
    EXPECT_EQ(seen, (std::vector<Int2>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(Positions(result), (std::vector<Int2>{{0, 0}, {0, 1}}));
}

TEST_F(GridQueryTest, LineOrder) {
    // Lines run along the four straight directions; a diagonal gives nothing. The start cell isn't
    // part of the line, and asking for 5 cells from x = 4 yields just x = 5 and 6.
    EXPECT_TRUE(GridQuery::GetLineGrids(At(3, 3), Direction::UpLeft, 3).empty());
    EXPECT_EQ(Positions(GridQuery::GetLineGrids(At(4, 3), Direction::Right, 5)),
              (std::vector<Int2>{{5, 3}, {6, 3}}));
    EXPECT_EQ(Positions(GridQuery::GetLineGrids(At(3, 3), Direction::Down, 2)),
              (std::vector<Int2>{{3, 2}, {3, 1}}));
    // A rejected cell is skipped, not the end of the line.
    EXPECT_EQ(Positions(GridQuery::GetLineGrids(At(0, 0), Direction::Up, 3,
                                                [](const Grid* g) { return g->y() != 2; })),
              (std::vector<Int2>{{0, 1}, {0, 3}}));
}

TEST_F(GridQueryTest, MatrixRowAndColumnOrders) {
    EXPECT_EQ(Positions(GridQuery::GetMatrixGrids(At(3, 3), 1)), (std::vector<Int2>{{3, 3}}));
    EXPECT_TRUE(GridQuery::GetMatrixGrids(At(3, 3), 0).empty());
    // The range counts the centre, so 1 is a single cell, 2 a 3 x 3 square and 0 nothing. Cells
    // come column by column from the left, each from the bottom up.
    EXPECT_EQ(Positions(GridQuery::GetMatrixGrids(At(3, 3), 2)),
              (std::vector<Int2>{
                  {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}));
    EXPECT_EQ(Positions(GridQuery::GetMatrixGrids(At(0, 0), 2)),
              (std::vector<Int2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // Rows and columns count steps to each side, unlike the matrix. The centre comes first, then
    // each distance in turn: left before right in a row, up before down in a column.
    EXPECT_EQ(Positions(GridQuery::GetRowGrids(At(1, 3), 2)),
              (std::vector<Int2>{{1, 3}, {0, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(Positions(GridQuery::GetColGrids(At(3, 5), 2)),
              (std::vector<Int2>{{3, 5}, {3, 6}, {3, 4}, {3, 3}}));
}

// The results follow the order of the cells searched, not of placement: the cross finds above
// before below, the matrix the reverse. The feature at (2, 3) occupies its cell but is no
// character, so it is left out.
TEST_F(GridQueryTest, CharacterQueriesKeepTheGridOrderAndSkipOtherOccupants) {
    auto& below = Place<TestCharacter>(3, 2);
    auto& above = Place<TestCharacter>(3, 4);
    auto& right = Place<TestCharacter>(4, 3);
    Place<TestFeature>(2, 3);
    EXPECT_EQ(GridQuery::GetCrossCharacters(At(3, 3), 1),
              (std::vector<GridEntity*>{&above, &below, &right}));
    EXPECT_EQ(GridQuery::GetMatrixCharacters(At(3, 3), 2),
              (std::vector<GridEntity*>{&below, &above, &right}));
    EXPECT_EQ(
        GridQuery::GetColCharacters(At(3, 3), 1, [&](const GridEntity* c) { return c != &above; }),
        (std::vector<GridEntity*>{&below}));
    EXPECT_EQ(GridQuery::GetLineCharacters(At(3, 3), Direction::Right, 3),
              (std::vector<GridEntity*>{&right}));
    EXPECT_TRUE(
        GridQuery::GetRowCharacters(At(3, 3), 1, [](const GridEntity*) { return false; }).empty());
}

TEST_F(GridQueryTest, AvailableGridAroundTakesTheNearestInSearchOrder) {
    // The starting cell itself is the first candidate, so it is returned while free. Once taken,
    // the search goes to the upper cell and, with that taken too, to the lower one; range 0 then
    // has nothing left.
    EXPECT_EQ(GridQuery::GetAvailableGridAround(At(3, 3), 2), At(3, 3));
    Place<TestCharacter>(3, 3);
    EXPECT_EQ(GridQuery::GetAvailableGridAround(At(3, 3), 0), nullptr);
    EXPECT_EQ(GridQuery::GetAvailableGridAround(At(3, 3), 1), At(3, 4));
    Place<TestCharacter>(3, 4);
    EXPECT_EQ(GridQuery::GetAvailableGridAround(At(3, 3), 1), At(3, 2));
    EXPECT_EQ(GridQuery::GetAvailableGridAround(nullptr, 1), nullptr);
}

// No common room here, as the test draws its own map.
class WalledQueryTest : public WorldTest {};

TEST_F(WalledQueryTest, AvailableGridAroundSearchesThroughWalls) {
    BuildMap({".....", ".###.", ".#.#.", ".###.", "....."});
    Place<TestCharacter>(2, 2);
    // Ring 1 is all wall; ring 2 starts from the upper wall, so (2, 4) is reached first.
    EXPECT_EQ(GridQuery::GetAvailableGridAround(At(2, 2), 1), nullptr);
    EXPECT_EQ(GridQuery::GetAvailableGridAround(At(2, 2), 2), At(2, 4));
    // The condition limits the result without stopping the search: (2, 4) is free but fails y < 2.
    // (2, 0) is two steps away and wins over (1, 0) and (3, 0), which are three.
    EXPECT_EQ(
        GridQuery::GetAvailableGridAround(At(2, 2), 3, [](const Grid* g) { return g->y() < 2; }),
        At(2, 0));
}

// In the offset {1, 2}, 1 is to the right and 2 is forward. Facing Up gives (3 + 1, 3 + 2) = (4,
// 5) and Down (2, 1). Facing Left, forward lowers x and right raises y, giving (1, 4); Right gives
// (5, 2).
TEST_F(GridQueryTest, LocalOffsetsTurnWithTheDirection) {
    Grid* c = At(3, 3);
    EXPECT_EQ(GridQuery::GetLocalDirectionalGrid(c, {1, 2}, Direction::Up), At(4, 5));
    EXPECT_EQ(GridQuery::GetLocalDirectionalGrid(c, {1, 2}, Direction::Down), At(2, 1));
    EXPECT_EQ(GridQuery::GetLocalDirectionalGrid(c, {1, 2}, Direction::Left), At(1, 4));
    EXPECT_EQ(GridQuery::GetLocalDirectionalGrid(c, {1, 2}, Direction::Right), At(5, 2));
    EXPECT_EQ(GridQuery::GetLocalDirectionalGrid(c, {1, 2}, Direction::UpRight), nullptr);
    EXPECT_EQ(GridQuery::GetLocalDirectionalGrid(nullptr, {0, 1}, Direction::Up), nullptr);
    EXPECT_EQ(GridQuery::GetGridFromLocalOffset(c, Direction::Right, {0, 1}), At(4, 3));
    // This helper accepts a diagonal, where the other returns null, and applies the offset
    // unturned: {1, 2} lands on (4, 5), as it would for Up. An offset of 4 from the centre leaves
    // the map and gives null.
    EXPECT_EQ(GridQuery::GetGridFromLocalOffset(c, Direction::UpRight, {1, 2}), At(4, 5));
    EXPECT_EQ(GridQuery::GetGridFromLocalOffset(c, Direction::Common, {0, 4}), nullptr);

    // Captured from here on, so the error expected for a null start is checked without being
    // printed.
    engine::LogCapture log(engine::LogCapture::Silent);
    EXPECT_EQ(GridQuery::GetGridFromLocalOffset(nullptr, Direction::Up, {0, 1}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "시작 그리드가 null입니다!"));
}

TEST_F(GridQueryTest, RangeDetectorPatterns) {
    Grid* c = At(3, 3);
    // The centre is in range from 1 upward but not at range 0. At range 2, (3, 5) lies on an arm,
    // while (4, 4) is close by but on none.
    EXPECT_TRUE(ObjectRangeDetector::Plus(c, c, 1));
    EXPECT_FALSE(ObjectRangeDetector::Plus(c, c, 0));
    EXPECT_TRUE(ObjectRangeDetector::Plus(c, At(3, 5), 2));
    EXPECT_FALSE(ObjectRangeDetector::Plus(c, At(4, 4), 2));
    EXPECT_FALSE(ObjectRangeDetector::Plus(nullptr, c, 2));
    // (5, 1) is two cells off on each axis and counts as inside range 2, although its
    // straight-line distance is about 2.83. (6, 1) is three columns away and lies outside.
    EXPECT_TRUE(ObjectRangeDetector::Circle(c, At(5, 1), 2));
    EXPECT_FALSE(ObjectRangeDetector::Circle(c, At(6, 1), 2));

    // Up-right and left rays only.
    const std::array<int, 8> pattern{0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(ObjectRangeDetector::Custom(c, c, 1, pattern));
    // (5, 5) is two steps along the up-right ray, (6, 6) is a third step and too far. (5, 3) lies
    // on the right ray, which is switched off, and (5, 4) lies on no ray at all.
    EXPECT_TRUE(ObjectRangeDetector::Custom(c, At(5, 5), 2, pattern));
    EXPECT_FALSE(ObjectRangeDetector::Custom(c, At(6, 6), 2, pattern));
    EXPECT_TRUE(ObjectRangeDetector::Custom(c, At(1, 3), 2, pattern));
    EXPECT_FALSE(ObjectRangeDetector::Custom(c, At(5, 3), 2, pattern));
    EXPECT_FALSE(ObjectRangeDetector::Custom(c, At(5, 4), 2, pattern));

    engine::LogCapture log(engine::LogCapture::Silent);
    // Every entry is on, so the refusal can come only from the length. The empty pattern is
    // refused too, which makes the two warnings counted below.
    const std::array<int, 7> shortPattern{1, 1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(ObjectRangeDetector::Custom(c, c, 1, shortPattern));
    EXPECT_FALSE(ObjectRangeDetector::Custom(c, c, 1, {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[ObjectRangeDetector] Custom pattern requires exactly 8 elements."));
}

}  // namespace
