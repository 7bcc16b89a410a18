#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/data/data_manager.h"
#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "core/save/open_saving.h"
#include "core/services/neighbours.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/item_kind_stand_ins.h"
#include "tests/support/temp_folder.h"
#include "world/exits/portal.h"
#include "world/features/camp_fire.h"
#include "world/features/grid_feature.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"
#include "world/stage/stage_generator.h"
#include "world/world_components.h"
#include "world/world_content.h"

namespace {

// The real game scene with the real content, the camera's controller, the on-screen pad and
// the combat layer standing in (the presentation and combat layers are not linked here).
class LobbyBootTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the log capture covers the
    // registrations too. Registration has to be finished before LoadScene, since the scene's
    // component names are looked up in this factory.
    LobbyBootTest() {
        engine::Application::Configure(temp.Path());
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        engine::ComponentFactory& factory = runtime.Service<PrefabLibrary>().factory();
        RegisterCoreComponents(factory);
        RegisterWorldComponents(factory);
        engine::testing::RegisterStandInAudioComponents(factory);
        struct CameraControllerStandIn : engine::Component, ICameraController {
            void FallowStart() override {}
        };
        factory.Register<CameraControllerStandIn>("CameraController");
        struct PresentationStandIn : engine::Component {};
        factory.Register<PresentationStandIn>("OnScreenPad");
        // One empty type serves every name in these lists. A new component name in the scene or
        // its templates, from a layer not linked here, needs its own entry.
        for (const char* name :
             {"TransitionCanvasManager", "ResultUI", "StageMapUI", "PopupCanvasManager",
              "ConfirmPopupUI", "BlessBingoPopup", "BlessBingoPopupController", "BingoSlotUI",
              "BingoBoardView", "UIManager", "BlessRearrangePopup", "BlessRearrangeController",
              "InGameBingoController",
              // The HUD, the world's feedback and messages.
              "UiLayout", "WorldSpaceCanvasRoot", "InGameMessageManager", "DamageNumberManager",
              "ItemPickupIconManager", "FixedCanvasManager", "StatusInfoPopupUI",
              "HealthShieldBarUI", "EnergyBarUI", "AnimatedCurrencyDisplay"})
            factory.Register<PresentationStandIn>(name);
        for (const char* name :
             {"BlessInfoPopup", "BlessInventoryPopup", "BlessInventoryController",
              "BlessingInfoVisController", "BlessEffectVisualizer", "DraggableIcon"})
            factory.Register<PresentationStandIn>(name);
        // The settings popups' kinds, from their own template files.
        for (const char* name :
             {"TemplateChildren", "SettingsShortcut", "SettingsPopupUI", "SettingsLanguagePopup",
              "SettingToggleSlot", "SlotUI", "LocaleFontChanger"})
            factory.Register<PresentationStandIn>(name);
        for (const char* name : {"NPCShopPopupUI", "ShopPopupController", "ShopSlotUI",
                                 "CharacterSelectPopupUI", "CharacterSelectUIController"})
            factory.Register<PresentationStandIn>(name);
        // The ads' controllers, of the online layer.
        for (const char* name : {"RewardedAdController", "InterstitialAdController",
                                 "BannerAdController", "BannerWhileVisible"})
            factory.Register<PresentationStandIn>(name);
        // The combat layer is not linked here either: no player is spawned.
        struct CombatStandIn : engine::Component {};
        factory.Register<CombatStandIn>("CombatContentLoader");
        factory.Register<CombatStandIn>("PlayerPlacement");
        factory.Register<PresentationStandIn>("ItemManager");
        engine::testing::RegisterStandInBlessingsComponents(factory);
        // The boss room draws its boss from the combat templates.
        runtime.Service<PrefabLibrary>().Add(
            engine::ObjectTemplate("Enemy_KingSlime", [](engine::GameObject&) {}));
    }
    // The body of a destructor runs before the members are destroyed, so the application state is
    // reset while the runtime and the temp folder still exist.
    ~LobbyBootTest() override { engine::Application::Reset(); }

