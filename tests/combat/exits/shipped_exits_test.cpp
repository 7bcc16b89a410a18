/*
 * Checks that the shipped data files and the exit, chest and summon code fit together, using real
 * templates, animators and attack data. The fixture registers the component types, loads the core
 * templates and then the combat, world and core databases, reporting the first load error of each.
 * The tests then build objects by template name or take them from the pools, let game time run,
 * and look at animator states, sprites and cell occupants. Names of states, parameters and prefabs
 * in the data must therefore agree with those used in the code.
 */
#include <gtest/gtest.h>

#include "combat/attacks/attack_database.h"
#include "combat/combat_components.h"
#include "combat/combat_content_loader.h"
#include "combat/execution/summon_effect_module.h"
#include "combat/exits/exit_hooks.h"
#include "core/data/prefab_library.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/combat/enemy/enemy_fixture.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/item_kind_stand_ins.h"
#include "world/exits/elevator_grid_entity.h"
#include "world/exits/enemy_summon_spawner.h"
#include "world/exits/portal.h"
#include "world/features/chest.h"
#include "world/world_components.h"
#include "world/world_content.h"

namespace {

// The shipped elevator, blocker, summoning circle, the wizard's summon and the chests,
// loaded as the app loads them (combat content, then the world's).
class ShippedExitsTest : public enemy_testing::EnemyTest {
  protected:
    ShippedExitsTest() {
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        InstallExitCharacterHooks();
        PrefabLibrary& prefabs = PrefabLibrary::Current();
        RegisterCombatComponents(prefabs.factory());
        engine::testing::RegisterStandInAudioComponents(prefabs.factory());
        engine::testing::RegisterStandInBlessingsComponents(prefabs.factory());
        RegisterWorldComponents(prefabs.factory());
        engine::testing::RegisterStandInItemKinds();
        prefabs.LoadFolder(TESSERA_DATA_DIR, "core/templates");
        engine::testing::AddStandInBlessingTemplates(prefabs);
        const DataLoadReport& combat =
            CombatContent::Current().EnsureLoaded(TESSERA_DATA_DIR, prefabs);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(combat.errors.empty()) << combat.errors.front();
        const DataLoadReport& world =
            WorldContent::Current().EnsureLoaded(TESSERA_DATA_DIR, prefabs);
        EXPECT_TRUE(world.errors.empty()) << world.errors.front();
        const DataLoadReport core = data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
        EXPECT_TRUE(core.errors.empty()) << core.errors.front();
        data.EnemyDB->Initialize();
    }

