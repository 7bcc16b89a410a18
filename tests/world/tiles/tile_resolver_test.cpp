/*
 * Checks how TileResolver turns a tile's template into something in the room: a fixed object, a
 * pick from the theme or feature databases, a spawn point, a weighted side room pick or a portal.
 * Each test builds templates from JSON, fills the databases it needs, calls Resolve on a cell and
 * then reads the cell, the controller's lists and the log. Random choices are scripted through a
 * ScopedRandomSource, so each roll has a known result. Tests that use themes or feature databases
 * call StartData after setting them and before the first Resolve.
 */
#include "world/tiles/tile_resolver.h"

#include <gtest/gtest.h>

#include "core/data/player_type.h"
#include "core/pool/pool_key_holder.h"
#include "core/services/game_services.h"
#include "engine/core/transform.h"
#include "engine/util/random.h"
#include "tests/world/tiles/tile_test_fixture.h"
#include "world/tiles/last_floor_query.h"

using namespace world_testing;

namespace {

using engine::LogLevel;

// The cell's main occupant as a scene object, or null.
engine::GameObject* OccupantOf(Grid* cell) {
    return cell->gridEntity() ? &cell->gridEntity()->gameObject() : nullptr;
}

TEST_F(TileTest, FixedObjectsAreInstantiatedUnderTheRoomAndRegisteredOnTheirCell) {
    const auto* pot = WithComponents("Pot", R"({"type": "Pot"})");
    const auto* exit = WithComponents("Elevator", R"({"type": "ElevatorPortal"})");
    const auto* lamp = WithComponents("Lamp", R"({"type": "SpriteRenderer", "sprite": "Lamp"})");
    // With the room at depth 5, the z of 0 expected below shows that a placed object does not take
    // over the room's depth.
    controller.transform().SetPosition({0, 0, 5});

    Resolve(pot, 2, 3);
    Resolve(exit, 4, 4);
    Resolve(lamp, 5, 5);
    Resolve(pot, 2, 3);  // a second occupant of one cell stays but is not registered
    // Nothing to place comes in two forms, a tile without a prefab and no tile at all; both leave
    // the room as it was and log no warning.
    Resolve(nullptr, 6, 6);
    resolver.CreateObjectFromTile(nullptr, At(6, 6), &controller);

    engine::GameObject* placed = OccupantOf(At(2, 3));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), &controller.gameObject());
    EXPECT_EQ(placed->transform().position(), engine::Vec3(2, 3, 0));
    EXPECT_EQ(placed->GetComponent<PoolKeyHolder>(), nullptr);  // fixed objects are not pooled
    // The second pot on (2, 3) is missing from this list, which holds just the pot that the cell
    // knows.
    ASSERT_EQ(controller.gridFeatures().size(), 1u);
    EXPECT_EQ(controller.gridFeatures()[0], At(2, 3)->gridEntity());

    // An exit is registered as a cover of its cell and not as the main occupant, and is listed
    // among the elevators too.
    ASSERT_EQ(controller.gridCovers().size(), 1u);
    ASSERT_EQ(controller.elevators().size(), 1u);
    EXPECT_EQ(At(4, 4)->gridCovers().front(), controller.elevators()[0]);
    EXPECT_TRUE(controller.elevators()[0]->IsLocked());  // the room is not cleared yet

    // The four are two pots, the elevator and the lamp.
    EXPECT_EQ(controller.gameObject().children().size(), 4u);  // the lamp is placed unregistered
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The limit itself still places the chest: a normal one appears at 0.5 but not at 0.51, a gold one
// at 0.2 but not at 0.21.
TEST_F(TileTest, AChestIsPlacedWhenTheRollIsNotAboveItsSpawnChance) {
    const auto* normal = WithComponents("Chest", R"({"type": "Chest"})");
    const auto* gold = WithComponents("GoldChest", R"({"type": "Chest", "chestType": 1})");
    struct Case {
        const engine::ObjectTemplate* chest;
        float roll;
        bool placed;
    };
    const Case cases[] = {
        {normal, 0.0f, true},  {normal, 0.5f, true}, {normal, 0.51f, false},
        {normal, 1.0f, false}, {gold, 0.2f, true},   {gold, 0.21f, false},
    };
    // A fresh cell for each case keeps an earlier chest from passing for the current one.
    int x = 0;
    for (const Case& c : cases) {
        // Each case gets its own source with a single value, in force until the end of the loop
        // body.
        auto roll = engine::ScriptedRandomSource::FromValues({c.roll});
        engine::ScopedRandomSource scoped(roll);
        Resolve(c.chest, x, 0);
        EXPECT_EQ(At(x, 0)->HasMainObject(), c.placed) << c.chest->name() << " " << c.roll;
        ++x;
    }
}

