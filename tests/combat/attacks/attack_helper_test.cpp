/*
 * Checks the two searches that turn an area description into map cells: FindGridsInArea, which
 * lists the cells of a shape around a centre, and FindTargetGrid, which picks one cell or none
 * from such an area by targeting type. Each test draws a small map as text, places characters or
 * walls on it and compares cells. The first string of a map is its highest row, so in a map of
 * five rows the second string is y = 3. Random picks are made repeatable with a scripted random
 * source.
 */
#include "combat/attacks/attack_helper.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/util/random.h"
#include "tests/combat/support/character_fixture.h"
#include "world/features/wall.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Builds on the character fixture for the runtime, the map and Spawn, and adds short forms for
// cells, walls and areas.
class AttackHelperTest : public character_testing::CharacterTest {
  protected:
    // Turns cells into coordinate pairs in a set, so neither the order of the list nor a repeated
    // cell affects a comparison.
    static Cells CellsOf(const std::vector<Grid*>& grids) {
        Cells out;
        for (const Grid* cell : grids)
            out.insert({cell->x(), cell->y()});
        return out;
    }
    // The ASSERT returns from this helper alone; the calling test is marked as failed but carries
    // on without the wall.
    void WallAt(int x, int y) {
        auto& wall = runtime.CreateGameObject("wall").AddComponent<Wall>();
        ASSERT_TRUE(wall.Initialize(At(x, y)));
    }
    static AreaData Area(AttackShapeType shape, int range, engine::Int2 offset = {}) {
        return AreaData{shape, range, offset};
    }
};

TEST_F(AttackHelperTest, AreasKeepOnlyCellsWithGround) {
    BuildMap({".......", "...  ..", ".......", ".......", "......."});
    const Grid* centre = At(3, 2);
    Cells square;
    for (int x = 2; x <= 4; ++x)
        for (int y = 1; y <= 3; ++y)
            if (y != 3 || x == 2) square.insert({x, y});  // (3, 3) and (4, 3) have no ground
    // A box range counts the centre cell, so 1 + 1 = 2 reaches one cell out. That makes nine
    // cells, less the two without ground: seven.
    EXPECT_EQ(CellsOf(AttackHelper::FindGridsInArea(centre, Area(AttackShapeType::Box, 1), 1)),
              square)
        << "range 1 widened by 1: the 3 x 3 square";
    // A cross of range 2 reaches two cells along each arm: nine cells, less (3, 3). The gap does
    // not cut the arm short, so (3, 4) behind it is still included.
    EXPECT_EQ(CellsOf(AttackHelper::FindGridsInArea(centre, Area(AttackShapeType::Cross, 2), 0)),
              (Cells{{3, 2}, {3, 1}, {3, 0}, {3, 4}, {2, 2}, {1, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(
        CellsOf(AttackHelper::FindGridsInArea(centre, Area(static_cast<AttackShapeType>(7), 3), 0)),
        (Cells{{3, 2}}))
        << "an unknown shape is the centre alone";
    // A null centre is accepted and gives an empty list.
    EXPECT_TRUE(AttackHelper::FindGridsInArea(nullptr, Area(AttackShapeType::Box, 2), 0).empty());
}

TEST_F(AttackHelperTest, EnemyPicksMeasureFromTheStandardCellAndKeepTheFirstAmongEquals) {
    BuildMap(std::vector<std::string>(7, "......."));
    // Characters spawned without a faction are the player side's enemies here. From (3, 3) this
    // one is two cells away, the ally one.
    Character& west = Spawn(1, 3);
    Spawn(5, 3);  // as near as the west one, listed after it
    Spawn(6, 6);
    Spawn(3, 4, character_testing::TestData(), Faction::Player);  // an ally, nearest of all
    Grid* standard = At(3, 3);
    // Range 4 reaches three cells out from (3, 3), which covers the whole 7 x 7 map.
    const AreaData area = Area(AttackShapeType::Box, 4);

    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::NearestEnemy, area, standard,
                                           Direction::Up, Faction::Player),
              west.thisGrid());
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::FarthestEnemy, area, standard,
                                           Direction::Up, Faction::Player),
              At(6, 6));
    // The highest roll selects the last candidate, so the result reveals the order in which the
    // enemies are listed: (1, 3), (5, 3), (6, 6).
    auto last = engine::ScriptedRandomSource::FromValues({1.0f});
    engine::ScopedRandomSource scoped(last);
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::RandomEnemy, area, standard,
                                           Direction::Up, Faction::Player),
              At(6, 6))
        << "x outer, y inner: (6, 6) is listed last";

    // The search is centred on the offset cell ((5, 6) facing up): the west one, nearer
    // the standard cell, lies outside it.
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::NearestEnemy,
                                           Area(AttackShapeType::Box, 2, {2, 3}), standard,
                                           Direction::Up, Faction::Player),
              At(6, 6));
    // The faction passed in is that of the searching side. Seen from the enemies, the character at
    // (3, 4) is the sole target.
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::NearestEnemy, area, standard,
                                           Direction::Up, Faction::Enemy),
              At(3, 4));
    // The offset leads to (23, 3). Without a centre cell the search ends with null instead of
    // falling back to the standard cell.
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::NearestEnemy,
                                           Area(AttackShapeType::Box, 4, {20, 0}), standard,
                                           Direction::Up, Faction::Player),
              nullptr)
        << "an offset cell off the map";
}

TEST_F(AttackHelperTest, RandomLocationsSkipWallsAndCellsWithoutGround) {
    BuildMap({".....", ". . .", ".. ..", ".....", "....."});
    // Around (2, 2): (1, 3), (3, 3), (2, 2) have no ground; walls on the other six.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {2, 3}})
        WallAt(x, y);
    const AreaData area = Area(AttackShapeType::Box, 2);
    // All nine cells of the box are ruled out, three for lack of ground and six by walls, so there
    // is nothing to roll for. At(2, 2) still serves as the origin although it has no ground
    // itself.
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::RandomLocationSelf, area, At(2, 2),
                                           Direction::Up, Faction::Player),
              nullptr);

    // One cell with a character left free of walls: that cell, whatever the roll.
    Spawn(4, 4);
    // The area below has range 1 and so holds one candidate; the character standing on it does not
    // rule it out.
    auto roll = engine::ScriptedRandomSource::FromValues({0.7f});
    engine::ScopedRandomSource scoped(roll);
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::RandomLocationWorldOffset,
                                           Area(AttackShapeType::Box, 1, {2, 2}), At(2, 2),
                                           Direction::Down, Faction::Player),
              At(4, 4))
        << "the world offset is not turned by the facing";
    // Facing up leaves the local offset as written: (2, 1) + (0, 1) = (2, 2), the one cell of the
    // area.
    EXPECT_EQ(AttackHelper::FindTargetGrid(TargetingType::RandomLocationLocalOffset,
                                           Area(AttackShapeType::Box, 1, {0, 1}), At(2, 1),
                                           Direction::Up, Faction::Player),
              nullptr)
        << "(2, 2) has no ground";
}

}  // namespace
