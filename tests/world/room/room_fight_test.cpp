/*
 * Plays whole room fights with fake enemies that die on command. The fixture makes one template
 * per enemy kind and enters it in the enemy database, which is how the id of a spawn point leads
 * to a fake. ActivateRoom puts enemies on some of the points; each death then travels through the
 * fake's delegate to the room's count, and the last counted one clears the room, raises
 * onRoomCleared, unlocks the elevators and leads to a save. DeactivateRoom hands the enemies back,
 * so one controller can be initialized again for the next round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/data/enemy_database.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/util/random.h"
#include "tests/support/frame_stepping.h"
#include "tests/support/temp_folder.h"
#include "tests/world/tiles/tile_test_fixture.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"
#include "world/room/room_enemy.h"

namespace {

// The world's view of an enemy: it takes its cell unless told it does not fit, and dies
// when the test says so.
class FakeEnemy : public engine::Component, public IRoomEnemy {
  public:
    bool fits = true;
    bool deadOnArrival = false;
    bool dead = false;
    Grid* cell = nullptr;
    const EnemyData* record = nullptr;
    engine::Delegate<void()> died;

    // A refusal returns before `cell` is set, which keeps a Frog out of Living(). On success
    // `dead` is set afresh, so an instance that died in an earlier fight and is used again starts
    // alive.
    bool InitializeOnCell(Grid* target) override {
        if (!fits) return false;
        cell = target;
        dead = deadOnArrival;
        return true;
    }
    void MarkRoomSpawned(const EnemyData& data) override { record = &data; }
    bool IsDeadEnemy() const override { return dead; }
    // Gives out the address of the member that Die() invokes, so a listener added by the room
    // hears of this enemy's death.
    engine::Delegate<void()>* DeathEvent() override { return &died; }
    engine::Component& EnemyComponent() override { return *this; }

    // `dead` is set before the delegate runs, so a listener that asks IsDeadEnemy already gets
    // true. A second Die() reports nothing; a test that wants a repeated report invokes `died`
    // itself.
    void Die() {
        if (dead) return;
        dead = true;
        died.Invoke();
    }
};

// Kinds of fake enemies by spawn id: Ghoul an ordinary one, Bat dead on arrival, Frog one
// whose cells are never free.
class RoomFightTest : public world_testing::TileTest {
  protected:
    RoomFightTest() {
        engine::Application::Configure(temp.Path());
        for (EnemyType kind : {EnemyType::Ghoul, EnemyType::Bat, EnemyType::Frog}) {
            // The records keep raw pointers to these templates, so each is held by unique_ptr: its
            // address stays put when the vector grows. The lambda copies `kind` because it may run
            // long after this loop has ended.
            auto& recipe = recipes.emplace_back(std::make_unique<engine::ObjectTemplate>(
                std::string("Fake") + EnumName(kind), [kind](engine::GameObject& root) {
                    auto& enemy = root.AddComponent<FakeEnemy>();
                    enemy.deadOnArrival = kind == EnemyType::Bat;
                    enemy.fits = kind != EnemyType::Frog;
                }));
            EnemyData& record = data.EnemyDB->enemies.emplace_back();
            record.enemyType = kind;
            record.prefab = recipe.get();
        }
        data.EnemyDB->Initialize();
    }
    ~RoomFightTest() override { engine::Application::Reset(); }

    // Point i lies at (i, 1), so points of one call never share a cell and counting distinct cells
    // counts distinct points.
    void AddPoints(int count, EnemyType kind = EnemyType::Ghoul) {
        for (int i = 0; i < count; ++i)
            controller.EnemySpawnDatas.emplace_back(int(kind), engine::Vec3(float(i), 1, 0));
    }
    // The enemies the last fight start put into play, in spawn order.
    std::vector<FakeEnemy*> Living() {
        std::vector<FakeEnemy*> out;
        // This search leaves out inactive objects, so enemies handed back to the pools drop out of
        // the result.
        for (FakeEnemy* enemy : runtime.FindObjectsByType<FakeEnemy>())
            if (enemy->cell) out.push_back(enemy);
        return out;
    }
    // Opens saving and counts the file's writes.
    void RunFrames(int frames) { engine::testing::RunFrames(runtime, frames); }
    void CountSaves() {
        SaveLoadDataManager& save = OpenSaving(runtime);
        save.SetAutoCommitSuppressed(false);
        save.OnLocalSaved.Add([this](const GameSaveData&) { ++writes; });
    }
    ElevatorPortal& PlaceElevator(int x, int y) {
        auto& elevator = runtime.CreateGameObject("elevator").AddComponent<ElevatorPortal>();
        elevator.Initialize(At(x, y));
        controller.RegisterElevator(&elevator);
        return elevator;
    }

    engine::testing::TempFolder temp;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> recipes;
    int writes = 0;
    int cleared = 0;
};

TEST_F(RoomFightTest, OnePointSpawnsOneEnemyAndTenPointsSpawnFourOrFiveOnDistinctPoints) {
    AddPoints(1);
    // Registered before the fight starts, so it has to stay locked for as long as the single enemy
    // lives.
    ElevatorPortal& exit = PlaceElevator(5, 5);
    controller.ActivateRoom();
    controller.ActivateRoom();  // a second activation spawns nothing more
    ASSERT_EQ(Living().size(), 1u);
    EXPECT_EQ(controller.GetAliveEnemyCount(), 1);
    EXPECT_EQ(Living()[0]->cell, At(0, 1));
    EXPECT_EQ(Living()[0]->record, data.EnemyDB->GetEnemyByID(int(EnemyType::Ghoul)));
    EXPECT_FALSE(controller.IsCleared());
    EXPECT_TRUE(exit.IsLocked());
    controller.DeactivateRoom();

    std::set<size_t> countsSeen;
    // Fixed seeds make the twelve fights repeatable, and the scoped source ends with each pass.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Xorshift128 bits(seed);
        engine::ScopedRandomSource scoped(bits);
        controller.Initialize(room);
        // Without this the points would pile up, ten more on the same ten positions with each
        // seed.
        controller.EnemySpawnDatas.clear();
        AddPoints(10);
        controller.ActivateRoom();
        const std::vector<FakeEnemy*> living = Living();
        countsSeen.insert(living.size());
        EXPECT_TRUE(living.size() == 4 || living.size() == 5) << living.size();
        EXPECT_EQ(controller.GetAliveEnemyCount(), int(living.size()));
        // A set drops duplicates: four enemies on three cells would give 3 against 4.
        std::set<Grid*> cells;
        for (FakeEnemy* enemy : living)
            cells.insert(enemy->cell);
        EXPECT_EQ(cells.size(), living.size()) << "no point gets two enemies";
        controller.DeactivateRoom();
        EXPECT_TRUE(Living().empty()) << "leaving the room gives the enemies back";
    }
    // The check inside the loop would also pass if every fight had four enemies; this one demands
    // that both numbers turn up.
    EXPECT_EQ(countsSeen, (std::set<size_t>{4, 5}));
}

TEST_F(RoomFightTest, ARoomWithoutLivingSpawnsClearsQuietlyAndRefusedEnemiesGoBackUncounted) {
    CountSaves();
    controller.onRoomCleared.Add([this] { ++cleared; });
    struct Case {
        const char* what;
        EnemyType kind;
    };
    for (const Case& c : {Case{"dead on arrival", EnemyType::Bat},
                          Case{"its cells are never free", EnemyType::Frog}}) {
        // The two kinds reach a count of 0 by different ways: a Bat takes its cell but is dead at
        // once, a Frog is refused by InitializeOnCell. Neither may raise the event or cause a
        // write, although the room ends up cleared and its exit open.
        SCOPED_TRACE(c.what);
        controller.Initialize(room);
        controller.EnemySpawnDatas.clear();
        AddPoints(2, c.kind);
        ElevatorPortal& exit = PlaceElevator(6, 6);
        controller.ActivateRoom();
        RunFrames(40);  // past any deferred write
        EXPECT_TRUE(controller.IsCleared());
        EXPECT_FALSE(exit.IsLocked());
        EXPECT_EQ(controller.GetAliveEnemyCount(), 0);
        EXPECT_EQ(cleared, 0);
        EXPECT_EQ(writes, 0);
        if (c.kind == EnemyType::Frog) {
            EXPECT_EQ(controller.spawnedEnemyCount(), 0u);
            // Inactive objects are included here, since the pooled ones are what is looked for.
            // The Bats of the first round are found as well and must be inactive too, having been
            // handed back by DeactivateRoom.
            for (FakeEnemy* enemy :
                 runtime.FindObjectsByType<FakeEnemy>(engine::FindInactive::Include))
                EXPECT_FALSE(enemy->gameObject().activeSelf()) << "back in the pools";
        }
        controller.DeactivateRoom();
        exit.GridClear();
    }
}

TEST_F(RoomFightTest, TheLastCountedDeathClearsTheRoomWithASaveImmediateOnlyInABossRoom) {
    CountSaves();
    controller.onRoomCleared.Add([this] { ++cleared; });
    for (RoomType kind : {RoomType::CombatWithSecret, RoomType::Boss}) {
        SCOPED_TRACE(EnumName(kind));
        room.roomType = kind;
        controller.Initialize(room);
        controller.EnemySpawnDatas.clear();
        AddPoints(2);
        ElevatorPortal& exit = PlaceElevator(7, 7);
        controller.ActivateRoom();
        std::vector<FakeEnemy*> living = Living();
        ASSERT_EQ(living.size(), 2u);
        // Reset after activation, so the second room kind does not inherit the first one's event
        // and write.
        cleared = writes = 0;

        living[0]->Die();
        EXPECT_EQ(controller.GetAliveEnemyCount(), 1);
        EXPECT_TRUE(exit.IsLocked());
        EXPECT_EQ(cleared, 0);

        living[1]->Die();
        EXPECT_TRUE(controller.IsCleared());
        EXPECT_EQ(cleared, 1);
        // The boss room must have written by the time Die() returns; the other kind has written
        // nothing until frames run.
        EXPECT_EQ(writes, kind == RoomType::Boss ? 1 : 0) << "within the killing hit";
        RunFrames(40);
        // For the boss room the same 1 means that no second write comes after the immediate one.
        EXPECT_EQ(writes, 1) << "the deferred write follows";
        EXPECT_FALSE(exit.IsLocked());
        controller.DeactivateRoom();
        exit.GridClear();
    }
}

TEST_F(RoomFightTest, DeathsTheRoomDidNotCountChangeNothing) {
    AddPoints(2);
    controller.ActivateRoom();
    std::vector<FakeEnemy*> living = Living();
    ASSERT_EQ(living.size(), 2u);

    // Never handed to the controller, so its death must leave the count of 2 alone.
    FakeEnemy& stranger = runtime.CreateGameObject("stranger").AddComponent<FakeEnemy>();
    stranger.Die();
    // A summoned enemy is listed, never counted: its death does not clear the room.
    engine::GameObject& summoned = *pools.Get(recipes[0].get(), {}, 0);
    auto& split = *summoned.GetComponent<FakeEnemy>();
    // Registering the same object twice leaves one entry.
    controller.RegisterSummonedEnemy(summoned);
    controller.RegisterSummonedEnemy(summoned);
    EXPECT_EQ(controller.summonedEnemyCount(), 1u);
    split.Die();
    EXPECT_EQ(controller.GetAliveEnemyCount(), 2);

    // Invokes the delegate without Die(), so the enemy's own guard is bypassed and the room itself
    // has to ignore repeats. The count goes 2, 1, 1, then 0 with the other enemy's death, and the
    // two late reports leave it there.
    living[0]->died.Invoke();
    living[0]->died.Invoke();  // a second report of one death
    EXPECT_EQ(controller.GetAliveEnemyCount(), 1);
    living[1]->Die();
    living[1]->died.Invoke();
    living[0]->died.Invoke();
    EXPECT_EQ(controller.GetAliveEnemyCount(), 0) << "never below 0";
    EXPECT_TRUE(controller.IsCleared());

    controller.DeactivateRoom();
    EXPECT_FALSE(summoned.activeSelf()) << "the summoned corpse leaves with the room";
    EXPECT_EQ(controller.summonedEnemyCount(), 0u);
}

TEST_F(RoomFightTest, AnItemIsListedOnceAndJoinsTheCoversOnlyWhenItStandsOnACell) {
    auto& lying = runtime.CreateGameObject("coin").AddComponent<ItemEntity>();
    lying.Initialize(At(3, 3));
    // Gets no Initialize call and so has no cell: it is listed as an item but not as a cover. With
    // the repeat and the null ignored, that makes 2 items and 1 cover.
    auto& loose = runtime.CreateGameObject("key").AddComponent<ItemEntity>();
    controller.RegisterSpawnedItem(&lying);
    controller.RegisterSpawnedItem(&lying);
    controller.RegisterSpawnedItem(&loose);
    controller.RegisterSpawnedItem(nullptr);
    EXPECT_EQ(controller.spawnedItemCount(), 2u);
    EXPECT_EQ(controller.gridCovers(), (std::vector<GridCover*>{&lying}));

    controller.UnregisterSpawnedItem(&lying);
    EXPECT_EQ(controller.spawnedItemCount(), 1u);
    EXPECT_TRUE(controller.gridCovers().empty());
}

}  // namespace
