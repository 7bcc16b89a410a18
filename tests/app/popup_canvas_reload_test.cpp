// The game scene loaded twice in one run: the popup canvas kept from the first load holds
// every popup once, whichever way each came under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "core/save/open_saving.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/localization/localization.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "game/game_components.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/popup_ui.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

// Takes a census of PopupUI objects by name after each of two scene loads in one runtime. The
// first census is the baseline the second must equal, so a popup built again beside a kept one
// shows up as 2 against 1.
TEST(PopupCanvasReloadTest, AReloadedGameSceneBuildsNoPopupTwice) {
    engine::LogCapture log(engine::LogCapture::Silent);
    engine::testing::TempFolder temp;
    engine::Application::Configure(temp.Path());
    engine::Application::SetContentRoot(TESSERA_DATA_DIR);
    const std::filesystem::path data = TESSERA_DATA_DIR;
    {
        // Declared before the runtime built on it, so it is destroyed after it.
        engine::NullPlatform platform;
        engine::Runtime runtime(platform);
        runtime.SetDrawFrames(false);
        engine::ContentReport report;
        auto actions = engine::InputActionSet::Load(data / "engine" / "input_actions.json");
        ASSERT_TRUE(actions.ok());
        actions.value().MoveInto(runtime.Service<engine::InputSystem>());
        runtime.Service<engine::Localization>().LoadFolder(data / "localization", report);
        RegisterGameComponents(runtime.Service<PrefabLibrary>().factory());
        ASSERT_TRUE(RegisterGameScene(runtime, report));
        OpenSaving(runtime);

        std::map<std::string, int> first;
        for (int load = 0; load < 2; ++load) {
            ASSERT_TRUE(runtime.LoadScene(kGameSceneName));
            // The census waits for eight frames, so popups created during those frames are counted
            // along with those the load makes itself.
            for (int i = 0; i < 8; ++i)
                runtime.RunFrame();
            std::map<std::string, int> popups;
            // Inactive objects are included so that a popup which exists but is not showing still
            // counts.
            for (PopupUI* popup : runtime.FindObjectsByType<PopupUI>(engine::FindInactive::Include))
                ++popups[popup->gameObject().name()];
            // On load 0 the comparison below holds by construction; it becomes a real check on
            // load 1.
            if (load == 0) first = popups;
            EXPECT_EQ(popups, first) << "load " << load;
            EXPECT_EQ(
                runtime.FindObjectsByType<PopupCanvasManager>(engine::FindInactive::Include).size(),
                1u);
        }
        // Every way a popup comes under the canvas: the scene's own children, the settings
        // list and the popup canvas's layouts.
        for (const char* name :
             {"ContinuePrompt", "BlessBingoPopup", "SettingsPopup", "SettingsLanguagePopup",
              "CharacterSelectPopup", "NPCShopPopup", "KarmaShopPopup", "QuestPopup"})
            EXPECT_EQ(first[name], 1) << name;
        // Covers the names not listed above. A listed popup that was absent has by now been added
        // by operator[] with count 0, so it fails here too.
        for (const auto& [name, count] : first)
            EXPECT_EQ(count, 1) << name;
    }
    // Comes after the inner block, so the runtime and the platform are already destroyed when the
    // application's configuration is reset.
    engine::Application::Reset();
}

}  // namespace
}  // namespace tessera
