/*
 * Exercises cell lookup, neighbour steps, distances and direction offsets on the grid. The
 * WorldTest cases share the fixture's store and give it a map with Initialize before they ask for
 * cells, except the first, which depends on no map being there yet. The DirectionTest cases need
 * no map, since the functions they call work from enum values alone. The last case loads two maps
 * in a row to show that the second takes the place of the first.
 */
#include "world/grid/grid_repository.h"

#include <gtest/gtest.h>

#include "tests/world/support/world_fixture.h"
#include "world/grid/dir_util.h"

using namespace world_testing;

namespace {

// With no map the size is zero, so even cell 0, 0 is out of bounds and gives null.
TEST_F(WorldTest, LookupsBeforeTheFirstStageGiveNull) {
    EXPECT_EQ(store->mapGridSize(), engine::Int2(0, 0));
    EXPECT_EQ(store->GetGridAt(0, 0), nullptr);
    EXPECT_EQ(store->GetGridAt(engine::Vec3(0, 0, 0)), nullptr);
    EXPECT_FALSE(store->IsInBounds(0, 0));
}

TEST_F(WorldTest, LookupsAreBoundedByTheMap) {
    store->Initialize(GridArray(4, 3));
    EXPECT_EQ(store->mapGridSize(), engine::Int2(4, 3));
    EXPECT_EQ(store->GetGridAt(-1, 0), nullptr);
    EXPECT_EQ(store->GetGridAt(4, 0), nullptr);
    EXPECT_EQ(store->GetGridAt(0, 3), nullptr);
    ASSERT_NE(store->GetGridAt(3, 2), nullptr);
    EXPECT_EQ(store->GetGridAt(engine::Int2(3, 2))->pos(), engine::Int2(3, 2));
    EXPECT_EQ(store->GetGridAt(3, 2)->vector3Pos(), engine::Vec3(3, 2, 0));
    // World positions are cut toward zero, not rounded: 2.7 falls in row 2 and -0.5 still in
    // column 0, while -1.0 below is off the map. The z of 9 plays no part.
    EXPECT_EQ(store->GetGridAt(engine::Vec3(-0.5f, 2.7f, 9))->pos(), engine::Int2(0, 2));
    EXPECT_EQ(store->GetGridAt(engine::Vec3(-1.0f, 0, 0)), nullptr);
    // A plain cast of 1e20 to int is undefined behaviour, so this pins that such a position gives
    // null.
    EXPECT_EQ(store->GetGridAt(engine::Vec3(1e20f, 0, 0)), nullptr);
    EXPECT_TRUE(store->GetGridAt(1, 1)->gridCovers().empty());
}

TEST_F(WorldTest, NeighboursAndDistances) {
    store->Initialize(GridArray(5, 5));
    Grid* c = At(2, 2);
    EXPECT_EQ(store->GetUpperGrid(c, 2), At(2, 4));
    EXPECT_EQ(store->GetUnderGrid(c, 1), At(2, 1));
    EXPECT_EQ(store->GetLeftGrid(c, 2), At(0, 2));
    // Column 2 plus 3 is column 5, one past the last of a map five wide.
    EXPECT_EQ(store->GetRightGrid(c, 3), nullptr);
    EXPECT_EQ(store->GetUpperGrid(nullptr, 1), nullptr);
    EXPECT_EQ(store->GetGridInDirection(c, Direction::Up), At(2, 3));
    EXPECT_EQ(store->GetGridInDirection(c, Direction::Left), At(1, 2));
    // A diagonal gives back the starting cell, not null, so null here always means the edge of the
    // map.
    EXPECT_EQ(store->GetGridInDirection(c, Direction::UpLeft), c);
    EXPECT_EQ(store->GetGridInDirection(At(0, 0), Direction::Down), nullptr);
    // Facing right, the left hand points up, so two steps from 2, 2 end at 2, 4.
    EXPECT_EQ(store->GetGridFrom(c, Direction::Right, LocalDirection::Left, 2), At(2, 4));
    EXPECT_EQ(store->GetGridFrom(c, Direction::Down, LocalDirection::Forward, 2), At(2, 0));
    EXPECT_EQ(store->GetGridFrom(c, Direction::Up, LocalDirection::Back, 3), nullptr);
    EXPECT_EQ(GridRepository::GetManhattanDistance(At(0, 4), At(3, 1)), 6);
    // The distance above is 3 columns plus 3 rows. A missing cell gives -1, because 0 is the real
    // distance from a cell to itself.
    EXPECT_EQ(GridRepository::GetManhattanDistance(nullptr, c), -1);

    auto& occupant = Make<TestCharacter>();
    store->SetGridObject(c, &occupant);
    EXPECT_EQ(c->gridEntity(), &occupant);
    // This cell is not one of the store's and its position lies off the 5 by 5 map, so
    // SetGridObject must leave it untouched.
    Grid outside(9, 9);
    store->SetGridObject(&outside, &occupant);
    EXPECT_FALSE(outside.HasMainObject());
}

TEST(DirectionTest, LocalOffsetsTurnWithTheFacing) {
    struct Case {
        Direction facing;
        LocalDirection local;
        engine::Int2 expected;
    };
    // Up is the unturned frame. Facing right turns Left from -1, 0 into 0, 1. UpLeft and Common
    // behave like Up, and a value outside the enum gives a zero offset.
    const Case cases[] = {
        {Direction::Up, LocalDirection::Forward, {0, 1}},
        {Direction::Down, LocalDirection::Forward, {0, -1}},
        {Direction::Left, LocalDirection::Forward, {-1, 0}},
        {Direction::Right, LocalDirection::Forward, {1, 0}},
        {Direction::Right, LocalDirection::Left, {0, 1}},
        {Direction::Left, LocalDirection::Right, {0, 1}},
        {Direction::Down, LocalDirection::Left, {1, 0}},
        {Direction::Up, LocalDirection::Back, {0, -1}},
        {Direction::UpLeft, LocalDirection::Right, {1, 0}},
        {Direction::Common, LocalDirection::Forward, {0, 1}},
        {Direction::Up, static_cast<LocalDirection>(7), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.facing) << "/" << static_cast<int>(c.local));
        EXPECT_EQ(GridRepository::GetLocalDirectionOffset(c.facing, c.local), c.expected);
    }
    EXPECT_EQ(
        GridRepository::GetLocalDirectionOffsetFromVec3(Direction::Right, LocalDirection::Left),
        engine::Vec3(0, 1, 0));
}

