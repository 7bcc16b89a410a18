/*
 * Checks the volume and mute settings of SoundManager and where they are kept. Setting a volume
 * clamps it, stores it in the preferences and puts a decibel level on the mixer, with -80 for
 * silence. SoundStartTest adds the save document: its music and sound switches are applied when
 * the manager starts, in the frame after it is made, and go back to the file with each switch.
 */
#include <cmath>
#include <fstream>

#include "core/save/save_load_data_manager.h"
#include "engine/util/preferences.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_testing::AudioTest;

// The level is 20 * log10(linear): 0.25 gives about -12.04 and 0.1 gives -20. From 0.0001 down it
// stays at -80, also for 0 and negative values, which have no logarithm.
TEST(SoundDecibelsTest, LinearVolumesBecomeDecibels) {
    struct Case {
        float linear, db;
    } cases[] = {{1, 0}, {0.25f, -12.0412f}, {0.1f, -20}, {0.0001f, -80}, {0, -80}, {-1, -80}};
    for (const Case& c : cases)
        EXPECT_NEAR(SoundManager::ConvertLinearToDB(c.linear), c.db, 1e-3) << c.linear;
}

class SoundSettingsTest : public AudioTest {};

// 1.5 is cut to 1, which is 0 dB. The rows run in order on one manager, so the last one, 0.1, is
// what the file must hold below.
TEST_F(SoundSettingsTest, VolumesAreClampedStoredAndSetAsLevels) {
    struct Case {
        float given, stored, db;
    } cases[] = {{1.5f, 1, 0}, {0, 0, -80}, {0.25f, 0.25f, -12.0412f}, {0.1f, 0.1f, -20}};
    SoundManager& m = Manager();
    for (const Case& c : cases) {
        m.SetBGMVolume(c.given);
        EXPECT_FLOAT_EQ(m.GetBGMVolume(), c.stored) << c.given;
        EXPECT_NEAR(Level("BGMVolume"), c.db, 1e-3) << c.given;
    }
    m.SetMasterVolume(0.5f);
    m.SetSFXVolume(0.5f);
    m.SetUIVolume(0.5f);
    for (const char* p : {"MasterVolume", "SFXVolume", "UIVolume"})
        EXPECT_NEAR(Level(p), -6.0206f, 1e-3) << p;
    // Written through to the store's file.
    engine::Preferences stored(folder.Path() / engine::Application::kPreferencesFile);
    // This second Preferences object reads the file itself; an entry that was never written would
    // come back as -1.
    stored.Load();
    EXPECT_FLOAT_EQ(stored.GetFloat("BGMVolume", -1), 0.1f);
    EXPECT_FLOAT_EQ(stored.GetFloat("UIVolume", -1), 0.5f);
}

// Muting changes the level and the SFXVolumeMute entry but not the stored volume, so 0.25 is still
// there to come back as -12.04 dB. A volume never stored reads as 1.
TEST_F(SoundSettingsTest, MutingSetsMinVolumeAndUnmutingRestoresTheStoredLevel) {
    SoundManager& m = Manager();
    m.SetSFXMute(false);  // never stored: 0 dB
    EXPECT_EQ(Level("SFXVolume"), 0);
    m.SetSFXVolume(0.25f);
    m.SetSFXMute(true);
    EXPECT_EQ(Level("SFXVolume"), m.minVolume);
    EXPECT_TRUE(m.GetSFXMute());
    EXPECT_EQ(engine::Application::preferences().GetInt("SFXVolumeMute", -1), 1);
    m.SetSFXMute(false);
    EXPECT_NEAR(Level("SFXVolume"), -12.0412f, 1e-3);
    EXPECT_FALSE(m.GetSFXMute());
    EXPECT_EQ(engine::Application::preferences().GetInt("SFXVolumeMute", -1), 0);
}

// NaN is refused and the old 0.5 stays, while infinity is clamped to 1. A NaN already in the
// preferences reads as 1, so unmuting gives 0 dB.
TEST_F(SoundSettingsTest, AVolumeThatIsNotANumberIsRefusedAndAStoredOneReadsAsOne) {
    SoundManager& m = Manager();
    m.SetBGMVolume(0.5f);
    m.SetBGMVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(m.GetBGMVolume(), 0.5f);
    EXPECT_TRUE(log.ContainsSubstring("BGMVolume: volume nan is not a number; ignored"));
    m.SetUIVolume(INFINITY);
    EXPECT_FLOAT_EQ(m.GetUIVolume(), 1);
    engine::Application::preferences().SetFloat("SFXVolume", std::nanf(""));
    EXPECT_FLOAT_EQ(m.GetSFXVolume(), 1);
    m.SetSFXMute(false);
    EXPECT_EQ(Level("SFXVolume"), 0);
}

