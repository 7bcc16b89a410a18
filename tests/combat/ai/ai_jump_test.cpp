// Vanishing and the jump attack: where the enemy comes down, and that it always gets back
// onto the cells.

#include <gtest/gtest.h>

#include <vector>

#include "combat/ai/ai_landing.h"
#include "combat/ai/attack_actions.h"
#include "engine/core/transform.h"
#include "tests/combat/ai/ai_fixture.h"
#include "world/features/grid_feature.h"
#include "world/features/wall.h"

namespace {

using ai_testing::AiTest;
using ai_testing::Fighter;

class AiJumpTest : public AiTest {
  protected:
    DisappearAction vanish = [] {
        DisappearAction a;
        a.shadowDisappearTime = 0.1f;
        a.delayTime = 0.1f;
        return a;
    }();
    JumpAttackAction jump = [] {
        JumpAttackAction a;
        a.shadowAppearTime = 0.2f;
        return a;
    }();

    void PlaceWall(int x, int y) {
        runtime.CreateGameObject("wall").AddComponent<Wall>().Initialize(At(x, y));
    }

    // The enemy vanishes from its cell, then jumps at the player with `attack`.
    void VanishAndJump(Fighter& enemy, Fighter& player, const AttackData& attack) {
        enemy.board->nearEenmyCharacter = player.character;
        enemy.board->possibleAttack = &attack;
        StateSO& idle = MakeState("Idle", {});
        StateSO& land = MakeState("Land", {&jump}, &idle);
        Start(enemy, MakeState("Vanish", {&vanish}, &land));
    }
};

TEST_F(AiJumpTest, TheLandingStepsOffBorderingWalls) {
    struct Case {
        const char* name;
        std::vector<engine::Int2> walls;
        engine::Int2 expected;
    };
    for (const Case& c : {
             Case{"open", {}, {2, 2}},
             Case{"wall above", {{2, 3}}, {2, 1}},
             Case{"wall only right", {{3, 2}}, {1, 2}},
             Case{"wall left", {{1, 2}}, {3, 2}},
             // Moved down by the wall above, then right by the wall left of the new cell.
             Case{"above, then left of the new cell", {{2, 3}, {1, 1}}, {3, 1}},
         }) {
        SCOPED_TRACE(c.name);
        BuildOpen(5, 5);
        for (engine::Int2 w : c.walls)
            PlaceWall(w.x, w.y);
        EXPECT_EQ(LandingCellOffWalls(At(2, 2))->pos(), c.expected);
    }
}

TEST_F(AiJumpTest, AVanishedEnemyHoldsNoCellThenLandsWhereTheAttackLeavesIt) {
    BuildOpen(6, 5);
    PlaceWall(3, 3);
    AttackData& slam = MakeAttack("Slam", RangeType::WorldSquare, {0, 0}, 3);
    slam.movementType = AIMovementType::Jump;
    Fighter enemy = SpawnFighter(0, 2, Faction::Enemy, {&slam});
    Fighter player = SpawnFighter(3, 2, Faction::Player);
    Tune(enemy);
    VanishAndJump(enemy, player, slam);

    EXPECT_TRUE(enemy.board->isActionInProgress);
    EXPECT_EQ(enemy.character->thisGrid(), nullptr);
    EXPECT_FALSE(At(0, 2)->HasMainObject());
    EXPECT_EQ(enemy.board->disappearGrid, At(0, 2));
    EXPECT_FALSE(enemy.character->collider()->enabled());
    RunFrames(2);
    EXPECT_EQ(enemy.character->animator()->currentStateName(), "Disappear");

    // 0.5 s of "Disappear" and 0.1 s more, 0.2 s of shadow, a 0.5 s attack. Nothing seats
    // the enemy during this attack (no push), so it comes down on the landing cell: below
    // the player, as a wall stands above it.
    RunUntil(Now() + 2);
    EXPECT_EQ(Cell(*enemy.character), (engine::Int2{3, 1}));
    EXPECT_EQ(At(3, 1)->gridEntity(), enemy.character);
    EXPECT_EQ(enemy.character->transform().position(), (engine::Vec3{3, 1, 0}));
    EXPECT_TRUE(enemy.character->collider()->enabled());
    EXPECT_FALSE(enemy.board->isActionInProgress);
}

TEST_F(AiJumpTest, AJumpThatCannotBeginSeatsTheEnemyBesideTheLandingElseWhereItVanished) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        engine::Int2 enemy, player;
        std::vector<engine::Int2> blockers;
        engine::Int2 expected;
    };
    for (const Case& c : {
             // The landing is the player's cell; the first free neighbour is above it.
             Case{"beside the landing", {"....", "....", "...."}, {0, 0}, {2, 1}, {}, {2, 2}},
             // Nothing free within reach of the landing: back where it vanished.
             Case{"where it vanished", {"..  ...."}, {6, 0}, {0, 0}, {{1, 0}}, {6, 0}},
         }) {
        SCOPED_TRACE(c.name);
        BuildMap(c.map);
        AttackData& slam = MakeAttack("Slam", RangeType::WorldSquare, {0, 0}, 3, 30);
        Fighter enemy = SpawnFighter(c.enemy.x, c.enemy.y, Faction::Enemy, {&slam});
        Fighter player = SpawnFighter(c.player.x, c.player.y, Faction::Player);
        std::vector<Fighter> blockers;
        for (engine::Int2 b : c.blockers)
            blockers.push_back(SpawnFighter(b.x, b.y, Faction::Enemy));
        Tune(enemy);
        VanishAndJump(enemy, player, slam);  // its cooldown has not run out
        RunUntil(Now() + 1.5);
        EXPECT_EQ(Cell(*enemy.character), c.expected);
        EXPECT_TRUE(enemy.character->collider()->enabled());
        EXPECT_EQ(enemy.board->disappearGrid, nullptr);
        EXPECT_FALSE(enemy.board->isActionInProgress);
        for (Fighter& b : blockers)
            runtime.Destroy(b.character->gameObject());
        runtime.Destroy(enemy.character->gameObject());
        runtime.Destroy(player.character->gameObject());
        RunFrames(1);
    }
}

TEST_F(AiJumpTest, WithoutATargetTheEnemyReturnsWhereItVanished) {
    BuildOpen(4, 1);
    AttackData& slam = MakeAttack("Slam", RangeType::WorldSquare, {0, 0}, 3);
    Fighter enemy = SpawnFighter(1, 0, Faction::Enemy, {&slam});
    Tune(enemy);
    enemy.board->possibleAttack = &slam;
    StateSO& idle = MakeState("Idle", {});
    StateSO& land = MakeState("Land", {&jump}, &idle);
    Start(enemy, MakeState("Vanish", {&vanish}, &land));
    RunUntil(Now() + 1);
    EXPECT_EQ(Cell(*enemy.character), (engine::Int2{1, 0}));
    EXPECT_FALSE(enemy.board->isActionInProgress);
}

}  // namespace
