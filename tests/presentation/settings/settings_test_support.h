#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/data/prefab_library.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_assets.h"
#include "engine/platform/input_event.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/presentation_components.h"
#include "presentation/settings/settings_shortcut.h"
#include "presentation/settings/template_children.h"
#include "tests/audio/audio_test_support.h"

namespace settings_testing {

// The sound test runtime with the shipped input maps, string tables, asset tables and
// popup templates, an opened save in the temporary folder, and the popup canvas as the game
// scene builds it (Build()).
class SettingsTest : public audio_testing::AudioTest {
  protected:
    // Without `shippedLocales` the locale list is left for the test to give.
    explicit SettingsTest(bool shippedLocales = true) {
        const std::filesystem::path data = TESSERA_DATA_DIR;
        // Stand-ins of the font files, so the loads do not depend on the machine's fonts.
        for (const char* file :
             {"DejaVuSans.ttf", "NanumGothic.ttf", "ipag.ttf", "wqy-microhei.ttc"})
            std::ofstream(fonts.Path() / file) << "font";
        ::setenv("TESSERA_FONT_DIR", fonts.Path().c_str(), 1);
        auto actions = engine::InputActionSet::Load(data / "engine" / "input_actions.json");
        EXPECT_TRUE(actions.ok());
        if (actions) actions.value().MoveInto(runtime.Service<engine::InputSystem>());
        engine::ContentReport report;
        if (shippedLocales) {
            strings().LoadFolder(data / "localization", report);
        } else {
            for (const char* locale : {"ko", "en"})
                for (const char* table : {"SettingsTable", "LuAssetTable"})
                    strings().LoadTable(
                        locale, table,
                        ReadText(data / "localization" / locale / (std::string(table) + ".json")),
                        table, report);
        }
        runtime.Service<engine::LocalizedAssets>().LoadCatalogFolder(data / "localization", report);
        PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
        RegisterPresentationComponents(prefabs.factory());
        // The online layer's kinds in the shipped layouts (the notice popup, the mailbox's popup
        // and rows, the settings popup's banner) are not linked here: they stand in as
        // components that do nothing.
        struct OnlineStandIn : engine::Component {};
        for (const char* name : {"NoticeView", "NoticeSystemManager", "PostPopupUI", "MailItemUI",
                                 "BannerAdController", "BannerWhileVisible"})
            prefabs.factory().Register<OnlineStandIn>(name);
        report.Append(prefabs.LoadFolder(data, "presentation/ui"));
        EXPECT_FALSE(report.HasErrors()) << report.errors.front();
        save.InitializeFromLocal();
    }

    ~SettingsTest() override { ::unsetenv("TESSERA_FONT_DIR"); }

    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    PopupCanvasManager& Build() {
        engine::GameObject& root = runtime.CreateGameObject("PopupCanvas");
        root.SetActive(false);
        auto& rect = root.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        root.AddComponent<engine::ui::OverlayCanvas>();
        auto& popups = root.AddComponent<PopupCanvasManager>();
        popups.settingsPopupPath = "SettingsPopup";
        popups.settingsLanguagePopupPath = "SettingsLanguagePopup";
        root.AddComponent<TemplateChildren>().templates = {"SettingsPopup",
                                                           "SettingsLanguagePopup"};
        root.AddComponent<SettingsShortcut>();
        root.SetActive(true);
        Frames(1);
        return popups;
    }

    void Key(engine::Key key) {
        engine::PlatformEvent down;
        down.type = engine::PlatformEvent::Type::KeyDown;
        down.key = key;
        platform.PushEvent(down);
        runtime.RunFrame();
        engine::PlatformEvent up = down;
        up.type = engine::PlatformEvent::Type::KeyUp;
        platform.PushEvent(up);
        runtime.RunFrame();
    }
    // Long enough for any popup animation to end.
    void Settle() { Frames(40); }

    engine::Json OnDisk() {
        std::ifstream in(save.savePath());
        return engine::Json::parse(in, nullptr, false);
    }
    engine::Localization& strings() { return runtime.Service<engine::Localization>(); }
    UIManager* Stack() { return UIManager::TryGetInstance(); }
    std::string Top() {
        PopupUI* top = Stack() ? Stack()->CurrentOpenPopup() : nullptr;
        return top ? top->gameObject().name() : "";
    }

    engine::testing::TempFolder fonts;
    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
};

}  // namespace settings_testing
