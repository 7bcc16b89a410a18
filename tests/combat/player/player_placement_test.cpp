#include <gtest/gtest.h>

#include "combat/combat_components.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "combat/player/player_placement.h"
#include "core/core_components.h"
#include "core/data/data_manager.h"
#include "core/data/player_database.h"
#include "core/data/prefab_library.h"
#include "core/flow/game_manager.h"
#include "core/game_scene.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/frame_stepping.h"
#include "tests/support/item_kind_stand_ins.h"
#include "tests/support/scene_stand_ins.h"
#include "tests/support/temp_folder.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/grid/grid.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"
#include "world/stage/stage_generator.h"
#include "world/world_components.h"

namespace {

// Notes whose blessing effects were cleared, and whether that player still stood then.
struct BlessingsWatch : engine::Component, IBlessManager {
    std::vector<Player*> cleared;
    std::vector<bool> wasStanding;
    void Awake() override { GameServices::Current().Provide<IBlessManager>(*this, *this); }
    void Initialize(Player&) override {}
    void LoadFromRuntime(Player&) override {}
    void CleanUpRunData() override {}
    void ClearAllArtifacts(Player& player) override {
        cleared.push_back(&player);
        // Recorded during the call, because the cell is given up afterwards and a later look could
        // not show the order.
        wasStanding.push_back(player.thisGrid() != nullptr);
    }
};

// The real game scene and content with the core, world and combat layers, no presentation
// (so no wipes: every move is over at once).
class PlayerPlacementTest : public ::testing::Test {
  protected:
    PlayerPlacementTest() {
        engine::Application::Configure(temp.Path());
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        // The seed source is static and outlives the fixture, so the destructor sets it back to
        // ClockAndIdentity.
        LinearChapterManager::SetSeedSource(LinearChapterManager::SeedSource::EngineRandom);
        engine::ComponentFactory& factory = runtime.Service<PrefabLibrary>().factory();
        RegisterCoreComponents(factory);
        RegisterWorldComponents(factory);
        RegisterCombatComponents(factory);
        engine::testing::RegisterStandInAudioComponents(factory);
        engine::testing::RegisterStandInBlessingsComponents(factory);
        struct CameraControllerStandIn : engine::Component, ICameraController {
            void FallowStart() override {}
        };
        factory.Register<CameraControllerStandIn>("CameraController");
        engine::testing::StandInForUnknownSceneComponents(
            factory, std::filesystem::path(TESSERA_DATA_DIR) / "core" / "scenes" / "1.Game.json");
        // ASSERT macros return from the function and cannot be used in a constructor, so a failure
        // here does not stop the test; that is why each test starts by asserting `game`.
        EXPECT_TRUE(RegisterGameScene(runtime));
        save = &OpenSaving(runtime);
        runtime.LoadScene(kGameSceneName);
        engine::testing::RunFrames(runtime, 8);
        game = GameManager::Instance();
    }
    ~PlayerPlacementTest() override {
        LinearChapterManager::SetSeedSource(LinearChapterManager::SeedSource::ClockAndIdentity);
        engine::Application::Reset();
    }

    Player* PlayerZero() const { return game ? game->GetCharacterByIndex(0) : nullptr; }
    RoomController* CurrentController() const {
        // Needs a valid `game`; gives null when there is no current room or it is not a
        // RoomController.
        return dynamic_cast<RoomController*>(game->CurrentRoom());
    }

