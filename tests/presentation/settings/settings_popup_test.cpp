/*
 * Checks the settings popup from key press to saved record. Each test opens it with Escape through
 * the fixture, flips switches by key or click, and compares the shown state with the record in
 * memory, the file on disk and the mixer levels. The last two tests cover reopening and the
 * language popup stacked on top.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/save/meta_save.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "presentation/settings/setting_toggle_slot.h"
#include "presentation/settings/settings_popup_ui.h"
#include "tests/presentation/settings/settings_test_support.h"

namespace {

using settings_testing::SettingsTest;

class SettingsPopupTest : public SettingsTest {
  protected:
    // Builds the canvas and the manager, then runs a frame before Escape is sent, and settles so
    // that the opening is over when a test begins.
    SettingsPopupUI& OpenSettings() {
        PopupCanvasManager& popups = Build();
        Manager();
        Frames(1);
        Key(engine::Key::Escape);
        Settle();
        EXPECT_EQ(Top(), "SettingsPopup");
        return *popups.settingsPopup;
    }
};

TEST_F(SettingsPopupTest, EscapeOpensTheSettingsAndSubmitSwitchesTheMusicAtOnce) {
    SettingsPopupUI& popup = OpenSettings();
    ASSERT_TRUE(popup.musicToggle);
    EXPECT_EQ(popup.focusedButton(), popup.musicToggle->button.get()) << "keys start on music";
    EXPECT_EQ(popup.musicToggle->iconImage->sprite(), "UI_Toggle_On");

    Key(engine::Key::Enter);
    EXPECT_EQ(Level("BGMVolume"), -80);
    EXPECT_FALSE(save.Meta()->isBgmOn);
    EXPECT_EQ(OnDisk()["meta"]["isBgmOn"], false) << "written without a later checkpoint";
    EXPECT_FALSE(popup.musicToggle->currentState());
    EXPECT_EQ(popup.musicToggle->iconImage->sprite(), "UI_Toggle_Off");

    // Focus has not moved, so the same key turns the music back on and its level returns from -80
    // to 0.
    Key(engine::Key::Enter);
    EXPECT_EQ(Level("BGMVolume"), 0);
    EXPECT_TRUE(popup.musicToggle->currentState());
}

TEST_F(SettingsPopupTest, EachSwitchFlipsItsFlagWritesItAndShowsIt) {
    SettingsPopupUI& popup = OpenSettings();
    struct Case {
        SettingToggleSlot* toggle;
        // A pointer to member lets one loop body check a different flag of the record in each
        // case.
        bool MetaSave::*flag;
        const char* key;
    };
    for (Case c : {Case{popup.sfxToggle.get(), &MetaSave::isSfxOn, "isSfxOn"},
                   Case{popup.vibrationToggle.get(), &MetaSave::isVibrationOn, "isVibrationOn"},
                   Case{popup.noticeToggle.get(), &MetaSave::isNoticeOn, "isNoticeOn"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(c.toggle, nullptr);
        // Remembers the count so that the first sound after the click is found at this index. It
        // must be the toggle sound, even for the switch that mutes effects.
        const size_t playsBefore = Plays().size();
        ASSERT_TRUE(c.toggle->button->Click());
        EXPECT_FALSE(save.Meta()->*c.flag);
        EXPECT_EQ(OnDisk()["meta"][c.key], false);
        EXPECT_FALSE(c.toggle->currentState());
        ASSERT_GT(Plays().size(), playsBefore);
        EXPECT_EQ(Plays()[playsBefore].clip, "UI_Toggle") << "the click sounds before the change";
    }
    // Checked after all three switches are off: effects and interface are muted, while the music
    // keeps its level because its switch was not touched.
    EXPECT_EQ(Level("SFXVolume"), -80) << "effects off mutes effects";
    EXPECT_EQ(Level("UIVolume"), -80) << "and the interface";
    EXPECT_EQ(Level("BGMVolume"), 0);
}

TEST_F(SettingsPopupTest, TheSwitchesShowTheRecordEachTimeThePopupOpens) {
    SettingsPopupUI& popup = OpenSettings();
    Key(engine::Key::Escape);
    Settle();
    EXPECT_EQ(Top(), "") << "Escape on the open settings closes them and does not reopen";
    // Written straight into the record while the popup is closed, so no switch is told of it. The
    // new state can only show if opening reads the record again; the effects flag is left alone as
    // a control.
    save.Meta()->isNoticeOn = false;
    save.Meta()->isBgmOn = false;
    Key(engine::Key::Escape);
    Settle();
    EXPECT_EQ(Top(), "SettingsPopup");
    EXPECT_FALSE(popup.noticeToggle->currentState());
    EXPECT_FALSE(popup.musicToggle->currentState());
    EXPECT_TRUE(popup.sfxToggle->currentState());
}

TEST_F(SettingsPopupTest, TheLanguageButtonOpensTheLanguagePopupOverTheSettings) {
    SettingsPopupUI& popup = OpenSettings();
    ASSERT_TRUE(popup.languageButton);
    popup.languageButton->Click();
    Settle();
    EXPECT_EQ(Top(), "SettingsLanguagePopup");
    // The settings stay on the stack beneath the language popup, which is why one Escape brings
    // them back to the top.
    ASSERT_EQ(Stack()->popupStack().size(), 2u);
    Key(engine::Key::Escape);
    Settle();
    EXPECT_EQ(Top(), "SettingsPopup") << "Escape steps back one popup";
}

}  // namespace