    // Instantiating puts the object at the cell's position but does not tell the cell about it. A
    // caller that needs the object on the grid calls Initialize itself, as the elevator test does.
    engine::GameObject& Build(const char* name, int x, int y) {
        const engine::ObjectTemplate* recipe = PrefabLibrary::Current().Find(name);
        EXPECT_NE(recipe, nullptr) << name;
        return runtime.Instantiate(*recipe, At(x, y)->vector3Pos());
    }
};

TEST_F(ShippedExitsTest, TheElevatorLocksBehindAnUnbreakableBlockerAndLooksOpenWhenOpened) {
    BuildMap({".....", ".....", "....."});
    auto& elevator = *Build("Elevator", 2, 1).GetComponent<ElevatorPortal>();
    ASSERT_TRUE(elevator.Initialize(At(2, 1)));
    ASSERT_NE(elevator.blocker(), nullptr);
    EXPECT_EQ(elevator.blocker()->featureBreakType(), BreakType::UnBreakable);
    ASSERT_NE(elevator.animator(), nullptr);
    // The hashes come from the code and the parameters from the shipped controller, so renaming a
    // parameter on one side alone shows up here.
    EXPECT_TRUE(elevator.animator()->HasParameter(ElevatorPortal::HashOpen));
    EXPECT_TRUE(elevator.animator()->HasParameter(ElevatorPortal::HashUp));

    elevator.Open();
    // Opening is animated, so the state and the sprite are read after 0.6 s and not straight after
    // Open().
    RunUntil(Now() + 0.6);

    EXPECT_FALSE(elevator.IsLocked());
    EXPECT_TRUE(elevator.animator()->IsInState("Open"));
    EXPECT_EQ(elevator.thisRenderer()->sprite(), "Elevator_Open");
}

// A chest shows its lid open once opened (its open strip plays on that state) and a pooled
// one comes back shut.
TEST_F(ShippedExitsTest, TheChestsLookOpenOnceOpenedAndComeBackShut) {
    BuildMap({".....", ".....", "....."});
    int x = 1;
    for (const char* name : {"Prison_Chest", "Prison_Chest_Gold"}) {
        SCOPED_TRACE(name);
        engine::GameObject& object = Build(name, x, 1);
        // The two chests stand apart in one map: the first on x = 1, the second on x = 3.
        x += 2;
        auto* chest = object.GetComponent<Chest>();
        auto* animator = object.GetComponent<engine::Animator>();
        ASSERT_NE(chest, nullptr);
        ASSERT_NE(animator, nullptr);
        // A short run lets the animator settle into its entry state before it is read.
        RunUntil(Now() + 0.1);
        EXPECT_TRUE(animator->IsInState("Closed"));

        chest->PlayOpenAnimation();
        RunUntil(Now() + 0.6);
        EXPECT_TRUE(animator->IsInState("Open"));

        // Switching the object off and on stands for a trip through the pool. The animator must
        // start again from Closed, although it was left in Open.
        object.SetActive(false);
        object.SetActive(true);
        RunUntil(Now() + 0.1);
        EXPECT_TRUE(animator->IsInState("Closed"));
    }
}

TEST_F(ShippedExitsTest, TheWizardsSummonLeavesACircleThatBecomesASummonedSlime) {
    BuildMap({".....", ".....", "....."});
    const AttackData* summon = CombatContent::Current().attacks()->Find("Wizard_Summon");
    ASSERT_NE(summon, nullptr);
    ASSERT_EQ(summon->onEndEffects.size(), 1u);
    auto* effect =
        dynamic_cast<const SummonEffectModule*>(summon->onEndEffects[0].effectData.get());
    ASSERT_NE(effect, nullptr);

    engine::GameObject* placed = effect->SummonOn(At(3, 1));
    ASSERT_NE(placed, nullptr);
    auto* circle = placed->GetComponent<EnemySummonSpawner>();
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(circle->summonAnimator(), nullptr);
    // The spawner refers to these states by constants, so both must exist in the shipped
    // controller.
    EXPECT_TRUE(circle->summonAnimator()->HasState(EnemySummonSpawner::kSummonState));
    EXPECT_TRUE(circle->summonAnimator()->HasState(EnemySummonSpawner::kDieState));
    RunUntil(Now() + 2);

    // After two seconds the cell holds the summoned enemy in place of the circle. The circle's
    // object is switched off rather than destroyed, which is why `placed` can still be read below.
    Enemy* slime = dynamic_cast<Enemy*>(At(3, 1)->gridEntity());
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->enemyType, EnemyType::Slime);
    EXPECT_TRUE(slime->isSummonedEnemy);
    EXPECT_FALSE(placed->activeSelf());
}

TEST_F(ShippedExitsTest, AWizardInReachCastsACircleOnceItsCooldownAllows) {
    BuildMap({".......", ".......", "......."});
    engine::GameObject* object =
        pools.Get<EnemyData>(int(EnemyType::Wizard), At(0, 1)->vector3Pos(), 0);
    ASSERT_NE(object, nullptr);
    Enemy* wizard = object->GetComponent<Enemy>();
    // An enemy from the pool is in play only once Initialize has put it on its cell.
    ASSERT_TRUE(wizard->Initialize(At(0, 1)));
    Spawn(3, 1, character_testing::TestData(), Faction::Player);

    const double summoned = RunUntilTrue(
        [&] {
            // The flag matters as much as the type: a slime that came from elsewhere would not
            // show that the wizard cast its summon.
            for (Enemy* enemy : InPlay())
                if (enemy->enemyType == EnemyType::Slime && enemy->isSummonedEnemy) return true;
            return false;
        },
        16);

    // Its cooldown counts from the start of play, so the first circle comes at 12 s.
    EXPECT_GT(summoned, 12.0) << "no summoned slime within 16 s";
}

}  // namespace
