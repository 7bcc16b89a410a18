/*
 * Checks a player against the save record and the frame clock: placement, damage, death, steps and
 * attacks. PlayerInitializeFromRuntime restores the stored vitals or seeds new ones, and later
 * health, shield and energy changes go back to the same record, so the tests use record() both to
 * set up and to verify. The timed tests start an action, directly or through the controller, and
 * then advance the clock to points just before or after a duration ends.
 */
#include "combat/player/player.h"

#include <gtest/gtest.h>

#include "combat/health/health_system.h"
#include "combat/player/player_placement.h"
#include "core/flow/game_manager.h"
#include "core/save/save_load_data_manager.h"
#include "tests/combat/player/player_fixture.h"

namespace {

using player_testing::PlayerTest;
using State = CharacterState;

class PlayerRuntimeTest : public PlayerTest {
  protected:
    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
    SaveLoadDataManager::PlayerRuntime& record() {
        return save.GetPlayerRuntime(PlayerIndex::Player1);
    }
    // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile in a
    // method that returns a reference.
    Player& Place() {
        Player& p = SpawnPlayer();
        EXPECT_TRUE(p.PlayerInitializeFromRuntime(At(1, 1)));
        return p;
    }
};

// The test kind: 10 health, no start shield, no energy stat.
TEST_F(PlayerRuntimeTest, VitalsAreRestoredDuringARunAndSeededOtherwise) {
    struct Case {
        const char* name;
        bool runInProgress;
        SaveLoadDataManager::PlayerRuntime stored;
        int hp, shield, energy;
    };
    // Stored vitals count only during a run and with hp above 0. Outside a run the stored 4 hp and
    // 7 energy give way to 10 and 0, while the shield is the start value plus the stored one, 0 +
    // 2 = 2.
    const Case cases[] = {
        {"restored", true, {4, 1, 7, PlayerType::Warrior}, 4, 1, 7},
        {"seeded outside a run, the stored shield on top",
         false,
         {4, 2, 7, PlayerType::Warrior},
         10,
         2,
         0},
        {"seeded after a defeat (hp 0)", true, {0, 0, 7, PlayerType::Warrior}, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.Meta()->runInProgress = c.runInProgress;
        record() = c.stored;
        Player& p = SpawnPlayer();
        ASSERT_TRUE(p.PlayerInitializeFromRuntime(At(1, 1)));
        EXPECT_EQ(p.currentHp(), c.hp);
        EXPECT_EQ(p.currentShield(), c.shield);
        EXPECT_EQ(p.currentEnergy, c.energy);
        EXPECT_EQ(record().hp, c.hp);
        EXPECT_EQ(record().shield, c.shield);
        // Seeding also overwrites the record: the stored 7 energy survives only in the restored
        // case.
        EXPECT_EQ(record().energy, c.runInProgress && c.stored.hp > 0 ? c.stored.energy : 0);
        runtime.Destroy(p.gameObject());
        RunFrames(1);
    }
}

TEST_F(PlayerRuntimeTest, ReInitializingKeepsTheSavedVitalsAndTakesTheStoredShieldOnce) {
    save.Meta()->runInProgress = true;
    record() = {4, 1, 7, PlayerType::Warrior};
    Player& p = Place();
    // A new floor: the same player is placed again and keeps its wounds.
    ASSERT_TRUE(p.PlayerInitializeFromRuntime(At(3, 1)));
    EXPECT_EQ(p.currentHp(), 4);
    EXPECT_EQ(record().hp, 4);
    EXPECT_EQ(record().shield, 1);

    save.Meta()->runInProgress = false;
    ASSERT_TRUE(p.PlayerInitializeFromRuntime(At(1, 1)));
    // The first placement outside the run seeds the shield as 0 + 1; the second must leave it, or
    // it would come to 2.
    ASSERT_TRUE(p.PlayerInitializeFromRuntime(At(3, 1)));
    EXPECT_EQ(p.currentShield(), 1) << "the stored shield is a bonus given once";
    EXPECT_EQ(record().shield, 1);
}

TEST_F(PlayerRuntimeTest, HealthAndShieldChangesAreWrittenBack) {
    Player& p = Place();
    p.healthSystem()->SetCurrentHealth(6, 3);
    EXPECT_EQ(record().hp, 6);
    EXPECT_EQ(record().shield, 3);
    p.NotifyEnergyChanged(5);
    EXPECT_EQ(record().energy, 5);
}

TEST_F(PlayerTest, AHitProtectsHalfASecondInsideTheLongerBlink) {
    Player& p = SpawnPlayer();
    DamageInfo hit;
    hit.DamageAmount = 1;
    p.healthSystem()->TakeDamage(hit);
    EXPECT_EQ(p.currentHp(), 9);
    EXPECT_TRUE(p.healthSystem()->IsImmortal());
    RunUntil(0.48);
    // This hit is ignored and must not renew the protection either: a fresh half second from here
    // would last past 0.52 s and fail the next check.
    p.healthSystem()->TakeDamage(hit);
    EXPECT_EQ(p.currentHp(), 9);
    RunUntil(0.52);
    EXPECT_FALSE(p.healthSystem()->IsImmortal());
    p.healthSystem()->TakeDamage(hit);
    EXPECT_EQ(p.currentHp(), 8) << "a hit in the last part of the blink lands";
}

TEST_F(PlayerTest, DeathStopsTheGameAndHandsTheDefeatToTheGameFlow) {
    GameManager& game = runtime.CreateGameObject("game").AddComponent<GameManager>();
    runtime.CreateGameObject("placement").AddComponent<PlayerPlacement>();
    Player& p = SpawnPlayer();
    // One health and no shield make the 5 damage lethal. The checks below run without a frame in
    // between, so the defeat and the emptied cell follow from TakeDamage itself.
    p.healthSystem()->SetCurrentHealth(1, 0);
    DamageInfo hit;
    hit.DamageAmount = 5;
    p.healthSystem()->TakeDamage(hit);
    EXPECT_TRUE(p.isDie());
    EXPECT_TRUE(game.onGameStop);
    EXPECT_TRUE(game.onTransition) << "the defeat has begun";
    EXPECT_EQ(At(1, 1)->gridEntity(), nullptr);
}

// ---- moves

TEST_F(PlayerTest, AStepReservesItsTargetAndARefusedOneLeavesNoReservation) {
    Player& p = SpawnPlayer();
    auto& other = Spawn(3, 1);
    ASSERT_TRUE(At(2, 2)->Reserve(&other));
    EXPECT_FALSE(p.PerformMoveAction(At(2, 2)));
    // The refused step must not clear a reservation held by someone else.
    EXPECT_EQ(At(2, 2)->reservedBy(), &other);

    ASSERT_TRUE(p.PerformMoveAction(At(2, 1)));
    EXPECT_FALSE(p.PerformMoveAction(At(1, 2))) << "busy";
    EXPECT_EQ(At(1, 2)->reservedBy(), nullptr);
    RunUntil(0.5);
    EXPECT_EQ(p.thisGrid(), At(2, 1));
    EXPECT_EQ(At(2, 1)->reservedBy(), nullptr);
    EXPECT_EQ(p.moveStepType(), 1);

    Afflict(p, StatusType::Root, 1);
    EXPECT_FALSE(p.PerformMoveAction(At(3, 2)));
    EXPECT_EQ(At(3, 2)->reservedBy(), nullptr);
}

// The normal attack lasts 0.5 s and a step 0.3 s: taps wait through the first 0.3 s, then a
// step cuts the attack off at once; an attack never does, nor does a step under stun.
TEST_F(PlayerTest, ATapCutsOffANormalAttackOnlyAfterOneStepsDuration) {
    Player& p = SpawnPlayer();
    Spawn(1, 2);
    ASSERT_TRUE(p.PerformAttackAction(&swing));
    RunUntil(0.25);
    EXPECT_FALSE(p.CanInterruptAttackWithMove());
    Tap(Direction::Up, 0.02);  // toward the enemy: dropped once the attack may be cut
    // 0.3125 s is 20 frames of 1/64 s, the first frame time past the 0.3 s step; 19 frames give
    // only 0.297 s.
    RunUntil(0.3125);
    EXPECT_TRUE(p.CanInterruptAttackWithMove());
    EXPECT_EQ(p.currentState(), State::Attacking);
    EXPECT_FALSE(controller->bufferedIntent());

    controller->VirtualMoveStart(Direction::Right);
    controller->VirtualMoveCancel(Direction::Right);
    RunFrames(1);
    EXPECT_EQ(p.currentState(), State::Moving);
    // The player already belongs to the target cell while the step is still running.
    EXPECT_EQ(p.thisGrid(), At(2, 1));
    EXPECT_EQ(p.activeAttackData(), nullptr);

    // The skill cannot be cut off.
    RunUntil(1.0);
    // The swing turned the recording system's cooldown on and only the test ends it; the skill
    // would be refused otherwise.
    PlayerAttacks().coolingDown = false;
    p.StartCasting();
    p.PerformSkillActionFromCasting(&skill);
    // 0.4 s into the skill is past the 0.3 s after which a normal attack could be cut off.
    RunUntil(1.4);
    EXPECT_EQ(p.currentState(), State::Attacking);
    EXPECT_FALSE(p.CanInterruptAttackWithMove());
}

}  // namespace
