#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/localization/localized_assets.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "presentation/hud/fixed_canvas_manager.h"
#include "presentation/messages/in_game_message_view.h"
#include "tests/presentation/settings/settings_test_support.h"

namespace {

using settings_testing::SettingsTest;

class HudLocaleFontsTest : public SettingsTest {
  protected:
    engine::LocalizedAssets& assets() { return runtime.Service<engine::LocalizedAssets>(); }
};

// The HUD and a world message follow the language with the asset table's font and look,
// whose loads finish a frame later, and give their handles back when they go.
TEST_F(HudLocaleFontsTest, ALanguageChangeSwapsTheFontsAndDestroyingReleasesTheHandles) {
    engine::GameObject& canvas = runtime.CreateGameObject("HUDCanvas");
    canvas.SetActive(false);
    auto& label = runtime.CreateGameObject("GoldLabel", &canvas).AddComponent<engine::ui::Text>();
    label.SetFontSize(20);
    auto& hud = canvas.AddComponent<FixedCanvasManager>();
    canvas.SetActive(true);
    engine::GameObject& message = runtime.CreateGameObject("InGameMessageView");
    auto& view = message.AddComponent<InGameMessageView>();
    EXPECT_EQ(hud.localeFonts().fontHandle().Status(), engine::AssetLoadStatus::Pending);

    struct Step {
        const char* locale;
        const char* font;
        const char* look;
        float labelSize;
        float worldHeight;
    };
    const Step steps[] = {
        {nullptr, "NanumGothic", "Hangul", 20, 16},  // Korean when nothing else was chosen
        {"ja", "IPAGothic", "CJK", 21, 16.8f},
        {"en", "DejaVuSans", "Latin", 20, 16},
        {"zh-TW", "WenQuanYiMicroHei", "CJK", 21, 16.8f},
        {"ru", "DejaVuSans", "Latin", 20, 16},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.locale ? step.locale : "(start)");
        if (step.locale) strings().SetLocale(step.locale);
        Frames(1);
        for (const LocaleFontLoads* loads : {&hud.localeFonts(), &view.localeFonts()}) {
            EXPECT_EQ(loads->fontName(), step.font);
            EXPECT_EQ(loads->lookName(), step.look);
        }
        EXPECT_FLOAT_EQ(label.fontSize(), step.labelSize);
        EXPECT_FLOAT_EQ(view.textMesh()->LineHeightFor(32), std::round(step.worldHeight));
    }

    // Changed again while loading: the pending loads are released for the new ones.
    strings().SetLocale("ko");
    strings().SetLocale("ja");
    EXPECT_EQ(assets().liveLoads(), 4u);
    Frames(1);
    EXPECT_EQ(hud.localeFonts().fontName(), "IPAGothic");

    strings().SetLocale("de");
    runtime.Destroy(canvas);
    runtime.Destroy(message);
    Frames(2);
    EXPECT_EQ(assets().liveLoads(), 0u) << "released";
    strings().SetLocale("ko");  // nobody listens any more
    Frames(1);
    EXPECT_EQ(assets().liveLoads(), 0u);
}

// Every language names the HUD's and the shop's labels in its own words; the item names,
// longer texts, read in English where a language has no translation of them yet.
TEST_F(HudLocaleFontsTest, TheHudAndShopLabelsHaveTextsInEveryLanguage) {
    const char* const hud[] = {"UI_No_Key",          "UI_No_Pickaxe",       "UI_HUD_Attack",
                               "UI_HUD_DefenceRate", "UI_HUD_CriticalRate", "UI_HUD_CriticalDamage",
                               "UI_HUD_Gold",        "UI_HUD_Key",          "UI_HUD_Pickaxe",
                               "UI_HUD_Settings",    "UI_HUD_Board",        "UI_HUD_Quest"};
    const char* const shop[] = {"UI_Shop_Title", "UI_Shop_Buy", "UI_Shop_Close", "UI_Shop_Discount",
                                "UI_Shop_SoldOut"};
    ASSERT_EQ(strings().availableLocales().size(), 11u);
    for (const engine::Localization::LocaleInfo& locale : strings().availableLocales()) {
        SCOPED_TRACE(locale.code);
        for (const char* key : hud)
            EXPECT_TRUE(strings().Has(locale.identifier, "HUD", key)) << key;
        for (const char* key : shop)
            EXPECT_TRUE(strings().Has(locale.identifier, "Shop", key)) << key;
    }
    strings().SetLocale("fr");
    EXPECT_EQ(strings().Get("Shop", "UI_Shop_Buy"), "Acheter");
    EXPECT_EQ(strings().Get("Shop", "Item_HealthPotion_Name"), "Health Potion");
    EXPECT_EQ(strings().Get("HUD", "UI_No_Key"), "Pas de clé !");
}

}  // namespace