    engine::testing::TempFolder temp;
    // Declared before the runtime, which is constructed from it and is therefore destroyed first.
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    SaveLoadDataManager* save = nullptr;
    GameManager* game = nullptr;
};

TEST_F(PlayerPlacementTest, ASwapKeepsTheCellAndTheFacingAndStoresTheNewKind) {
    ASSERT_NE(game, nullptr);
    Player* old = PlayerZero();
    ASSERT_NE(old, nullptr);
    Grid* cell = old->thisGrid();
    ASSERT_NE(cell, nullptr);
    // Left differs from the Down of a fresh spawn, so a kept facing cannot be mistaken for the
    // default.
    old->SetDirection(Direction::Left);
    const PlayerType oldType = game->currentPlayerType;
    EXPECT_FALSE(game->TryChangePlayer(oldType)) << "the kind that already stands";
    EXPECT_EQ(PlayerZero(), old);

    // Picks a kind other than the standing one whatever the game began with: Archer leads to Mage,
    // any other kind to Archer.
    const PlayerType wanted = oldType == PlayerType::Archer ? PlayerType::Mage : PlayerType::Archer;
    ASSERT_TRUE(game->TryChangePlayer(wanted));
    Player* swapped = PlayerZero();
    ASSERT_NE(swapped, nullptr);
    EXPECT_NE(swapped, old);
    EXPECT_EQ(game->playerCount(), 1);
    EXPECT_EQ(swapped->playerType, wanted);
    EXPECT_EQ(game->currentPlayerType, wanted);
    EXPECT_EQ(swapped->thisGrid(), cell);
    // The link is checked from both ends: the cell has to name the new player, not the old one.
    EXPECT_EQ(cell->gridEntity(), swapped);
    EXPECT_EQ(swapped->direction(), Direction::Left);
    EXPECT_EQ(save->GetSavedPlayerType(), wanted);

    // With nobody standing, the current kind is spawned, on the room's spawn point.
    PlayerPlacement::Instance()->DespawnAllPlayers();
    ASSERT_EQ(PlayerZero(), nullptr);
    // A request for the current kind is refused while that kind stands, but here nobody does, so
    // the call spawns it.
    ASSERT_TRUE(game->TryChangePlayer(wanted));
    ASSERT_NE(PlayerZero(), nullptr);
    EXPECT_EQ(PlayerZero()->playerType, wanted);
    const CharacterSpawnData* spawn = CurrentController()->GetPlayerSpawnData(0);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(PlayerZero()->thisGrid(), PlayerPlacement::SpawnCell(*spawn));
    // Nobody was left to copy the facing from, so it is Down and not the earlier Left.
    EXPECT_EQ(PlayerZero()->direction(), Direction::Down);
}

TEST_F(PlayerPlacementTest, ARemovedPlayersBlessingEffectsAreClearedWhileItStillStands) {
    ASSERT_NE(game, nullptr);
    // Awake registers the watch as the bless manager, so it has to exist before the swap whose
    // call it records.
    auto& watch = runtime.CreateGameObject("blessings").AddComponent<BlessingsWatch>();
    Player* old = PlayerZero();
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(game->TryChangePlayer(
        game->currentPlayerType == PlayerType::Mage ? PlayerType::Archer : PlayerType::Mage));
    // ASSERT rather than EXPECT: index 0 is read next and would be out of bounds if nothing had
    // been cleared.
    ASSERT_EQ(watch.cleared, std::vector<Player*>{old});
    EXPECT_TRUE(watch.wasStanding[0]) << "cleared before the player lets go of its cell";
}

// A kind whose pooled object is no player: the object goes back to its pool and the old
// character comes back where it stood, facing as it did.
TEST_F(PlayerPlacementTest, ASwapToAKindWithoutAPlayerObjectRestoresTheOldCharacter) {
    ASSERT_NE(game, nullptr);
    const PlayerType oldType = game->currentPlayerType;
    const PlayerType broken = oldType == PlayerType::Mage ? PlayerType::Archer : PlayerType::Mage;
    // An empty builder gives an object without a Player component, so the pool can hand something
    // out but the placement must fail.
    const engine::ObjectTemplate* notAPlayer = PrefabLibrary::Current().Add(
        engine::ObjectTemplate("NotAPlayer", [](engine::GameObject&) {}));
    for (PlayerData& data : DataManager::Instance()->PlayerDB->players)
        if (data.playerType == broken) data.prefab = notAPlayer;
    Player* old = PlayerZero();
    ASSERT_NE(old, nullptr);
    Grid* cell = old->thisGrid();
    // A plain spawn faces Down, so Up at the end proves that the facing was restored.
    old->SetDirection(Direction::Up);

    EXPECT_FALSE(game->TryChangePlayer(broken));
    EXPECT_TRUE(log.ContainsSubstring("[PlayerPlacement] the pooled object 'NotAPlayer'"));
    EXPECT_TRUE(log.Contains("[GameManager] Failed to spawn replacement player."));
    // One idle object means that the failed one was handed back; had it been left out, it would
    // not be counted as idle here.
    EXPECT_EQ(ObjectPoolManager::Instance()->IdleCount(notAPlayer), std::optional<size_t>(1))
        << "back in its pool";
    Player* restored = PlayerZero();
    ASSERT_NE(restored, nullptr);
    // The type is compared, not the pointer, as the restored character need not be the same
    // object.
    EXPECT_EQ(restored->playerType, oldType);
    EXPECT_EQ(game->currentPlayerType, oldType);
    EXPECT_EQ(restored->thisGrid(), cell);
    EXPECT_EQ(restored->direction(), Direction::Up);
    EXPECT_EQ(save->GetSavedPlayerType(), oldType);
}

TEST_F(PlayerPlacementTest, ADefeatRestartsTheStageInRoomZeroOnANewLayoutWithTheRunKept) {
    ASSERT_NE(game, nullptr);
    LinearChapterManager* chapters = LinearChapterManager::Instance();
    // Leaves floor 0 first, so the later return to it is a change the test can see.
    game->MoveToNextFloor();
    ASSERT_EQ(save->Progress()->currentFloorInStage, 1);
    const int stageIndex = chapters->CurrentStageIndex();
    const int seedBefore = chapters->ActiveChapterSeed();
    // A marker in the run's inventory: finding 42 again after the restart shows that the run was
    // not reset.
    save->EnsureRuntime().inventory.gold = 42;

    Player* dying = PlayerZero();
    ASSERT_NE(dying, nullptr);
    dying->healthSystem()->SetCurrentHealth(1, 0);
    DamageInfo hit;
    hit.DamageAmount = 50;
    // 50 damage against 1 health is fatal, and onGameStop is set inside this call, before another
    // frame runs.
    dying->healthSystem()->TakeDamage(hit);
    ASSERT_TRUE(game->onGameStop);
    // The restart follows after a delay in game time; 1.2 s has to be long enough for it to
    // finish.
    engine::testing::RunUntilGameTime(runtime, engine::Time::time() + 1.2);

    EXPECT_EQ(game->defeatCount(), 1);
    EXPECT_FALSE(game->onGameStop);
    EXPECT_FALSE(game->onTransition);
    Player* reborn = PlayerZero();
    ASSERT_NE(reborn, nullptr);
    EXPECT_FALSE(reborn->isDie());
    EXPECT_EQ(chapters->CurrentStageIndex(), stageIndex);
    EXPECT_NE(chapters->ActiveChapterSeed(), seedBefore) << "a new layout";
    EXPECT_EQ(save->Progress()->currentFloorInStage, 0);
    RoomController* room = CurrentController();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->roomData, nullptr);
    EXPECT_EQ(room->roomData->floor, 0);
    EXPECT_NE(reborn->thisGrid(), nullptr);
    EXPECT_EQ(save->EnsureRuntime().inventory.gold, 42) << "the inventory is kept";
}

