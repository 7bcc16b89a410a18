/*
 * Opens the save on a bare runtime and follows the manager it returns through later scene loads
 * and its own destruction. The first test reads a value from disk with no scene present, then
 * loads the game scene twice and checks that the same object stays the singular manager. The
 * second drives HapticManager, which takes the vibration setting from the live manager's document.
 * Provider and call list are shared static state there, so that test resets HapticManager before
 * and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_components.h"
#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "core/haptics/haptic_manager.h"
#include "core/save/open_saving.h"
#include "core/services/neighbours.h"
#include "tests/core/haptics/recording_haptic_provider.h"
#include "tests/core/save/save_test_support.h"
#include "tests/core/support/game_scene_stand_ins.h"

namespace {

using save_test::ScopedDataFolder;

class OpenSavingTest : public ::testing::Test {
  protected:
    OpenSavingTest() {
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        RegisterCoreComponents(runtime.Service<PrefabLibrary>().factory());
        core_testing::RegisterGameSceneStandIns(runtime.Service<PrefabLibrary>().factory());
    }

    // Members are built in this order and destroyed in reverse, so the folder is in place before
    // the runtime starts and outlasts whatever the runtime still does while it is torn down.
    ScopedDataFolder folder;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
};

TEST_F(OpenSavingTest, SavingIsOpenBeforeTheGameSceneAndOutlivesItsLoad) {
    engine::testing::WriteFileBytes(folder / "gameSave.json", R"({"inventory": {"gold": 77}})");
    SaveLoadDataManager& save = OpenSaving(runtime);
    EXPECT_TRUE(save.IsInitialized());
    EXPECT_EQ(save.Inventory()->gold, 77);
    // A repeated call hands back the existing manager, so a caller need not know whether saving is
    // already open.
    EXPECT_EQ(&OpenSaving(runtime), &save);

    ASSERT_TRUE(RegisterGameScene(runtime));
    runtime.LoadScene(kGameSceneName);
    for (int i = 0; i < 4; ++i)
        runtime.RunFrame();
    // The scene brings no manager of its own: the game flow found this one.
    EXPECT_EQ(runtime.FindObjectsByType<SaveLoadDataManager>(engine::FindInactive::Include).size(),
              1u);
    EXPECT_EQ(SaveLoadDataManager::Instance(), &save);
    EXPECT_TRUE(log.Contains("[SaveLoad] AutoCommit Suppressed = True"));
    EXPECT_FALSE(log.ContainsSubstring("[SaveLoadDataManager] Instance is null"));

    // Loading the scene a second time must not take the manager down with the objects of the first
    // load.
    runtime.LoadScene(kGameSceneName);
    runtime.RunFrame();
    EXPECT_EQ(SaveLoadDataManager::Instance(), &save);
}

TEST_F(OpenSavingTest, TheVibrationSettingIsReadFromTheSaveWhileTheManagerLives) {
    std::vector<std::string> calls;
    HapticManager::ResetForTests();
    HapticManager::SetProviderForTests(std::make_unique<RecordingHapticProvider>(calls));

    SaveLoadDataManager& save = OpenSaving(runtime);
    save.Meta()->isVibrationOn = false;
    HapticManager::Play(Haptics::HapticType::Heavy);
    EXPECT_TRUE(calls.empty());
    save.Meta()->isVibrationOn = true;
    HapticManager::Play(Haptics::HapticType::Heavy);
    EXPECT_EQ(calls, (std::vector<std::string>{"Stop", "Play Heavy"}));

    save.Meta()->isVibrationOn = false;
    // The setting is off when the manager goes, yet the next Play gets through: with no manager to
    // ask, vibration counts as on.
    runtime.Destroy(save.gameObject());
    calls.clear();
    HapticManager::Play(Haptics::HapticType::Heavy);
    EXPECT_EQ(calls, (std::vector<std::string>{"Stop", "Play Heavy"}));
    // The provider writes into the local list, so it has to be dropped before that list goes out
    // of scope.
    HapticManager::ResetForTests();
}

}  // namespace
