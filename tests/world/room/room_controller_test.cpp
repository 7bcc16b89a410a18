/*
 * Runs a RoomController through activation, deactivation and clean-up on the grid that TileTest
 * supplies. A recording component takes the place of the sound manager, so the music a room asks
 * for can be compared with its kind. Elevators show the lock state: one registered before
 * activation starts locked and is opened by it, one registered after the clear opens at once. The
 * last test resolves tiles into the room and checks that clean-up empties both the cells and the
 * controller's lists.
 */
#include "world/room/room_controller.h"

#include <gtest/gtest.h>

#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "tests/world/tiles/tile_test_fixture.h"
#include "world/exits/portal.h"
#include "world/features/grid_feature.h"

namespace {

// Music asked of the audio layer, as the room picks it by kind.
struct RecordingMusic : engine::Component, ISoundManager {
    std::vector<std::string> played;
    // Must have run before a room is activated, or the music requests would not reach `played`.
    void Awake() override { GameServices::Current().Provide<ISoundManager>(*this, *this); }
    void PlayDefaultBGM() override { played.push_back("default"); }
    void PlayBlessingBGM() override { played.push_back("blessing"); }
    void PlayShopBGM() override { played.push_back("shop"); }
    void PlayPotRoomBGM() override { played.push_back("pot"); }
    // Effects are dropped so that `played` holds music requests only; the exact comparisons below
    // depend on it.
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override { played.push_back("game over"); }
};

class RoomControllerTest : public world_testing::TileTest {
  protected:
    RecordingMusic& music = runtime.CreateGameObject("music").AddComponent<RecordingMusic>();

    // The elevator gets its cell first and is registered second, because registering is what gives
    // it the room's current lock state.
    ElevatorPortal& PlaceElevator(int x, int y) {
        auto& elevator = runtime.CreateGameObject("elevator").AddComponent<ElevatorPortal>();
        elevator.Initialize(At(x, y));
        controller.RegisterElevator(&elevator);
        return elevator;
    }
};

TEST_F(RoomControllerTest, ActivationClearsPeacefulRoomsAndPicksTheirMusic) {
    struct Case {
        RoomType type;
        bool enemySpawn;
        const char* music;  // null: the current music goes on
        const char* line;
    };
    const Case cases[] = {
        {RoomType::CombatNoSecret, false, "default", "[RoomController] 기본 전투 BGM 재생"},
        {RoomType::Boss, false, "default", "[RoomController] 기본 전투 BGM 재생"},
        {RoomType::Blessing, false, "blessing", "[RoomController] 축복방 BGM 재생"},
        {RoomType::Shop, true, "shop", "[RoomController] 상점 BGM 재생"},
        {RoomType::Pot, false, "pot", "[RoomController] 항아리 방 BGM 재생"},
        {RoomType::Combat, true, nullptr, "[RoomController] Combat - 기본 BGM 유지"},
        {RoomType::Rest, false, nullptr, "[RoomController] Rest - 기본 BGM 유지"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        room.roomType = c.type;
        controller.Initialize(room);
        // One controller serves all rows, so the points are emptied and each row alone decides
        // whether it has one: the shop's point must not reach the pot room.
        controller.EnemySpawnDatas.clear();
        if (c.enemySpawn) controller.EnemySpawnDatas.emplace_back(0, engine::Vec3(1, 1, 0));
        ElevatorPortal& elevator = PlaceElevator(2, 2);
        EXPECT_TRUE(elevator.IsLocked()) << "an uncleared room locks what it registers";
        // Emptied after the setup, so that what is recorded from here on comes from ActivateRoom.
        music.played.clear();
        log.Clear();

        controller.ActivateRoom();
        EXPECT_TRUE(controller.IsCleared());
        EXPECT_TRUE(elevator.isUnlocking()) << "opened: the player may enter after the delay";
        // A null `music` turns into an empty list, so Combat and Rest must make no request at all.
        EXPECT_EQ(music.played,
                  c.music ? std::vector<std::string>{c.music} : std::vector<std::string>{});
        EXPECT_TRUE(log.Contains(c.line));

        controller.ActivateRoom();  // a second activation does nothing
        EXPECT_EQ(music.played.size(), c.music ? 1u : 0u);
        controller.DeactivateRoom();
        // The next row puts its own elevator on the same cell (2, 2).
        elevator.GridClear();
    }
}

TEST_F(RoomControllerTest, TheBootLobbyClearsWithoutMusicAndAClearedRoomOpensWhatItRegisters) {
    room.roomType = RoomType::Lobby;
    controller.Initialize(room);
    controller.ActivateRoom();
    EXPECT_TRUE(controller.IsEphemeralBootLobby());
    EXPECT_TRUE(controller.IsCleared());
    EXPECT_TRUE(music.played.empty());
    EXPECT_TRUE(PlaceElevator(3, 3).isUnlocking());
    EXPECT_EQ(controller.GetPlayerSpawnData(0), nullptr);
}

TEST_F(RoomControllerTest, CleanUpTakesEverythingTheRoomPlacedOffItsCells) {
    auto* floor = WithComponents("Ground", R"({"type": "Floor"})");
    auto* pot = WithComponents("Pot", R"({"type": "Pot"})");
    auto* exit = WithComponents("Exit", R"({"type": "ElevatorPortal"})");
    // Two floors, one pot and one elevator give the counts below: 2 tiles, 1 feature, 1 cover. The
    // pot does not take its floor out of the walkable tiles, which stay at 2.
    Resolve(floor, 1, 1);
    Resolve(pot, 1, 1);
    Resolve(floor, 2, 1);
    Resolve(exit, 2, 1);
    ASSERT_EQ(controller.gridTiles().size(), 2u);
    ASSERT_EQ(controller.gridFeatures().size(), 1u);
    ASSERT_EQ(controller.gridCovers().size(), 1u);
    EXPECT_EQ(controller.GetWalkableGridTiles().size(), 2u);
    EXPECT_NE(At(1, 1)->gridEntity(), nullptr);

    controller.CleanupGridRefs();
    EXPECT_EQ(At(1, 1)->gridTile(), nullptr);
    EXPECT_EQ(At(1, 1)->gridEntity(), nullptr);
    EXPECT_TRUE(At(2, 1)->gridCovers().empty());
    EXPECT_TRUE(controller.gridTiles().empty());
    EXPECT_TRUE(controller.gridFeatures().empty());
}

}  // namespace