// Templates with several markers show the order: a theme marker wins over an enemy one, a feature
// marker over enemy and player, and an enemy marker over a player.
TEST_F(TileTest, MarkersAreCheckedInOrderAndTheFirstMatchDecides) {
    auto& themes = *(data.TileThemeDB = std::make_shared<TileThemeDatabase>());
    const auto* wall = WithComponents("Wall", R"({"type": "GridFeature"})");
    themes.chapterThemes.resize(1);
    themes.chapterThemes[0].chapters = ChapterTypeWithFlag::Prison;
    themes.chapterThemes[0].prefabSets.resize(11);
    // The set gets no name here, just a place in the list; the WallHorA marker below has to find
    // the wall at index 2.
    themes.chapterThemes[0].prefabSets[2].prefabs = {wall};
    const auto* box = WithComponents("Box", R"({"type": "Pot"})");
    auto boxes = std::make_shared<GridFeatureDatabase>();
    boxes->features = {{box, ChapterTypeWithFlag::All}};
    data.featureDatabases = {{GridFeatureType::Box, boxes}};
    data.EnemyDB->enemies.resize(1);
    data.EnemyDB->enemies[0].enemyType = EnemyType::Bat;
    StartData();

    const auto* themedEnemy =
        WithComponents("ThemedEnemy", R"({"type": "ChapterTileSpawner", "objectType": "WallHorA"},
                          {"type": "EnemySpawner"})");
    const auto* featurePlayer =
        WithComponents("FeaturePlayer", R"({"type": "EnemySpawner"}, {"type": "PlayerSpawner"},
                            {"type": "ChapterGridFeatureSpawner", "gridFeatureType": "Box"})");
    // The player marker is listed first, yet the enemy wins, so the order of the checks decides
    // and not the order of the components.
    const auto* enemyPlayer =
        WithComponents("EnemyPlayer", R"({"type": "PlayerSpawner"}, {"type": "EnemySpawner"})");
    const auto* player = WithComponents("Player", R"({"type": "PlayerSpawner"})");

    Resolve(themedEnemy, 1, 1);
    Resolve(featurePlayer, 2, 1);
    ASSERT_NE(OccupantOf(At(1, 1)), nullptr);
    EXPECT_EQ(OccupantOf(At(1, 1))->name(), "Wall");
    ASSERT_NE(OccupantOf(At(2, 1)), nullptr);
    EXPECT_EQ(OccupantOf(At(2, 1))->name(), "Box");
    // The losing markers leave no trace: no spawn point is recorded beside the placed object.
    EXPECT_TRUE(controller.EnemySpawnDatas.empty());
    EXPECT_TRUE(controller.PlayerSpawnDatas.empty());

    Resolve(enemyPlayer, 3, 1);
    Resolve(player, 4, 2);
    // One entry in each list: cell (3, 1) gave an enemy and no player, and (4, 2) gave the player.
    ASSERT_EQ(controller.EnemySpawnDatas.size(), 1u);
    EXPECT_EQ(controller.EnemySpawnDatas[0].SpawnID, int(EnemyType::Bat));
    EXPECT_EQ(controller.EnemySpawnDatas[0].SpawnPos, engine::Vec3(3, 1, 0));
    ASSERT_EQ(controller.PlayerSpawnDatas.size(), 1u);  // without a game manager: the warrior
    EXPECT_EQ(controller.PlayerSpawnDatas[0].SpawnID, int(PlayerType::Warrior));
    EXPECT_EQ(controller.PlayerSpawnDatas[0].SpawnPos, engine::Vec3(4, 2, 0));
    EXPECT_FALSE(At(3, 1)->HasMainObject());  // spawn points place nothing
}

