/*
 * Checks which cells, points or entities each targeting module yields on an open 9 x 9 grid, and
 * mostly in which order. A test places fighters, wraps a caster's or a target's transform in a
 * context, sets the module's public fields and compares what FindTargets returns, where an empty
 * optional means nothing was found. Many modules come as twins, one centred on the caster and one
 * on the target, and the contexts fill only one side to show which is read. Where order or choice
 * is random, a scripted source fixes the rolls, or the test accepts each valid order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/targeting/adjacent_grid_targeting_module.h"
#include "combat/targeting/cross_grid_targeting_module.h"
#include "combat/targeting/in_direction_targeting_module.h"
#include "combat/targeting/nearest_enemies_targeting_module.h"
#include "combat/targeting/offset_grid_targeting_module.h"
#include "combat/targeting/random_nearby_grid_targeting_module.h"
#include "combat/targeting/self_targeting_module.h"
#include "combat/targeting/shotgun_spread_targeting_module.h"
#include "combat/targeting/side_targeting_module.h"
#include "engine/util/random.h"
#include "tests/combat/attacks/attack_test_support.h"

using attack_testing::AttackTest;
using attack_testing::Fighter;
using engine::Int2;
using engine::Vec3;

namespace {

// Cells of a position result, for comparing with cell lists (positions of cells are whole).
std::vector<Int2> Cells(const std::optional<TargetingResult>& result) {
    std::vector<Int2> out;
    // No result and a result without positions both become an empty list here, so a test that must
    // tell them apart checks the optional itself.
    if (!result) return out;
    // Rounding, not truncating, keeps a coordinate such as 3.9999 in cell 4.
    for (Vec3 p : result->Positions)
        out.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    return out;
}

// Compares x and y in order and leaves z unchecked. The size assertion returns from this helper
// before a shorter list could be indexed past its end, but the calling test goes on.
void ExpectNear(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "position " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "position " << i;
    }
}

class TargetingTest : public AttackTest {
  protected:
    // Cells run from 0 to 8 on both axes, so (4, 4) is the middle with four cells on every side.
    void SetUp() override { BuildOpen(9, 9); }

    // The target stays null, so a module that needs one must report nothing or fall back. The
    // default direction stands for no direction given.
    TargetingContext CasterContext(const Fighter& caster, Vec3 direction = {}) {
        return TargetingContext(&caster.object->transform(), nullptr, direction);
    }
    // Mirror of CasterContext: here the caster is null and only the target can serve as the
    // centre.
    TargetingContext TargetContext(const Fighter& target, Vec3 direction = {}) {
        return TargetingContext(nullptr, &target.object->transform(), direction);
    }
};

// Each distance adds up, down, left, right and then the four diagonals, all scaled by that
// distance. At range 2 from (4, 4) the second ring is therefore (4, 6) to (2, 2), eight cells, and
// in-between cells such as (5, 6) are not part of it.
TEST_F(TargetingTest, AdjacentRingsGoAxesThenDiagonalsPerDistance) {
    Fighter centre = MakeFighter("centre", 4, 4);
    CasterAdjacentGridTargetingModule module;
    module.range = 2;
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))), (std::vector<Int2>{{4, 5},
                                                                                   {4, 3},
                                                                                   {3, 4},
                                                                                   {5, 4},
                                                                                   {5, 5},
                                                                                   {5, 3},
                                                                                   {3, 5},
                                                                                   {3, 3},
                                                                                   {4, 6},
                                                                                   {4, 2},
                                                                                   {2, 4},
                                                                                   {6, 4},
                                                                                   {6, 6},
                                                                                   {6, 2},
                                                                                   {2, 6},
                                                                                   {2, 2}}));

    // Off the map's corner only the cells inside remain; no range, no result.
    Fighter corner = MakeFighter("corner", 0, 0);
    module.range = 1;
    module.includeDiagonal = false;
    // Down and left of (0, 0) are off the map. The cells that remain keep their order, up before
    // right.
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(corner))),
              (std::vector<Int2>{{0, 1}, {1, 0}}));
    module.range = 0;
    EXPECT_FALSE(module.FindTargets(CasterContext(centre)));

    // The target twin centres on the target; a centre that is not a character finds nothing.
    TargetAdjacentGridTargetingModule twin;
    twin.includeDiagonal = false;
    EXPECT_EQ(Cells(twin.FindTargets(TargetContext(centre))),
              (std::vector<Int2>{{4, 5}, {4, 3}, {3, 4}, {5, 4}}));
    auto& feature = Place<world_testing::TestFeature>(7, 7);
    EXPECT_FALSE(twin.FindTargets(TargetingContext(nullptr, &feature.transform(), {})));
}

// The arms grow outward one distance at a time, in the order up, down, left, right. The centre
// shows up only when there are no arm cells, as with radius 0.
TEST_F(TargetingTest, CrossDropsTheCentreButNeverComesBackEmpty) {
    Fighter centre = MakeFighter("centre", 4, 4);
    CasterCrossGridTargetingModule module;
    module.radius = 2;
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))),
              (std::vector<Int2>{{4, 5}, {4, 3}, {3, 4}, {5, 4}, {4, 6}, {4, 2}, {2, 4}, {6, 4}}));
    module.radius = 0;
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))), (std::vector<Int2>{{4, 4}}));

    Fighter corner = MakeFighter("corner", 8, 8);
    TargetCrossGridTargetingModule twin;
    // Up and right of (8, 8) leave the map, so down and left remain. The radius is the module's
    // default here.
    EXPECT_EQ(Cells(twin.FindTargets(TargetContext(corner))), (std::vector<Int2>{{8, 7}, {7, 8}}));
}

TEST_F(TargetingTest, NearestEnemiesTakesTheClosestLivingOnesOfTheOtherSide) {
    Fighter player = MakeFighter("player", 4, 4, Faction::Player);
    Fighter near1 = MakeFighter("near1", 4, 5, Faction::Enemy);
    Fighter near2 = MakeFighter("near2", 3, 4, Faction::Enemy);
    Fighter far = MakeFighter("far", 5, 5, Faction::Enemy);
    Fighter dead = MakeFighter("dead", 5, 4, Faction::Enemy);
    // This enemy stands as close as near1 and near2. If it counted, it could take a place from
    // them, and the later limit of five would find four enemies instead of three.
    dead.health->SetCurrentHealth(0, 0);
    MakeFighter("ally", 4, 3, Faction::Player);
    Place<world_testing::TestFeature>(4, 2);  // a wall: no health, never a target

    CasterNearestEnemiesTargetingModule module;
    auto result = module.FindTargets(CasterContext(player));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Type, TargettingType::Object);
    ASSERT_EQ(result->Targets.size(), 2u);
    std::vector<GridEntity*> nearest(result->Targets.begin(), result->Targets.end());
    // Both are one cell away and their order is shuffled without a scripted source, so either
    // order is right.
    EXPECT_TRUE((nearest == std::vector<GridEntity*>{near2.body, near1.body}) ||
                (nearest == std::vector<GridEntity*>{near1.body, near2.body}));

    module.maxTargets = 5;
    result = module.FindTargets(CasterContext(player));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Targets.size(), 3u);
    // The limit of five exceeds the three living enemies. The diagonal one is farther than the
    // other two, so the shuffle cannot move it from last place.
    EXPECT_EQ(result->Targets[2], far.body);
    module.maxTargets = 0;
    EXPECT_FALSE(module.FindTargets(CasterContext(player)));

    // Judged from the centre: around an enemy the player is the enemy. The target twin's
    // range 0 scans nothing; the caster twin's range 0 still scans the 3 x 3 square around it.
    TargetNearestEnemiesTargetingModule twin;
    // Around (4, 5) this range also covers near2 and far, but they share near1's side, and the
    // ally at (4, 3) is two rows away. Only the player is left.
    twin.range = 1;
    result = twin.FindTargets(TargetContext(near1));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Targets, (std::vector<GridEntity*>{player.body}));
    twin.range = 0;
    EXPECT_FALSE(twin.FindTargets(TargetContext(near1)));
    CasterNearestEnemiesTargetingModule close;
    close.range = 0;
    close.maxTargets = 5;
    result = close.FindTargets(CasterContext(player));
    ASSERT_TRUE(result);
    // The three are near1, near2 and far. The dead enemy and the ally also stand in that square
    // and are left out.
    EXPECT_EQ(result->Targets.size(), 3u);
}

TEST_F(TargetingTest, NearestEnemiesShufflesOnlyWithinRunsOfEqualDistance) {
    using Candidate = NearestEnemiesTargetingModule::Candidate;
    // The fighters only supply five distinct pointers. The distances are written by hand in the
    // candidate list and have nothing to do with the cells they stand on.
    GridEntity* e[5] = {};
    for (int i = 0; i < 5; ++i)
        e[i] = MakeFighter("e" + std::to_string(i), i, 0).body;
    std::vector<Candidate> candidates{{e[0], 1}, {e[1], 1}, {e[2], 1}, {e[3], 2}, {e[4], 3}};
    // Index i swaps with [i, 3): the rolls pick 0 + floor(v x 3) = 2, then 1 + floor(v x 2) = 1,
    // then 2; the lone entries of distance 2 and 3 draw nothing.
    auto source = engine::ScriptedRandomSource::FromValues({0.99f, 0.0f, 0.0f});
    // The source is declared before the scope that installs it, so it is destroyed after the scope
    // has ended.
    engine::ScopedRandomSource scoped(source);
    NearestEnemiesTargetingModule::ShuffleEqualDistance(candidates);
    std::vector<GridEntity*> order;
    for (const Candidate& c : candidates)
        order.push_back(c.Entity);
    // Only the first roll changes anything, swapping e0 with e2. The other two swap an entry with
    // itself.
    EXPECT_EQ(order, (std::vector<GridEntity*>{e[2], e[1], e[0], e[3], e[4]}));
    // The last entry of a run has only itself to pick but still draws, so a run of three costs
    // three draws, not two. Scripted values must allow for it.
    EXPECT_EQ(source.Draws(), 3u);
}

// A World offset is added as it is, so (4, 4) plus (1, 2) is (5, 6). A Local one is turned first,
// by the caster's facing in one twin and by the context's direction in the other.
TEST_F(TargetingTest, OffsetGridTwinsTurnLocalOffsetsDifferently) {
    Fighter caster = MakeFighter("caster", 4, 4, Faction::Player, Direction::Right);
    CasterOffsetGridTargetingModule module;
    module.offset = {1, 2};
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(caster))), (std::vector<Int2>{{5, 6}}));
    module.targettingDirection = TargettingDirection::Local;
    // In Local mode y runs along the facing. Facing right, (0, 1) turns into (1, 0) and leads from
    // (4, 4) to (5, 4).
    module.offset = {0, 1};
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(caster))), (std::vector<Int2>{{5, 4}}));
    // A diagonal facing gives no result in Local mode, even though the cell up and right exists on
    // the map.
    caster.body->SetDirection(Direction::UpRight);
    EXPECT_FALSE(module.FindTargets(CasterContext(caster)));
    module.targettingDirection = TargettingDirection::World;
    // 4 + 5 = 9 lies past the last column, 8.
    module.offset = {5, 0};
    EXPECT_FALSE(module.FindTargets(CasterContext(caster)));  // off the map

    // The target twin rotates by the targeting direction into a free position.
    Fighter target = MakeFighter("target", 4, 5);
    TargetOffsetGridTargetingModule twin;
    twin.targettingDirection = TargettingDirection::Local;
    twin.offset = {0, 1};
    struct Case {
        Vec3 direction;
        Vec3 expected;
    };
    // The offset follows the direction for up and down, but a direction to the right lands on the
    // left at (3, 5), and the reverse. The caster twin facing right went right, so the two
    // rotations cannot be swapped for one another.
    const std::vector<Case> cases = {
        {{0, 1, 0}, {4, 6, 0}},
        {{1, 0, 0}, {3, 5, 0}},
        {{0, -1, 0}, {4, 4, 0}},
        {{-1, 0, 0}, {5, 5, 0}},
    };
    for (const Case& test : cases) {
        auto result = twin.FindTargets(TargetContext(target, test.direction));
        ASSERT_TRUE(result) << test.direction;
        // The rotated points are compared with a tolerance, since Cells would round away a small
        // error in the turn.
        ExpectNear(result->Positions, {test.expected});
    }
}

TEST_F(TargetingTest, RandomNearbyCandidatesFollowTheirFilters) {
    Fighter centre = MakeFighter("centre", 4, 4);
    CasterRandomNearbyGridTargetingModule module;
    module.pickCount = 100;
    // Asking for 100 picks without repeats returns each candidate once, so the number of positions
    // is the number of candidates.
    auto counted = [&] {
        auto result = module.FindTargets(CasterContext(centre));
        return result ? result->Positions.size() : 0u;
    };
    EXPECT_EQ(counted(), 12u);
    // Four of the twelve candidates are diagonal, which leaves eight. A search radius of 0 still
    // finds four cells, as many as radius 1 gives in the next test.
    module.includeDiagonal = false;
    EXPECT_EQ(counted(), 8u);
    module.searchRadius = 0;
    EXPECT_EQ(counted(), 4u);

    // A cell reserved by a mover or held by an occupant is not empty.
    MakeFighter("occupant", 4, 5);
    Fighter mover = MakeFighter("mover", 0, 0);
    // The mover itself stands at (0, 0), so only its reservation blocks (4, 3). With (4, 5)
    // occupied, two of the four neighbours remain.
    At(4, 3)->Reserve(mover.body);
    module.requireEmpty = true;
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))).size(), 2u);
}

TEST_F(TargetingTest, RandomNearbyPicksWithOrWithoutRepeats) {
    Fighter centre = MakeFighter("centre", 4, 4);
    CasterRandomNearbyGridTargetingModule module;
    module.searchRadius = 1;
    module.includeDiagonal = false;  // candidates in offset order: (3,4) (4,3) (4,5) (5,4)
    module.pickCount = 3;
    module.allowDuplicates = true;
    {
        // floor(0.6 x 4) = 2 picks the third candidate, (4, 5). The single scripted value serves
        // all three draws. The inner block ends this source before the next one is installed.
        auto source = engine::ScriptedRandomSource::FromValues({0.6f});
        engine::ScopedRandomSource scoped(source);
        EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))),
                  (std::vector<Int2>{{4, 5}, {4, 5}, {4, 5}}));
    }
    // Without repeats: i = 3, 2, 1 each swap with [0, i]; all zeros rotate the list left.
    module.allowDuplicates = false;
    module.pickCount = 2;
    auto source = engine::ScriptedRandomSource::FromValues({0.0f});
    engine::ScopedRandomSource scoped(source);
    // Swapping index 3, then 2, then 1 with index 0 turns (3,4) (4,3) (4,5) (5,4) into (4,3) (4,5)
    // (5,4) (3,4), and the first two are taken.
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))),
              (std::vector<Int2>{{4, 3}, {4, 5}}));
    // The whole list is shuffled before the picks are cut off, so four candidates cost three draws
    // even though two are wanted.
    EXPECT_EQ(source.Draws(), 3u);
    module.pickCount = 0;
    EXPECT_FALSE(module.FindTargets(CasterContext(centre)));
}

TEST_F(TargetingTest, ShotgunFansEvenlyAroundTheAim) {
    Fighter caster = MakeFighter("caster", 4, 4, Faction::Player, Direction::Right);
    CasterShotgunSpreadTargetingModule module;
    // The point two units from the caster at an angle counted counterclockwise from the right, so
    // 90 is straight up.
    auto at = [&](float degrees) {
        float radians = degrees * 3.14159265f / 180.0f;
        return Vec3(4 + 2 * std::cos(radians), 4 + 2 * std::sin(radians), 0);
    };
    // Aim from the targeting direction (up): -15, 0, +15 degrees around it.
    ExpectNear(module.FindTargets(CasterContext(caster, {0, 5, 0}))->Positions,
               {at(75), at(90), at(105)});
    // No direction and no target: the caster's facing (right).
    ExpectNear(module.FindTargets(CasterContext(caster))->Positions, {at(-15), at(0), at(15)});
    // With three pellets the 30 degree spread steps by 30 / 2 = 15. A lone pellet takes the first
    // edge, -15, and not the middle.
    module.pelletCount = 1;
    ExpectNear(module.FindTargets(CasterContext(caster))->Positions, {at(-15)});
    module.pelletCount = 3;
    // Spreads are capped at 180 degrees in total, so 400 gives -90, 0 and 90.
    module.spreadAngle = 400;
    ExpectNear(module.FindTargets(CasterContext(caster))->Positions, {at(-90), at(0), at(90)});

    // The target twin fans out from the caster when there is no target, if it may.
    TargetShotgunSpreadTargetingModule twin;
    twin.pelletCount = 1;
    twin.spreadAngle = 0;
    // A spread of 0 puts the single pellet exactly on the aim. The context has no target, so the
    // fan starts at the caster and ends at (6, 4).
    ExpectNear(twin.FindTargets(CasterContext(caster, {1, 0, 0}))->Positions, {at(0)});
    twin.fallbackToCaster = false;
    EXPECT_FALSE(twin.FindTargets(CasterContext(caster, {1, 0, 0})));
}

// Facing right, left is up and right is down, giving (4, 5) and then (4, 3). A cell order that
// ignored the facing would fail the cases below.
TEST_F(TargetingTest, SideCellsAreLeftThenRightOfTheFacing) {
    Fighter centre = MakeFighter("centre", 4, 4, Faction::Player, Direction::Right);
    CasterSideTargetingModule module;
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre))),
              (std::vector<Int2>{{4, 5}, {4, 3}}));
    // The direction wins over the facing; equal leanings go horizontal.
    module.lateralDistance = 2;
    // Looking down, the left hand points to higher x, so (6, 4) comes before (2, 4).
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre, {0, -3, 0}))),
              (std::vector<Int2>{{6, 4}, {2, 4}}));
    // (-1, 1) leans equally both ways and counts as left. The left hand then points down, so (4,
    // 2) comes first.
    EXPECT_EQ(Cells(module.FindTargets(CasterContext(centre, {-1, 1, 0}))),
              (std::vector<Int2>{{4, 2}, {4, 6}}));
    // Both side cells, (4, 9) and (4, -1), are off the map, and with neither left there is no
    // result at all.
    module.lateralDistance = 5;
    EXPECT_FALSE(module.FindTargets(CasterContext(centre)));
}

TEST_F(TargetingTest, SelfAndInDirection) {
    Fighter caster = MakeFighter("caster", 2, 2);
    Fighter target = MakeFighter("target", 5, 5);
    // Both sides are filled, so each self module has to choose its own: a twin reading the wrong
    // transform would return the other fighter.
    TargetingContext both(&caster.object->transform(), &target.object->transform(), {1, 0, 0});

    auto self = CasterSelfTargetingModule().FindTargets(both);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->Targets, (std::vector<GridEntity*>{caster.body}));
    EXPECT_EQ(TargetSelfTargetingModule().FindTargets(both)->Targets,
              (std::vector<GridEntity*>{target.body}));
    EXPECT_FALSE(TargetSelfTargetingModule().FindTargets(CasterContext(caster)));

    TargetInDirectionTargetingModule around;
    auto none = around.FindTargets(both);
    ASSERT_TRUE(none);  // a position result even with both flags off
    EXPECT_TRUE(none->Positions.empty());
    around.isInDirection = around.isBackInDirection = true;
    // The cells lie along the direction on either side of the target at (5, 5), with the lower x
    // first for a direction to the right.
    EXPECT_EQ(Cells(around.FindTargets(both)), (std::vector<Int2>{{4, 5}, {6, 5}}));
    // Both flags and a direction are set, yet without a target there is no centre to step from.
    EXPECT_FALSE(around.FindTargets(CasterContext(caster, {1, 0, 0})));
}

}  // namespace
