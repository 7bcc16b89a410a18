/*
 * Checks the path search on small drawn maps, along with the footprint test, the distance estimate
 * and the priority queue it relies on. Maps are written top row first while y counts upward, so
 * the last string is row 0. Paths are compared as cell positions, exactly where the order of
 * search decides the result and by length and validity where several shortest paths exist. The
 * queue tests pin down the order of equal priorities too, since that order can change which of
 * several equal paths is found.
 */
#include "world/pathfinding/a_star_pathfinder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/world/support/world_fixture.h"
#include "world/pathfinding/priority_queue.h"

using namespace world_testing;
using engine::Int2;

namespace {

class PathTest : public WorldTest {
  protected:
    // Created on first use and then shared by the whole test, so the character that reserves a
    // cell or gets a footprint is the same one passed to the search.
    TestCharacter& actor() {
        if (!actor_) actor_ = &Make<TestCharacter>();
        return *actor_;
    }
    std::vector<Int2> Path(Int2 from, Int2 to, MovementType move = MovementType::Ground) {
        return Positions(
            AStarPathfinder::FindPath(At(from.x, from.y), At(to.x, to.y), move, &actor()));
    }
    // Every step is one of the four neighbours and no cell but the ends is blocked.
    void ExpectWalkable(const std::vector<Int2>& path) {
        for (size_t i = 1; i < path.size(); ++i) {
            Int2 d = path[i] - path[i - 1];
            EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1) << "step " << i;
        }
        for (size_t i = 1; i + 1 < path.size(); ++i)
            EXPECT_TRUE(At(path[i].x, path[i].y)->IsPassable(MovementType::Ground, &actor()));
    }

  private:
    TestCharacter* actor_ = nullptr;
};

