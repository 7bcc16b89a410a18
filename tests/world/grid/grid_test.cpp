/*
 * Checks how a cell decides whether it can be entered, and how tiles, covers, occupants and
 * reservations join and leave it. Each GridTest starts on the small map from SetUp, and two of
 * them reload the store with a smaller one to choose the ground themselves. Objects come from the
 * fixture's Make, and join a cell through their own Initialize, or from Place, which puts them on
 * a cell directly. The effects are read back through CheckTileState, the passability queries and,
 * in one test, a path search.
 */
#include "world/grid/grid.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/sprite_renderer.h"
#include "tests/world/support/world_fixture.h"
#include "world/grid/sorting_order.h"
#include "world/pathfinding/a_star_pathfinder.h"

using namespace world_testing;

namespace {

// Tests may count on nine cells that have a tile but no cover, occupant or reservation, and so
// change only the part they ask about.
class GridTest : public WorldTest {
  protected:
    void SetUp() override { BuildMap({"...", "...", "..."}); }
};

// Soft, Attack, Unbreakable and Interact all become the same TestFeature and differ only in its
// breakType; Character and Trap are types of their own.
enum class Occupant { None, Character, Soft, Attack, Unbreakable, Interact, Trap };
// NoTile also gets a cover that blocks both movements, so an answer of EmptyHole proves that the
// missing tile is looked at before the covers.
enum class Ground { Floor, NoTile, HoleTile, Unwalkable, BlockingCover };

// One row of the rule table: the cell's contents and the movement asked about, then the answer. A
// reservation is made by a separate character, so 'o' and 'r' never stand for the same object.
struct TileCase {
    const char* name;
    Occupant occupant;
    bool reserved;
    Ground ground;
    MovementType move;
    TileCheckResult expected;
    // Which object the answer names: 'o' the occupant, 'r' the reserver, '-' none.
    char names;
};

// The first rule that applies decides, so each row pits a rule against the ones after it.
const TileCase kTileCases[] = {
    {"CharacterBeatsReservation", Occupant::Character, true, Ground::Floor, MovementType::Ground,
     TileCheckResult::BlockedByCharacter, 'o'},
    {"CharacterOnHole", Occupant::Character, false, Ground::NoTile, MovementType::Ground,
     TileCheckResult::BlockedByCharacter, 'o'},
    {"SoftFeature", Occupant::Soft, true, Ground::Floor, MovementType::Ground,
     TileCheckResult::PassableWithSoftBreakable, 'o'},
    {"AttackFeature", Occupant::Attack, true, Ground::Floor, MovementType::Ground,
     TileCheckResult::BlockedByAttackBreakable, 'o'},
    {"UnbreakableFeature", Occupant::Unbreakable, false, Ground::NoTile, MovementType::Flying,
     TileCheckResult::BlockedByUnbreakable, 'o'},
    {"InteractFeature", Occupant::Interact, false, Ground::Floor, MovementType::Ground,
     TileCheckResult::BlockedByInteract, 'o'},
    {"TrapFallsThroughToReservation", Occupant::Trap, true, Ground::Floor, MovementType::Ground,
     TileCheckResult::BlockedByReserved, 'r'},
    {"TrapFallsThroughToPassable", Occupant::Trap, false, Ground::Floor, MovementType::Ground,
     TileCheckResult::Passable, '-'},
    {"ReservedEmptyCellEvenForHole", Occupant::None, true, Ground::NoTile, MovementType::Ground,
     TileCheckResult::BlockedByReserved, 'r'},
    {"NoTileEvenUnderBlockingCover", Occupant::None, false, Ground::NoTile, MovementType::Ground,
     TileCheckResult::EmptyHole, '-'},
    {"HoleTileForFlyers", Occupant::None, false, Ground::HoleTile, MovementType::Flying,
     TileCheckResult::EmptyHole, '-'},
    {"FreeFloor", Occupant::None, false, Ground::Floor, MovementType::Ground,
     TileCheckResult::Passable, '-'},
    {"UnwalkableTileForWalkers", Occupant::None, false, Ground::Unwalkable, MovementType::Ground,
     TileCheckResult::BlockedByImpassable, '-'},
    {"UnwalkableTileForFlyers", Occupant::None, false, Ground::Unwalkable, MovementType::Flying,
     TileCheckResult::Passable, '-'},
    {"BlockingCover", Occupant::None, false, Ground::BlockingCover, MovementType::Ground,
     TileCheckResult::BlockedByImpassable, '-'},
};

TEST_F(GridTest, CheckTileStateFollowsTheRulesInOrder) {
    for (const TileCase& tc : kTileCases) {
        SCOPED_TRACE(tc.name);
        // A new one-cell map for each row, so that nothing placed or reserved by the row before
        // can decide this one.
        store->Initialize(GridArray(1, 1));
        Grid* cell = At(0, 0);
        if (tc.ground == Ground::NoTile) {
            auto& wall = Place<TestCover>(0, 0);
            wall.blocksGround = wall.blocksFlying = true;
        } else {
            auto& tile = Place<TestTile>(0, 0);
            if (tc.ground == Ground::HoleTile) tile.thisTerrainType = TerrainType::Hole;
            if (tc.ground == Ground::Unwalkable) tile.walkable = false;
            if (tc.ground == Ground::BlockingCover) Place<TestCover>(0, 0).blocksGround = true;
        }
        GridEntity* occupant = nullptr;
        switch (tc.occupant) {
            case Occupant::None:
                break;
            case Occupant::Character:
                occupant = &Place<TestCharacter>(0, 0);
                break;
            case Occupant::Trap:
                occupant = &Place<TestTrap>(0, 0);
                break;
            default: {
                auto& feature = Make<TestFeature>();
                // Unbreakable has no test of its own here and takes the last arm.
                feature.breakType = tc.occupant == Occupant::Soft       ? BreakType::SoftBreakable
                                    : tc.occupant == Occupant::Attack   ? BreakType::AttackBreakable
                                    : tc.occupant == Occupant::Interact ? BreakType::Interact
                                                                        : BreakType::UnBreakable;
                feature.Initialize(cell);
                occupant = &feature;
            }
        }
        GridEntity* reserver = tc.reserved ? &Make<TestCharacter>() : nullptr;
        if (reserver) {
            // An occupied cell can be reserved as well. The rows with both depend on it, since
            // they show that the occupant is reported first.
            ASSERT_TRUE(cell->Reserve(reserver));
        }

        TileCheckInfo info = cell->CheckTileState(tc.move);
        EXPECT_EQ(info.Result, tc.expected);
        GridEntity* expectedEntity = tc.names == 'o'   ? occupant
                                     : tc.names == 'r' ? reserver
                                                       : nullptr;
        // The pointer matters as much as the result: when a trap is passed over in favour of a
        // reservation, the answer has to name the reserver and not the trap.
        EXPECT_EQ(info.Entity, expectedEntity);
    }
}

TEST_F(GridTest, ReservationIsHeldByOneEntity) {
    Grid* cell = At(1, 1);
    auto& a = Make<TestCharacter>();
    auto& b = Make<TestCharacter>();
    EXPECT_TRUE(cell->Reserve(&a));
    // Asking again as the holder succeeds and leaves the reservation as it was, so a caller need
    // not remember whether it already holds the cell.
    EXPECT_TRUE(cell->Reserve(&a));
    EXPECT_FALSE(cell->Reserve(&b));
    EXPECT_EQ(cell->reservedBy(), &a);
    // A release by anyone but the holder has no effect; otherwise b could free a cell that a still
    // counts on.
    cell->ReleaseReservation(&b);
    EXPECT_EQ(cell->reservedBy(), &a);
    // The reserver is blocked by its own reservation but may pass it.
    EXPECT_EQ(cell->CheckTileState(MovementType::Ground).Result,
              TileCheckResult::BlockedByReserved);
    EXPECT_TRUE(cell->IsPassable(MovementType::Ground, &a));
    EXPECT_FALSE(cell->IsPassable(MovementType::Ground, &b));
    EXPECT_TRUE(cell->IsOccupiable(&a));
    EXPECT_FALSE(cell->IsOccupiable(&b));
    cell->ReleaseReservation(&a);
    EXPECT_EQ(cell->reservedBy(), nullptr);
    EXPECT_TRUE(cell->Reserve(&b));
}

TEST_F(GridTest, PassabilityLooksAtTileCoversOccupantAndReservation) {
    Grid* cell = At(1, 1);
    auto& soft = Make<TestFeature>();
    soft.breakType = BreakType::SoftBreakable;
    soft.Initialize(cell);
    EXPECT_EQ(cell->CheckTileState(MovementType::Ground).Result,
              TileCheckResult::PassableWithSoftBreakable);
    EXPECT_TRUE(cell->IsPassable(MovementType::Ground, nullptr));
    soft.breakType = BreakType::AttackBreakable;
    // The feature is already on the cell when its breakType changes, so the cell has to ask the
    // feature anew for each query.
    EXPECT_FALSE(cell->IsPassable(MovementType::Ground, nullptr));
    // An entity does not block itself: the same feature that stops a null asker may pass its own
    // cell.
    EXPECT_TRUE(cell->IsPassable(MovementType::Ground, &soft));
    // Occupants do not make a cell unwalkable, only the ground and the covers do.
    EXPECT_TRUE(cell->IsWalkable());
    EXPECT_TRUE(cell->IsPassableWithoutObjects(MovementType::Ground));

    Grid* flyOnly = At(0, 0);
    // The cover blocks ground movement alone, which splits the answers below: walkers are refused,
    // flyers get through.
    Place<TestCover>(0, 0).blocksGround = true;
    EXPECT_FALSE(flyOnly->IsWalkable());
    EXPECT_FALSE(flyOnly->IsPassableWithoutObjects(MovementType::Ground));
    EXPECT_TRUE(flyOnly->IsPassableWithoutObjects(MovementType::Flying));
    auto& flyer = Make<TestCharacter>();
    // IsOccupiable is given no movement type. It goes by the entity's own, so this flyer fits
    // where the default character below does not.
    flyer.moveType = MovementType::Flying;
    EXPECT_TRUE(flyOnly->IsOccupiable(&flyer));
    EXPECT_FALSE(flyOnly->IsOccupiable(&Make<TestCharacter>()));
    // The flyer could occupy this cell a moment ago, so the flag alone is what turns IsSpawnable
    // to false.
    flyOnly->impossibleSpawn = true;
    EXPECT_FALSE(flyOnly->IsSpawnable(&flyer));
}

TEST_F(GridTest, CoversJoinOnceAndLeaveCleanly) {
    Grid* cell = At(2, 0);
    auto& a = Make<TestCover>();
    auto& b = Make<TestCover>();
    EXPECT_TRUE(a.Initialize(cell));
    // A duplicate and a null are both refused without a change to the list, which is why it holds
    // exactly two covers once b has joined.
    EXPECT_FALSE(cell->AddGridCover(&a));
    EXPECT_FALSE(cell->AddGridCover(nullptr));
    EXPECT_TRUE(b.Initialize(cell));
    ASSERT_EQ(cell->gridCovers().size(), 2u);
    EXPECT_EQ(cell->gridCovers()[0], &a);
    // Setting the cell it is already on counts as a failure, not as a harmless repeat.
    EXPECT_FALSE(a.SetGrid(cell));
    EXPECT_TRUE(a.GridClear());
    EXPECT_EQ(a.thisGrid(), nullptr);
    // Covers are kept in the order they joined, and the gap closes when one leaves: b moves from
    // index 1 to 0.
    ASSERT_EQ(cell->gridCovers().size(), 1u);
    EXPECT_EQ(cell->gridCovers()[0], &b);
    cell->RemoveGridCover(nullptr);
    EXPECT_EQ(cell->gridCovers().size(), 1u);
}

TEST_F(GridTest, EntityHoldsOneCellAndClearsBoth) {
    Grid* from = At(0, 1);
    Grid* to = At(1, 1);
    auto& mover = Make<TestCharacter>();
    ASSERT_TRUE(mover.Initialize(from));
    EXPECT_EQ(mover.prevGrid(), from);
    EXPECT_EQ(mover.gridPosition(), engine::Int2(0, 1));
    EXPECT_EQ(mover.direction(), Direction::Down);
    // Both a move to its own cell and a newcomer on a taken cell are refused, so false does not
    // tell the caller which of the two happened.
    EXPECT_FALSE(mover.SetGrid(from));
    EXPECT_FALSE(Make<TestCharacter>().Initialize(from));

    // Mid-step: both cells name the mover; the position and previous cell are the mover's job.
    ASSERT_TRUE(mover.SetGrid(to));
    EXPECT_EQ(mover.thisGrid(), to);
    EXPECT_EQ(mover.vector3Pos(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(mover.gridPosition(), engine::Int2(0, 1));
    EXPECT_EQ(from->gridEntity(), &mover);
    // Clearing in the middle of a step has to free the cell behind as well as the one ahead. Were
    // only thisGrid cleared, the old cell would go on naming an entity that has left.
    EXPECT_TRUE(mover.GridClear());
    EXPECT_FALSE(from->HasMainObject());
    EXPECT_FALSE(to->HasMainObject());
    EXPECT_EQ(mover.thisGrid(), nullptr);
    EXPECT_EQ(mover.prevGrid(), nullptr);
}

TEST_F(GridTest, TileIsTheOnlyGroundOfItsCell) {
    Grid* cell = At(0, 0);
    GridTile* floor = cell->gridTile();
    ASSERT_NE(floor, nullptr);
    // The second tile is refused and the first stays, so a tile has to be cleared before another
    // can take its cell.
    EXPECT_FALSE(Make<Floor>().Initialize(cell));
    EXPECT_FALSE(Make<Floor>().Initialize(nullptr));
    EXPECT_TRUE(floor->GridClear());
    EXPECT_EQ(cell->gridTile(), nullptr);
    // Unlike a cover or a character, a cleared tile still names its old cell, so thisGrid does not
    // tell whether a tile is in use. Ask the cell's gridTile instead.
    EXPECT_EQ(floor->thisGrid(), cell);
    EXPECT_EQ(cell->CheckTileState(MovementType::Flying).Result, TileCheckResult::EmptyHole);
}

// The cell keeps its tile's walkability: a tile that changes its answers, a tile that
// leaves, a new tile and a reset store all show at once in the cell's rules and in a search
// over the cell.
TEST_F(GridTest, CellFollowsItsTilesWalkability) {
    // In a single row the middle cell is the only way between the ends, so the path search shows
    // directly whether that cell is open.
    store->Initialize(GridArray(3, 1));
    Place<Floor>(0, 0);
    Place<Floor>(2, 0);
    Grid* cell = At(1, 0);
    TestTile* tile = &Place<TestTile>(1, 0);
    // The steps build on one another and must run in order: "walkable again" is still closed to
    // flyers because the step before it turned flyable off.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool walkable, flyable;
    };
    // The lambdas capture tile by reference because a later step points it at a new object. The
    // cell pointer is still read after ResetCells, so the test relies on a reset to the same size
    // keeping the cells in place.
    const Step steps[] = {
        {"placed", [] {}, true, true},
        {"turned unwalkable", [&] { tile->walkable = false; }, false, true},
        {"turned unflyable too", [&] { tile->flyable = false; }, false, false},
        {"walkable again", [&] { tile->walkable = true; }, true, false},
        {"left the cell", [&] { tile->GridClear(); }, false, false},
        {"a new tile", [&] { tile = &Place<TestTile>(1, 0); }, true, true},
        {"the store reset", [&] { store->ResetCells(3, 1); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(cell->IsWalkable(), step.walkable);
        EXPECT_EQ(cell->IsPassable(MovementType::Ground, nullptr), step.walkable);
        EXPECT_EQ(cell->IsPassable(MovementType::Flying, nullptr), step.flyable);
        for (MovementType move : {MovementType::Ground, MovementType::Flying}) {
            const bool open = move == MovementType::Ground ? step.walkable : step.flyable;
            // A path counts both its ends, so crossing columns 0, 1 and 2 gives 3; a closed middle
            // cell gives an empty path.
            EXPECT_EQ(AStarPathfinder::FindPath(At(0, 0), At(2, 0), move, nullptr).size(),
                      open ? 3u : 0u);
        }
    }
}

TEST(SortingOrderTest, LowerRowsAndPlayersDrawInFront) {
    // Each row up takes 10 off 10000, and the layer takes a little more: row 3 gives 9970, less 9
    // for UnderFeature is 9961.
    EXPECT_EQ(WorldSortingOrder(SortingOrder::UnderFeature, 3), 9961);
    EXPECT_EQ(WorldSortingOrder(SortingOrder::Player, 0), 9995);
    // The step between rows outweighs the layers: 9971 for the lowest layer here in row 2 still
    // beats 9965 for a player in row 3.
    EXPECT_GT(WorldSortingOrder(SortingOrder::UnderFeature, 2),
              WorldSortingOrder(SortingOrder::Player, 3));
}

TEST_F(GridTest, CoverSetsItsRendererSortingOrderOnJoining) {
    auto& go = runtime.CreateGameObject("cover");
    // The sprite sits on a child, so the cover must look below its own object to find it. The
    // child is complete before the cover is added.
    auto& child = runtime.CreateGameObject("look");
    child.transform().SetParent(&go.transform());
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    auto& cover = go.AddComponent<TestCover>();
    ASSERT_EQ(cover.thisRenderer(), &sprite);
    ASSERT_TRUE(cover.Initialize(At(1, 2)));
    EXPECT_EQ(sprite.sortingOrder(), WorldSortingOrder(SortingOrder::UnderFeature, 2));
}

}  // namespace