TEST(DirectionTest, DirUtilConversions) {
    EXPECT_EQ(DirUtil::ToOffset(CardinalDir::North), engine::Int2(0, 1));
    EXPECT_EQ(DirUtil::ToOffset(CardinalDir::East), engine::Int2(1, 0));
    EXPECT_EQ(DirUtil::ToOffset(CardinalDir::South), engine::Int2(0, -1));
    EXPECT_EQ(DirUtil::ToOffset(CardinalDir::West), engine::Int2(-1, 0));
    EXPECT_EQ(DirUtil::ToOffset(CardinalDir::None), engine::Int2(0, 0));
    EXPECT_EQ(DirUtil::ToVector3(CardinalDir::West), engine::Vec3(-1, 0, 0));
    // 0.7071 is one over the square root of two, so a diagonal has length 1 like the straight
    // directions.
    EXPECT_EQ(DirUtil::DirectionToVector3(Direction::DownLeft),
              engine::Vec3(-0.70710677f, -0.70710677f, 0));
    EXPECT_EQ(DirUtil::DirectionToVector3(Direction::Right), engine::Vec3(1, 0, 0));
    EXPECT_EQ(DirUtil::DirectionToVector3(Direction::Common), engine::Vec3(0, 1, 0));
}

}  // namespace

namespace {

TEST_F(WorldTest, DefaultWorldSizeHoldsEveryCellAtItsOwnCoordinates) {
    store->Initialize(GridArray(800, 400));
    EXPECT_EQ(store->mapGridSize(), engine::Int2(800, 400));
    // Four corners and one inner cell on a map that is not square: swapping width and height or
    // using a wrong row length would give null or another cell's position.
    for (engine::Int2 p : {engine::Int2{0, 0}, engine::Int2{799, 0}, engine::Int2{0, 399},
                           engine::Int2{799, 399}, engine::Int2{421, 173}}) {
        ASSERT_NE(store->GetGridAt(p), nullptr);
        EXPECT_EQ(store->GetGridAt(p)->pos(), p);
    }
    EXPECT_EQ(store->GetGridAt(800, 399), nullptr);
    // The next stage replaces every cell.
    store->Initialize(GridArray(3, 2));
    EXPECT_EQ(store->GetGridAt(421, 173), nullptr);
    EXPECT_EQ(store->mapGridSize(), engine::Int2(3, 2));
}

}  // namespace