TEST_F(PlayerPlacementTest, ClearingTheLastBossStagePlaysTheChapterAgainOnANewSeed) {
    ASSERT_NE(game, nullptr);
    LinearChapterManager* chapters = LinearChapterManager::Instance();
    const int last = static_cast<int>(chapters->ChapterStages().size()) - 1;
    ASSERT_GT(last, 0);
    // With 5 stages the last index would be 4. The jump goes there directly, and the assert after
    // it makes sure that a boss stage is what gets cleared.
    game->SwitchStageFromMapChoice(last);
    ASSERT_EQ(chapters->CurrentStage()->stageType, StageType::Boss);
    const int seedBefore = chapters->ActiveChapterSeed();
    const ChapterType chapter = save->Progress()->currentChapter;
    save->EnsureRuntime().chapterLoop = 0;

    game->OnStageClear();
    EXPECT_FALSE(game->onTransition);
    EXPECT_EQ(save->EnsureRuntime().chapterLoop, 1);
    EXPECT_EQ(save->Progress()->currentChapter, chapter) << "no next chapter in the sequence";
    EXPECT_EQ(chapters->CurrentStageIndex(), 0);
    EXPECT_NE(chapters->ActiveChapterSeed(), seedBefore);
    ASSERT_NE(CurrentController(), nullptr);
    EXPECT_EQ(CurrentController()->roomData->floor, 0);
    ASSERT_NE(PlayerZero(), nullptr);
    EXPECT_NE(PlayerZero()->thisGrid(), nullptr);
}