    // Declared first and so destroyed last: the folder outlives the runtime, which may still use
    // files in it while shutting down.
    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    // Built from `platform`, which must therefore stay declared above it; the reverse order of
    // destruction also ends the runtime first.
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
};

TEST_F(LobbyBootTest, BootBuildsThePrisonsFirstStageAndEntersItsLobby) {
    ASSERT_TRUE(RegisterGameScene(runtime));
    OpenSaving(runtime);
    runtime.LoadScene(kGameSceneName);
    // Building the stage gets eight frames; everything checked below up to the elevators must be
    // in place by then.
    for (int i = 0; i < 8; ++i)
        runtime.RunFrame();

    EXPECT_TRUE(WorldContent::Current().EnsureLoaded({}, PrefabLibrary::Current()).errors.empty());
    StageGenerator* stage = StageGenerator::Instance();
    // The fatal ASSERT forms guard pointers that later lines dereference; the EXPECT forms let the
    // test go on and report more than one difference.
    ASSERT_NE(stage, nullptr);
    // Ten rooms are floors 0 to 9: floor 0 is the lobby checked next, and the loop below covers 1
    // to 9.
    EXPECT_EQ(stage->roomCount(), 10);
    EXPECT_EQ(stage->worldGridSize, engine::Int2(800, 400));
    Room* lobby = stage->GetRoom(0);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->roomType, RoomType::Lobby);
    ASSERT_TRUE(lobby->instantiatedRoom);
    for (int floor = 1; floor < 10; ++floor)
        EXPECT_TRUE(stage->GetRoom(floor)->instantiatedRoom) << "floor " << floor;
    // Secret rooms are fetched by type, not by floor number, so the loop above does not reach
    // them.
    EXPECT_TRUE(stage->GetSecretRoom(RoomType::Blessing)->instantiatedRoom);
    EXPECT_TRUE(stage->GetSecretRoom(RoomType::Shop)->instantiatedRoom);

    auto* room = lobby->instantiatedRoom->GetComponent<RoomController>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->activated());
    EXPECT_TRUE(room->IsCleared()) << "the boot lobby holds no fight";
    // Checked as fatal because the spawn position picks the grid cell examined further down.
    ASSERT_NE(room->GetPlayerSpawnData(0), nullptr);
    EXPECT_FALSE(room->gridTiles().empty());
    EXPECT_FALSE(room->gridFeatures().empty());
    // Without an elevator the loop below would pass without checking anything, and front() on the
    // empty list would be undefined.
    ASSERT_FALSE(room->elevators().empty());
    // An opened elevator lets the player in half a second (32 frames) after it opens.
    for (int i = 0; i < 40; ++i)
        runtime.RunFrame();
    // The 40 frames leave eight to spare over the 32 that unlocking takes.
    for (ElevatorPortal* elevator : room->elevators())
        EXPECT_FALSE(elevator->IsLocked());

    // The lobby's cells hold what its tiles placed: ground under the spawn point, a camp fire
    // somewhere, the elevator on its cell.
    GridRepository* cells = GridRepository::Instance();
    // Turns the spawn position into its cell, which ties the room's spawn data to the grid the
    // tiles were placed on.
    Grid* spawnCell = cells->GetGridAt(room->GetPlayerSpawnData(0)->SpawnPos);
    ASSERT_NE(spawnCell, nullptr);
    EXPECT_NE(spawnCell->gridTile(), nullptr);
    EXPECT_TRUE(spawnCell->IsPassable(MovementType::Ground, nullptr));
    // The list holds base-class pointers, so the cast yields null for other features, and one hit
    // is enough to set the flag.
    bool campFire = false;
    for (GridFeature* feature : room->gridFeatures())
        campFire |= dynamic_cast<CampFire*>(feature) != nullptr;
    EXPECT_TRUE(campFire);
    ElevatorPortal* elevator = room->elevators().front();
    ASSERT_NE(elevator->thisGrid(), nullptr);
    EXPECT_EQ(elevator->portalType, PortalType::ToNextFloor);
    // Placed last so that it covers messages from loading and from all 48 frames.
    EXPECT_FALSE(log.ContainsSubstring("No valid prefab"));
}

}  // namespace