TEST_F(TileTest, ThemedAndFeatureObjectsComeFromThePoolsUnderTheRoom) {
    auto& themes = *(data.TileThemeDB = std::make_shared<TileThemeDatabase>());
    const auto* pillar = WithComponents("Pillar", R"({"type": "GridFeature"})");
    themes.chapterThemes.resize(1);
    themes.chapterThemes[0].chapters = ChapterTypeWithFlag::Prison;
    // The empty first set puts Pillar second, and no set is given for FenceHor, which the fence
    // case below relies on.
    themes.chapterThemes[0].prefabSets = {{}, {"Pillar", {pillar}}};
    const auto* pot = WithComponents("Pot", R"({"type": "Pot"})");
    const auto* urn = WithComponents("Urn", R"({"type": "Pot"})");
    auto pots = std::make_shared<GridFeatureDatabase>();
    // The room's chapter is Prison, so the urn, allowed in the Library alone, is no candidate and
    // the pot is the sole choice.
    pots->features = {{pot, ChapterTypeWithFlag::Prison}, {urn, ChapterTypeWithFlag::Library}};
    data.featureDatabases = {{GridFeatureType::Pot, pots}};
    StartData();

    const auto* themedPillar =
        WithComponents("ThemedPillar", R"({"type": "ChapterTileSpawner", "objectType": "Pillar"})");
    const auto* themedFence = WithComponents(
        "ThemedFence", R"({"type": "ChapterTileSpawner", "objectType": "FenceHor"})");
    const auto* anyPot = WithComponents(
        "AnyPot", R"({"type": "ChapterGridFeatureSpawner", "gridFeatureType": "Pot"})");
    const auto* anyChest = WithComponents(
        "AnyChest", R"({"type": "ChapterGridFeatureSpawner", "gridFeatureType": "Chest"})");

    Resolve(themedPillar, 1, 2);
    Resolve(anyPot, 3, 2);    // the prison allows one pot only, placed without a draw
    Resolve(anyChest, 4, 2);  // no chest database: nothing
    Resolve(themedFence, 5, 2);

    // The PoolKeyHolder marks an object that came from the pools, the opposite of the fixed pot in
    // the first test; parent and position follow the same rules for both.
    for (auto [x, name] : {std::pair{1, "Pillar"}, std::pair{3, "Pot"}}) {
        engine::GameObject* placed = OccupantOf(At(x, 2));
        ASSERT_NE(placed, nullptr) << name;
        EXPECT_EQ(placed->name(), name);
        EXPECT_NE(placed->GetComponent<PoolKeyHolder>(), nullptr);
        EXPECT_EQ(placed->parent(), &controller.gameObject());
        EXPECT_EQ(placed->transform().position(), engine::Vec3(float(x), 2, 0));
    }
    EXPECT_EQ(controller.gridFeatures().size(), 2u);
    EXPECT_FALSE(At(4, 2)->HasMainObject());
    EXPECT_FALSE(At(5, 2)->HasMainObject());
    // A theme without a fitting prefab leaves the cell empty and logs twice, once from the
    // database and once with the room, chapter, type and cell of the failed spawn.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[TileThemeDatabase] Chapter:Prison/Room:CombatNoSecret에서 FenceHor "
                             "프리팹을 찾을 수 없습니다."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Spawn] prefab null | room=CombatNoSecret chap=Prison type=FenceHor "
                             "grid=(5,2)"));
}

TEST_F(TileTest, EnemySpawnPointsPickUniformlyAmongTheChaptersEnemies) {
    // Ghoul and Bat can spawn in the Prison, while Frog comes last and belongs to the Sewer, so a
    // pick that ignored the chapter would give Frog on the highest roll.
    for (EnemyType kind : {EnemyType::Ghoul, EnemyType::Bat, EnemyType::Frog}) {
        EnemyData enemy;
        enemy.enemyType = kind;
        enemy.spawnableChapters =
            kind == EnemyType::Frog ? ChapterTypeWithFlag::Sewer : ChapterTypeWithFlag::Prison;
        data.EnemyDB->enemies.push_back(enemy);
    }
    const auto* spawn = WithComponents("EnemySpawn", R"({"type": "EnemySpawner"})");
    // The two ends of the range: 0.0 takes the first candidate, and 1.0 must still land on the
    // last one, Bat, and not run past the list.
    auto rolls = engine::ScriptedRandomSource::FromValues({0.0f, 1.0f});
    engine::ScopedRandomSource scoped(rolls);
    Resolve(spawn, 1, 1);
    Resolve(spawn, 2, 1);
    ASSERT_EQ(controller.EnemySpawnDatas.size(), 2u);
    EXPECT_EQ(controller.EnemySpawnDatas[0].SpawnID, int(EnemyType::Ghoul));
    EXPECT_EQ(controller.EnemySpawnDatas[1].SpawnID, int(EnemyType::Bat));

    // With no enemies left the marker records nothing, so the count stays at 2.
    data.EnemyDB->enemies.resize(0);
    Resolve(spawn, 3, 1);
    EXPECT_EQ(controller.EnemySpawnDatas.size(), 2u);
}