TEST_F(PlayerPlacementTest, ASideRoomAndTheNextStageAreEnteredWithThePlayerInThem) {
    ASSERT_NE(game, nullptr);
    StageGenerator* stage = StageGenerator::Instance();
    int sideRoomsEntered = 0;
    for (RoomType kind : {RoomType::Shop, RoomType::Blessing}) {
        SCOPED_TRACE(EnumName(kind));
        if (!stage->GetSecretRoomController(kind)) continue;  // the stage built none
        game->EnterSecretRoom(kind);
        EXPECT_FALSE(game->onTransition);
        EXPECT_EQ(game->CurrentRoom(), stage->GetSecretRoomController(kind));
        EXPECT_EQ(CurrentController()->roomData->roomType, kind);
        ASSERT_NE(PlayerZero(), nullptr);
        ASSERT_NE(PlayerZero()->thisGrid(), nullptr);
        EXPECT_TRUE(save->Progress()->inSecretRoom);
        ++sideRoomsEntered;
    }
    // Both kinds may be skipped above; without this check the loop could pass without having
    // entered a room.
    EXPECT_GT(sideRoomsEntered, 0);

    LinearChapterManager* chapters = LinearChapterManager::Instance();
    const int stageIndex = chapters->CurrentStageIndex();
    // Called from inside the last side room entered, so it also checks that the side-room flag is
    // cleared on the way out.
    game->OnStageClear();
    EXPECT_FALSE(game->onTransition);
    EXPECT_EQ(chapters->CurrentStageIndex(), stageIndex + 1);
    EXPECT_FALSE(save->Progress()->inSecretRoom);
    EXPECT_EQ(save->Progress()->currentFloorInStage, 0);
    ASSERT_NE(CurrentController(), nullptr);
    EXPECT_EQ(CurrentController()->roomData->floor, 0);
    ASSERT_NE(PlayerZero(), nullptr);
    EXPECT_NE(PlayerZero()->thisGrid(), nullptr);
    EXPECT_EQ(game->playerCount(), 1);
}

TEST_F(PlayerPlacementTest, ASavedFloorOutsideTheStageEntersItsNearestRoom) {
    ASSERT_NE(game, nullptr);
    const int last = StageGenerator::Instance()->roomCount() - 1;
    ASSERT_GT(last, 0);
    // 99 is above the last floor and becomes `last`, -3 is below the first and becomes 0, and 2 is
    // inside and stays 2.
    for (auto [saved, entered] : {std::pair{99, last}, std::pair{-3, 0}, std::pair{2, 2}}) {
        SCOPED_TRACE(saved);
        // The room in play is closed before the start is repeated, and the floor is written before
        // StartSavedRoom, which picks the room from it.
        game->CurrentRoom()->DeactivateRoom();
        save->Progress()->currentFloorInStage = saved;
        game->StartSavedRoom();
        ASSERT_NE(CurrentController(), nullptr);
        EXPECT_EQ(CurrentController()->roomData->floor, entered);
        ASSERT_NE(PlayerZero(), nullptr);
        EXPECT_NE(PlayerZero()->thisGrid(), nullptr);
    }
}

}  // namespace