class SoundStartTest : public AudioTest {
  protected:
    // Made ahead of any manager, so the save component is there when the manager starts.
    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
};

// Preferences stay from row to row, so each row must also overrule what the one before left. In
// row two the music is switched off, so its level is -80 whatever the saved 0.25 says.
TEST_F(SoundStartTest, TheSavedDocumentsSwitchesWinAtStart) {
    struct Case {
        bool bgmOn, sfxOn;
        float bgmVolume;
        float bgmDb, sfxDb, uiDb;
    } cases[] = {
        {true, false, 1, 0, -80, -80},  // the sound switch mutes effects and interface
        {false, true, 0.25f, -80, 0, 0},
        {true, true, 0.1f, -20, 0, 0},
    };
    save.InitializeFromLocal();
    for (const Case& c : cases) {
        MetaSave& meta = *save.Meta();
        meta.isBgmOn = c.bgmOn;
        meta.isSfxOn = c.sfxOn;
        meta.bgmVolume = c.bgmVolume;
        if (manager) runtime.Destroy(manager->gameObject());
        manager = nullptr;
        Frames(1);
        Manager();
        Frames(1);  // Start applies the settings
        EXPECT_NEAR(Level("BGMVolume"), c.bgmDb, 1e-3) << c.bgmOn << c.sfxOn;
        EXPECT_EQ(Level("SFXVolume"), c.sfxDb);
        EXPECT_EQ(Level("UIVolume"), c.uiDb);
        EXPECT_EQ(manager->GetSFXMute(), !c.sfxOn);
        EXPECT_EQ(manager->GetUIMute(), !c.sfxOn);
        EXPECT_EQ(manager->GetBGMMute(), !c.bgmOn);
    }
}

// onDisk parses the file anew at each call, and no frame runs between a switch and its check, so
// the write has to happen within the switch.
TEST_F(SoundStartTest, EachSwitchIsWrittenToTheSaveFileAtOnce) {
    save.InitializeFromLocal();
    Manager();
    Frames(1);
    auto onDisk = [&] {
        std::ifstream in(save.savePath());
        return engine::Json::parse(in, nullptr, false);
    };
    ASSERT_TRUE(Manager().SwitchMusic());
    EXPECT_EQ(Level("BGMVolume"), -80);
    EXPECT_FALSE(save.Meta()->isBgmOn);
    EXPECT_EQ(onDisk()["meta"]["isBgmOn"], false);
    ASSERT_TRUE(Manager().SwitchSound());
    EXPECT_EQ(Level("SFXVolume"), -80);
    EXPECT_EQ(Level("UIVolume"), -80);
    EXPECT_EQ(onDisk()["meta"]["isSfxOn"], false);
    ASSERT_TRUE(Manager().SwitchMusic());
    EXPECT_EQ(Level("BGMVolume"), 0);
    EXPECT_EQ(onDisk()["meta"]["isBgmOn"], true);
    // Each switch clicks first, before its own group went silent.
    size_t toggles = 0;
    for (const auto& play : Plays())
        toggles += play.clip == "UI_Toggle";
    // The third click comes while the interface group is at -80 and still counts, since the record
    // holds plays, not loudness.
    EXPECT_EQ(toggles, 3u);
}

TEST_F(SoundStartTest, ANextStartReadsTheSwitchFromTheFile) {
    save.InitializeFromLocal();
    Manager();
    Frames(1);
    ASSERT_TRUE(manager->SwitchMusic());
    // A start after a kill: nothing but the file is left.
    runtime.Destroy(manager->gameObject());
    runtime.Destroy(save.gameObject());
    manager = nullptr;
    Frames(1);
    // Puts the level back; otherwise the -80 left by the first manager would satisfy the check at
    // the end by itself.
    audio().mixer().SetFloat("BGMVolume", 0);
    engine::Application::preferences().DeleteAll();
    auto& again = runtime.CreateGameObject("save again").AddComponent<SaveLoadDataManager>();
    again.InitializeFromLocal();
    EXPECT_FALSE(again.Meta()->isBgmOn);
    Manager();
    Frames(1);
    EXPECT_EQ(Level("BGMVolume"), -80);
    EXPECT_TRUE(manager->GetBGMMute());
}

}  // namespace