TEST_F(PathTest, OpenRoomGivesAShortestPathWithEndsIncluded) {
    BuildOpen(5, 5);
    // A path from a cell to itself is that one cell, not an empty list; empty means that no path
    // exists.
    EXPECT_EQ(Path({2, 2}, {2, 2}), (std::vector<Int2>{{2, 2}}));
    // Up is tried first and the heuristic keeps the search on the straight line.
    EXPECT_EQ(Path({0, 0}, {0, 3}), (std::vector<Int2>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    std::vector<Int2> diagonal = Path({0, 0}, {4, 4});
    // Four steps right and four up make 8 steps, so 9 cells with both ends. Many paths have that
    // length, hence the check by validity and not by exact cells.
    ASSERT_EQ(diagonal.size(), 9u);
    EXPECT_EQ(diagonal.front(), Int2(0, 0));
    EXPECT_EQ(diagonal.back(), Int2(4, 4));
    ExpectWalkable(diagonal);
}

TEST_F(PathTest, GoesAroundWallsAndNeverDiagonally) {
    BuildMap({".....", ".###.", "...#.", ".#.#.", "...#."});
    std::vector<Int2> path = Path({2, 1}, {4, 0});
    // Around the wall column: out to the left edge, over the top row and down the right.
    ASSERT_EQ(path.size(), 14u);
    // The 14 cells run (2, 1), (2, 2), (1, 2), (0, 2), (0, 3), (0, 4), along the top to (4, 4),
    // then down to (4, 0). The goal is entered from (4, 1), since (3, 0) is wall.
    ExpectWalkable(path);
    EXPECT_EQ(path[path.size() - 2], Int2(4, 1));
}

// The wall column at x = 2 spans the full height, so the two sides aren't connected. In the second
// map a space leaves a hole that cuts the row in the same way.
TEST_F(PathTest, UnreachableGoalGivesNoPath) {
    BuildMap({"..#..", "..#..", "..#.."});
    EXPECT_TRUE(Path({0, 0}, {4, 2}).empty());
    // No tile counts as blocked too.
    BuildMap({".. .."});
    EXPECT_TRUE(Path({0, 0}, {4, 0}).empty());
}

TEST_F(PathTest, GoalIsEnteredWhateverStandsOnIt) {
    BuildMap({"..#.."});
    Place<TestCharacter>(4, 0);
    // The exemption covers the goal cell alone: the wall at x = 2 still stops the search, whoever
    // stands at the end.
    EXPECT_TRUE(Path({0, 0}, {4, 0}).empty());
    BuildOpen(4, 1);
    Place<TestCharacter>(3, 0);
    EXPECT_EQ(Path({0, 0}, {3, 0}), (std::vector<Int2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    // The goal is even a wall; the start is never tested.
    BuildMap({"#..#"});
    Place<TestCharacter>(0, 0);
    // Both ends are walls here and the path still has its 4 cells; the two cells between them are
    // open.
    EXPECT_EQ(Path({0, 0}, {3, 0}).size(), 4u);
}

TEST_F(PathTest, OthersBlockButTheActorAndItsReservationDoNot) {
    BuildMap({"...", "...", "..."});
    Place<TestCharacter>(1, 1);
    // Row 1 must be crossed, and its middle is occupied and its right cell reserved by someone
    // else. The left cell is reserved by the actor itself, so the path is forced through (0, 1).
    At(2, 1)->Reserve(&Make<TestCharacter>());
    At(0, 1)->Reserve(&actor());
    EXPECT_EQ(Path({1, 0}, {1, 2}), (std::vector<Int2>{{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    At(0, 1)->ReleaseReservation(&actor());
    At(0, 1)->Reserve(&Make<TestCharacter>());
    // Once another character holds the left cell, row 1 is closed from side to side.
    EXPECT_TRUE(Path({1, 0}, {1, 2}).empty());
}

TEST_F(PathTest, BigActorsNeedRoomForTheirFootprint) {
    // A one-cell gap in the wall on row 2.
    BuildMap({"......", "......", "###.##", "......", "......"});
    // A single-cell actor passes straight through the gap at x = 3. A 2 x 2 one can't: standing at
    // (3, 1) it would cover (4, 2), which is wall.
    EXPECT_EQ(Path({3, 0}, {3, 4}).size(), 5u);
    actor().footprint = {2, 2};
    EXPECT_TRUE(Path({0, 0}, {0, 3}).empty());
}

// The cover on the middle cell blocks ground movement alone, and a one-row map offers no way
// round, so just the flyer gets its 3 cells.
TEST_F(PathTest, FlyersCrossGroundOnlyBlocks) {
    BuildOpen(3, 1);
    Place<TestCover>(1, 0).blocksGround = true;
    EXPECT_TRUE(Path({0, 0}, {2, 0}).empty());
    EXPECT_EQ(Path({0, 0}, {2, 0}, MovementType::Flying).size(), 3u);
}

TEST_F(PathTest, AreaFootprintCentresOddAndExtendsEvenUpRight) {
    BuildOpen(6, 6);
    Place<TestCharacter>(2, 2);
    struct Case {
        Int2 size;
        Int2 centre;
        bool passable;
    };
    // With the occupant at (2, 2), a 2 x 2 area at (1, 1) covers x and y from 1 to 2 and hits it,
    // while one at (3, 3) covers 3 to 4 and misses. A 3 x 3 area at (3, 3) covers 2 to 4 and hits.
    // A size of 0 still tests the centre cell. At (5, 0) a width of 2 reaches x = 6, and at (0, 0)
    // a width of 3 reaches x = -1, both off the map.
    const Case cases[] = {
        {{2, 2}, {1, 1}, false},
        {{2, 2}, {3, 3}, true},
        {{3, 3}, {3, 3}, false},
        {{3, 3}, {4, 4}, true},
        {{1, 2}, {2, 1}, false},
        {{1, 2}, {2, 3}, true},
        {{2, 1}, {1, 2}, false},
        {{2, 1}, {3, 2}, true},
        {{0, 0}, {2, 2}, false},
        {{0, 0}, {2, 3}, true},
        // Footprints that leave the map.
        {{2, 1}, {5, 0}, false},
        {{3, 1}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.centre);
        EXPECT_EQ(AStarPathfinder::IsAreaPassable(At(c.centre.x, c.centre.y), c.size,
                                                  MovementType::Ground, &actor()),
                  c.passable);
    }
}

TEST(AStarHelpersTest, HeuristicAndReconstruction) {
    Grid a(1, 5), b(4, 1), c(4, 2);
    // The estimate is the sum of the distances along the axes: |1 - 4| + |5 - 1| = 7.
    EXPECT_EQ(AStarPathfinder::Heuristic(&a, &b), 7);
    // Each node names its cell and the cell it was reached from. Following b to c to a, where the
    // null parent stops the walk, and reversing gives a, c, b.
    std::unordered_map<Grid*, AStarPathfinder::PathNode> nodes{
        {&a, {&a, nullptr, 0, 0}}, {&c, {&c, &a, 1, 0}}, {&b, {&b, &c, 2, 0}}};
    EXPECT_EQ(AStarPathfinder::ReconstructPath(nodes, &b), (std::vector<Grid*>{&a, &c, &b}));
}

TEST(PriorityQueueTest, TakesLowestFirstAndEqualsInTheOrderOfTheSwapRules) {
    PriorityQueue<std::string> queue;
    queue.Enqueue("A", 1);
    queue.Enqueue("B", 1);
    EXPECT_EQ(queue.Peek(), "A");
    EXPECT_EQ(queue.Dequeue(), "A");
    EXPECT_EQ(queue.Dequeue(), "B");

    // d sifts up past b and a, giving [d a c b]; taking d moves b, the last, to the root,
    // where it stays because no child is strictly lower.
    const std::pair<const char*, int> entries[] = {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 0}};
    for (auto [item, priority] : entries)
        queue.Enqueue(item, priority);
    EXPECT_EQ(queue.Count(), 4);
    std::string order;
    while (queue.Count() > 0)
        order += queue.Dequeue();
    // After d and b, the last entry c moves to the root over its equal a and stays there, so c
    // comes out before a.
    EXPECT_EQ(order, "dbca");

    for (int p : {5, 3, 8, 1, 9, 2, 7, 3})
        queue.Enqueue(std::to_string(p), p);
    queue.Enqueue("3", 3);
    std::string sorted;
    while (queue.Count() > 0)
        sorted += queue.Dequeue();
    // Equal numbers have equal text, so this checks the sorting without depending on how ties are
    // broken; the extra 3 makes three of them.
    EXPECT_EQ(sorted, "123335789");
}

TEST(PriorityQueueTest, EmptyQueueThrows) {
    PriorityQueue<int> queue;
    // The second round repeats the checks on a queue that has been filled and emptied again, not
    // just on a new one.
    for (int round = 0; round < 2; ++round) {
        try {
            queue.Dequeue();
            ADD_FAILURE() << "Dequeue of an empty queue returned";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Queue is empty");
        }
        EXPECT_THROW(queue.Peek(), std::logic_error);
        queue.Enqueue(1, 1);
        queue.Dequeue();
    }
}

}  // namespace