TEST_F(TileTest, SideRoomMarkersPlaceTheirWeightedPickFromThePools) {
    const auto* bench = WithComponents("Bench", R"({"type": "GridFeature"})");
    const auto* marker = WithComponents("SecretObject", R"({"type": "SecretRoomObjectSpawner",
        "emptyWeight": 1, "spawnEntries": [{"prefab": "Bench", "weight": 3, "note": "seat"}]})");
    // The empty weight comes first on the scale: 0.2 * 4 = 0.8 is below 1 and places nothing,
    // while 0.3 * 4 = 1.2 is past it and falls to the bench, which covers 1 to 4.
    auto rolls = engine::ScriptedRandomSource::FromValues({0.2f, 0.3f});  // of a total of 4
    engine::ScopedRandomSource scoped(rolls);
    Resolve(marker, 1, 1);
    Resolve(marker, 2, 1);
    EXPECT_FALSE(At(1, 1)->HasMainObject());
    ASSERT_NE(OccupantOf(At(2, 1)), nullptr);
    EXPECT_EQ(OccupantOf(At(2, 1))->name(), bench->name());
    EXPECT_NE(OccupantOf(At(2, 1))->GetComponent<PoolKeyHolder>(), nullptr);
}

// Says which floors are last, as the stage builder does.
class LastFloors : public engine::Component, public ILastFloorQuery {
  public:
    // Makes the query agree to any index, so that a refusal in the side room case must come from
    // the portal's own side and not from this answer.
    bool everyFloor = false;
    int lastFloor = 2;
    bool IsLastFloor(int floorIndex) const override {
        return everyFloor || floorIndex == lastFloor;
    }
};

// A plain portal leads to the next stage when the query is provided, says yes, and the room is no
// side room; otherwise it leads to the next floor. A portal with its own portalType keeps it, even
// on the last floor.
TEST_F(TileTest, PortalsLeadToTheNextStageOnlyFromTheLastFloor) {
    const auto* portal = WithComponents("Portal", R"({"type": "Portal"})");
    const auto* fixed = WithComponents("SecretExit", R"({"type": "Portal", "portalType": 2})");
    auto& stage = runtime.CreateGameObject("Stage").AddComponent<LastFloors>();
    struct Case {
        const char* what;
        int roomIndex;
        bool everyFloor;  // the query answers yes for any index
        bool provided;
        const engine::ObjectTemplate* prefab;
        PortalType expected;
    };
    const Case cases[] = {
        {"last floor", 2, false, true, portal, PortalType::ToNextStage},
        {"another floor", 1, false, true, portal, PortalType::ToNextFloor},
        {"side room", Room::kShopSideRoomIndex, true, true, portal, PortalType::ToNextFloor},
        {"no stage builder", 2, false, false, portal, PortalType::ToNextFloor},
        {"fixed exit on the last floor", 2, false, true, fixed, PortalType::ToSpecificFloor},
    };
    int x = 0;
    // The service is set anew for each case, because the fourth withdraws it and the fifth needs
    // it back.
    for (const Case& c : cases) {
        if (c.provided)
            GameServices::Current().Provide<ILastFloorQuery>(stage, stage);
        else
            GameServices::Current().Withdraw<ILastFloorQuery>(stage);
        stage.everyFloor = c.everyFloor;
        // The controller was initialized with this room in the fixture, so a changed index reaches
        // the portal without a new Initialize.
        room.RoomIndex = c.roomIndex;
        Resolve(c.prefab, x, 5);
        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(At(x, 5)->gridCovers().size(), 1u) << c.what;
        auto* placed = dynamic_cast<Portal*>(At(x, 5)->gridCovers().front());
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->portalType, c.expected) << c.what;
        ++x;
    }
}

}  // namespace
