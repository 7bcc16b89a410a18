/*
 * Checks the language popup from the enum's locale codes to the fonts of the labels. The fixture
 * opens the popup through the canvas manager and turns the slots' cursors into a string, so one
 * comparison shows which language is marked. Tests press slots or set the locale directly, then
 * read the localization, the stored preference and the cursors. A derived fixture loads a list
 * without German, and the last test follows a label's font through loads that finish a frame
 * later.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/application.h"
#include "engine/ui/text.h"
#include "engine/util/preferences.h"
#include "presentation/settings/language_type.h"
#include "presentation/settings/locale_font_changer.h"
#include "presentation/settings/settings_language_popup.h"
#include "presentation/settings/slot_ui.h"
#include "tests/presentation/settings/settings_test_support.h"

namespace {

using settings_testing::SettingsTest;

class LanguagePopupTest : public SettingsTest {
  protected:
    // The default argument keeps the fixture constructible without arguments, as TEST_F needs,
    // while a derived fixture can pass false.
    explicit LanguagePopupTest(bool shippedLocales = true) : SettingsTest(shippedLocales) {}
    SettingsLanguagePopup& Popup() {
        PopupCanvasManager& popups = Build();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(popups.OpenSettingsLanguagePopup());
        Settle();
        return *popups.settingsLanguagePopup;
    }
    // Gives one mark per slot in slot order, '*' for an active cursor and '.' otherwise; an empty
    // slot also counts as '.'. With Japanese chosen, slot 2 is marked and the result is
    // "..*........".
    std::string Cursors(SettingsLanguagePopup& popup) {
        std::string marks;
        for (auto& slot : popup.languageSlots)
            marks += slot && slot->cursorActive() ? '*' : '.';
        return marks;
    }
};

TEST_F(LanguagePopupTest, EveryLanguageHasItsCodeAndNothingOutsideTheEnum) {
    EXPECT_EQ(GetLocaleCode(LanguageType::Korean), "ko-KR");
    EXPECT_EQ(GetLocaleCode(LanguageType::Chinese2), "zh-TW");
    EXPECT_EQ(GetLocaleCode(LanguageType::Spanish2), "es-ES");
    try {
        // A value with no language must throw, not yield some default code, and the message has to
        // name the offending argument.
        GetLocaleCode(static_cast<LanguageType>(11));
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("type"), std::string::npos);
    }
    for (int i = 0; i < kLanguageTypeCount; ++i)
        EXPECT_NE(strings().FindLocaleByCode(GetLocaleCode(static_cast<LanguageType>(i))), nullptr)
            << "the shipped list offers every language: " << i;
}

TEST_F(LanguagePopupTest, ASlotSwitchesTheLanguageKeepsTheChoiceAndMovesTheCursor) {
    SettingsLanguagePopup& popup = Popup();
    ASSERT_EQ(popup.languageSlots.size(), 11u);
    EXPECT_EQ(Cursors(popup), "*..........");
    popup.languageSlots[2]->OnPointerClick();
    EXPECT_EQ(strings().selectedCode(), "ja-JP");
    EXPECT_EQ(Cursors(popup), "..*........");
    EXPECT_EQ(engine::Application::preferences().GetString("SelectedLocale"), "ja-JP");
    Key(engine::Key::Down);  // focus onto a slot, then press it with the keys
    Key(engine::Key::Enter);
    EXPECT_NE(strings().selectedCode(), "ja-JP");
    // The first and the last '*' share a position when the old cursor went out as the new one came
    // on; two cursors would give two positions.
    EXPECT_EQ(Cursors(popup).find('*'), Cursors(popup).rfind('*')) << "one cursor";
}

// After a restart in another language the cursor marks that language, not the scene's
// default, before any change.
TEST_F(LanguagePopupTest, TheCursorsMarkTheSelectedLanguageFromTheStart) {
    // Set before the popup is built, so no change event reaches its slots: they have to read the
    // current language themselves. Slot 4 stands for zh-TW.
    strings().SetLocale("zh-TW");
    SettingsLanguagePopup& popup = Popup();
    EXPECT_EQ(Cursors(popup), "....*......");
}

class LanguagePopupWithoutGermanTest : public LanguagePopupTest {
  protected:
    // Passes false for the shipped list and loads its own copy without the de-DE record, before
    // Popup() maps languages to locales.
    LanguagePopupWithoutGermanTest() : LanguagePopupTest(false) {
        engine::Json list = engine::Json::parse(
            ReadText(std::filesystem::path(TESSERA_DATA_DIR) / "localization" / "locales.json"));
        engine::Json kept = engine::Json::array();
        for (const auto& record : list["locales"])
            if (record["code"] != "de-DE") kept.push_back(record);
        engine::ContentReport report;
        strings().LoadLocaleList(engine::Json{{"locales", kept}}.dump(), "locales.json", report);
    }
};

TEST_F(LanguagePopupWithoutGermanTest, ALanguageTheLocalizationLacksWarnsAndItsSlotDoesNothing) {
    SettingsLanguagePopup& popup = Popup();
    EXPECT_TRUE(
        log.ContainsSubstring("German에 해당하는 로케일을 찾을 수 없습니다. (Code: de-DE)"));
    const std::string before = strings().selectedLocale();
    // Slot 8 is German. It still exists and can be clicked, but has no locale behind it, so the
    // selection must stay as it was.
    popup.languageSlots[8]->OnPointerClick();
    EXPECT_EQ(strings().selectedLocale(), before);
    EXPECT_EQ(popup.MappedLocale(LanguageType::German), nullptr);
    popup.languageSlots[1]->OnPointerClick();
    EXPECT_EQ(strings().selectedCode(), "en-US") << "the others still switch";
}

TEST_F(LanguagePopupTest, LabelsTakeTheLanguagesFontOnceItsLoadCompletes) {
    engine::GameObject& object = runtime.CreateGameObject("Label");
    auto& text = object.AddComponent<engine::ui::Text>("설정");
    text.SetFontSize(10);
    auto& changer = object.AddComponent<LocaleFontChanger>();
    Frames(1);
    EXPECT_EQ(changer.fontName(), "NanumGothic") << "Korean when nothing else was chosen";
    EXPECT_EQ(changer.lookName(), "Hangul");

    strings().SetLocale("ja");
    EXPECT_EQ(changer.fontName(), "NanumGothic") << "pending: the label keeps its font";
    Frames(1);
    EXPECT_EQ(changer.fontName(), "IPAGothic");
    EXPECT_EQ(changer.lookName(), "CJK");
    // The CJK look scales the label's own size by 1.05, so 10 becomes 10.5.
    EXPECT_FLOAT_EQ(text.fontSize(), 10 * 1.05f);

    strings().SetLocale("en");
    // Switched off before the frame in which the loads would finish. The two frames that follow
    // would reveal a late font swap; the label keeps the Japanese font and no load stays alive.
    object.SetActive(false);  // disabled while its loads are pending
    Frames(2);
    EXPECT_EQ(changer.fontName(), "IPAGothic");
    EXPECT_EQ(runtime.Service<engine::LocalizedAssets>().liveLoads(), 0u) << "released";
}

}  // namespace
