/*
 * Boots the real game scene on a null platform and follows the first player from spawning to one
 * keyboard step. The fixture's constructor fills the component factory and the input service,
 * which has to happen before the test loads the scene. The test then opens saving, loads, runs
 * frames and reads the result through the GameManager, StageGenerator and GridRepository
 * singletons. Input goes in as timed platform events, so the step runs through the same frame loop
 * as the boot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/combat_components.h"
#include "combat/player/player.h"
#include "combat/player/player_controller.h"
#include "core/core_components.h"
#include "core/data/prefab_library.h"
#include "core/flow/game_manager.h"
#include "core/game_scene.h"
#include "core/save/open_saving.h"
#include "core/services/neighbours.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/item_kind_stand_ins.h"
#include "tests/support/temp_folder.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"
#include "world/stage/stage_generator.h"
#include "world/world_components.h"

namespace {

// The real game scene and content with the core, world and combat layers; the camera's
// controller and the on-screen pad stand in (the presentation layer is not linked here).
class PlayerLobbyBootTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so log already captures what registration
    // writes and runtime is there to supply its factory.
    PlayerLobbyBootTest() {
        engine::Application::Configure(temp.Path());
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        engine::ComponentFactory& factory = runtime.Service<PrefabLibrary>().factory();
        RegisterCoreComponents(factory);
        RegisterWorldComponents(factory);
        RegisterCombatComponents(factory);
        engine::testing::RegisterStandInAudioComponents(factory);
        engine::testing::RegisterStandInBlessingsComponents(factory);
        engine::testing::RegisterStandInItemKinds();
        struct CameraControllerStandIn : engine::Component, ICameraController {
            void FallowStart() override {}
        };
        factory.Register<CameraControllerStandIn>("CameraController");
        struct PresentationStandIn : engine::Component {};
        factory.Register<PresentationStandIn>("OnScreenPad");
        // Kinds are registered by name, so one empty type can fill in for many: a template naming
        // one of them gets a component without behaviour.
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
        for (const char* name : {"KarmaShopPopup", "KarmaUIController", "KarmaGaugeUIController",
                                 "QuestPopupUI", "QuestUIController"})
            factory.Register<PresentationStandIn>(name);
        // The online layer's popups and rows, from their own layout files.
        for (const char* name : {"NoticeView", "NoticeSystemManager", "PostPopupUI", "MailItemUI"})
            factory.Register<PresentationStandIn>(name);
        factory.Register<PresentationStandIn>("ItemManager");
        auto actions = engine::InputActionSet::Load(std::filesystem::path(TESSERA_DATA_DIR) /
                                                    "engine" / "input_actions.json");
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded here and the next line avoids reading a missing value.
        EXPECT_TRUE(actions);
        if (actions) actions.value().MoveInto(runtime.Service<engine::InputSystem>());
    }
    // Application's settings are shared by the whole process and would reach the next test. The
    // reset runs before the members are destroyed, so the runtime and the folder still exist at
    // that moment.
    ~PlayerLobbyBootTest() override { engine::Application::Reset(); }

    // The order of these members matters: runtime is built from platform and so comes after it,
    // and as destruction runs in reverse, the temporary folder goes last.
    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
};

TEST_F(PlayerLobbyBootTest, PlayerZeroStandsOnTheLobbysSpawnCellAndStepsFromTheKeyboard) {
    ASSERT_TRUE(RegisterGameScene(runtime));
    OpenSaving(runtime);
    runtime.LoadScene(kGameSceneName);
    for (int i = 0; i < 8; ++i)
        runtime.RunFrame();

    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    Player* player = game->GetCharacterByIndex(0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerType, game->currentPlayerType);
    EXPECT_NE(player->thisController(), nullptr);
    EXPECT_NE(player->NormalAttack(), nullptr);
    EXPECT_NE(player->ChargeAttack(), nullptr);
    EXPECT_NE(player->animator(), nullptr);

    auto* lobby =
        StageGenerator::Instance()->GetRoom(0)->instantiatedRoom->GetComponent<RoomController>();
    ASSERT_NE(lobby, nullptr);
    const CharacterSpawnData* spawn = lobby->GetPlayerSpawnData(0);
    ASSERT_NE(spawn, nullptr);
    Grid* cell = GridRepository::Instance()->GetGridAt(spawn->SpawnPos);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(player->thisGrid(), cell);
    // Occupancy is recorded on both sides, so the cell has to name the player as well as the
    // player the cell.
    EXPECT_EQ(cell->gridEntity(), player);
    // Hit points are whole while the maximum may have a fraction, which counts upwards: a maximum
    // of 99.5 would start at 100.
    EXPECT_EQ(player->currentHp(), static_cast<int>(std::ceil(player->MaxHp())));
    // Warnings pass, but a message of level Error or above captured up to this point fails the
    // test and shows its text.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Error) << entry.message;

    // A short press of D steps one cell to the right.
    const double now = engine::Time::time();
    // Event times are absolute: the key goes down 0.1 and up 0.2 seconds from now, and the
    // remaining 0.8 seconds of the loop leave room for the step to finish.
    platform.QueueEvent(now + 0.1, engine::PlatformEvent::MakeKey(engine::Key::D, true));
    platform.QueueEvent(now + 0.2, engine::PlatformEvent::MakeKey(engine::Key::D, false));
    while (engine::Time::time() < now + 1.0)
        runtime.RunFrame();
    EXPECT_EQ(player->gridPosition(), cell->pos() + engine::Int2(1, 0));
    // The position alone would not show that the move has ended.
    EXPECT_EQ(player->currentState(), CharacterState::Idle);
}

}  // namespace
