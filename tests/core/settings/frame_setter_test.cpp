/*
 * Runs the frame rate setting on a null platform with a preferences file in a temporary folder, so
 * the applied rate, the stored mode and the log can each be read back. A test first puts a mode
 * into the file and configures the application on it, then adds a setter component, which loads
 * and applies the mode while it wakes. That order matters, since the rate is expected to be in
 * place as soon as the component has been added. Reading the file through a separate store shows
 * what was really saved, not just what the application holds in memory.
 */
#include "core/settings/frame_setter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/preferences.h"
#include "tests/support/temp_folder.h"

namespace {

// Members are built before the constructor body runs, so the folder exists when Configure takes
// its path. On the way out Reset runs first, then the runtime goes before the platform it was
// built on, and the folder goes last.
class FrameSetterTest : public ::testing::Test {
  protected:
    FrameSetterTest() {
        EXPECT_TRUE(folder.Made());
        engine::Application::Configure(folder.Path());
    }
    ~FrameSetterTest() override { engine::Application::Reset(); }

    // A preference store as a fresh run of the app would read it.
    void StoreMode(std::optional<int> mode) {
        // Reset comes before the edit and Configure after it, so the application is not set up on
        // the folder while a second store rewrites its file.
        engine::Application::Reset();
        engine::Preferences stored(folder / engine::Application::kPreferencesFile);
        stored.Load();
        // No mode means the key is removed, so a number left by an earlier call in the same folder
        // cannot pass for "nothing stored".
        if (mode)
            stored.SetInt(FrameSetter::FRAME_RATE_MODE_KEY, *mode);
        else
            stored.DeleteKey(FrameSetter::FRAME_RATE_MODE_KEY);
        stored.Save();
        engine::Application::Configure(folder.Path());
    }
    // Empty means the key is absent, which has to stay distinct from a stored 0, the number of
    // BatterySaving.
    std::optional<int> ModeOnDisk() const {
        engine::Preferences stored(folder / engine::Application::kPreferencesFile);
        stored.Load();
        if (!stored.HasKey(FrameSetter::FRAME_RATE_MODE_KEY)) return std::nullopt;
        return stored.GetInt(FrameSetter::FRAME_RATE_MODE_KEY);
    }

    engine::testing::TempFolder folder;
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
};

TEST(FrameSetterMapping, ModesMapToTheirRatesAndUnknownNumbersToSixty) {
    EXPECT_EQ(FrameSetter::GetFrameRateForMode(FrameRateMode::BatterySaving), 30);
    EXPECT_EQ(FrameSetter::GetFrameRateForMode(FrameRateMode::Standard), 60);
    EXPECT_EQ(FrameSetter::GetFrameRateForMode(FrameRateMode::HighPerformance), 120);
    // 7 and -1 lie on either side of the stored numbers 0 to 2, so both directions out of range
    // must fall back to 60.
    EXPECT_EQ(FrameSetter::GetFrameRateForMode(static_cast<FrameRateMode>(7)), 60);
    EXPECT_EQ(FrameSetter::GetFrameRateForMode(static_cast<FrameRateMode>(-1)), 60);
}

TEST_F(FrameSetterTest, TheStoredModeIsAppliedWhenTheFirstSetterWakes) {
    struct Case {
        std::optional<int> stored;
        int fps;
        std::string line;
    };
    // No value, 1 and 7 all give 60, but the lines differ: no value counts as Standard, while 7 is
    // kept as the mode and printed as a bare number.
    const Case cases[] = {
        {std::nullopt, 60, "FrameRate 설정: Standard 모드 - 60fps"},
        {0, 30, "FrameRate 설정: BatterySaving 모드 - 30fps"},
        {1, 60, "FrameRate 설정: Standard 모드 - 60fps"},
        {2, 120, "FrameRate 설정: HighPerformance 모드 - 120fps"},
        {7, 60, "FrameRate 설정: 7 모드 - 60fps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "nothing stored");
        StoreMode(c.stored);
        log.Clear();
        // Zero is none of the expected rates, so the check below passes only if the new setter
        // applied one itself.
        platform.SetTargetFrameRate(0);
        engine::GameObject& holder = runtime.CreateGameObject("settings");
        FrameSetter& setter = holder.AddComponent<FrameSetter>();

        EXPECT_EQ(platform.TargetFrameRate(), c.fps);
        EXPECT_EQ(setter.GetCurrentFrameRate(), c.fps);
        EXPECT_EQ(log.Entries(), (std::vector<engine::LogEntry>{{engine::LogLevel::Info, c.line}}));
        // Waking only reads: an unknown number stays as stored.
        engine::Application::Reset();
        EXPECT_EQ(ModeOnDisk(), c.stored);
        engine::Application::Configure(folder.Path());
        // A setter left alive would make the one of the next pass a duplicate, which neither loads
        // nor applies its mode.
        runtime.Destroy(holder);
    }
}

TEST_F(FrameSetterTest, SettingAModeAppliesStoresAndLogsIt) {
    // Starting from 7 shows that waking did not rewrite the file, so the 2 found later can only
    // come from the change.
    StoreMode(7);
    FrameSetter& setter = runtime.CreateGameObject("settings").AddComponent<FrameSetter>();
    EXPECT_EQ(ModeOnDisk(), 7);
    log.Clear();

    setter.SetFrameRateMode(FrameRateMode::HighPerformance);
    EXPECT_EQ(setter.GetCurrentMode(), FrameRateMode::HighPerformance);
    EXPECT_EQ(platform.TargetFrameRate(), 120);
    EXPECT_EQ(ModeOnDisk(), 2);  // flushed at once, not at exit
    // A change writes two lines in this order: the rate being applied, then the change of mode.
    EXPECT_EQ(log.Entries(),
              (std::vector<engine::LogEntry>{
                  {engine::LogLevel::Info, "FrameRate 설정: HighPerformance 모드 - 120fps"},
                  {engine::LogLevel::Info, "프레임레이트 모드 변경: HighPerformance (120fps)"},
              }));

    // The static forms need no setter at hand but have the same effects: 30 is applied and 0 is
    // saved.
    FrameSetter::SetBatterySavingMode();
    EXPECT_EQ(platform.TargetFrameRate(), 30);
    EXPECT_EQ(ModeOnDisk(), 0);
    EXPECT_EQ(FrameSetter::GetCurrentFrameRateMode(), FrameRateMode::BatterySaving);
    EXPECT_EQ(FrameSetter::GetCurrentFrameRateValue(), 30);
}

TEST_F(FrameSetterTest, SettingTheCurrentModeDoesNothing) {
    // 2 loads as HighPerformance, so both calls below ask for the mode that is already current.
    StoreMode(2);
    FrameSetter& setter = runtime.CreateGameObject("settings").AddComponent<FrameSetter>();
    // Markers that an apply or a store would overwrite.
    platform.SetTargetFrameRate(0);
    engine::Application::preferences().DeleteKey(FrameSetter::FRAME_RATE_MODE_KEY);
    log.Clear();

    setter.SetFrameRateMode(FrameRateMode::HighPerformance);
    FrameSetter::SetHighPerformanceMode();
    EXPECT_EQ(platform.TargetFrameRate(), 0);
    EXPECT_FALSE(engine::Application::preferences().HasKey(FrameSetter::FRAME_RATE_MODE_KEY));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FrameSetterTest, InstanceCreatesAKeptSetterWhenThereIsNone) {
    // A stored 0 gives 30 and not the default 60, which proves that the setter made on demand also
    // loads its mode.
    StoreMode(0);
    runtime.RegisterScene("Next", [](engine::Scene&) {});
    FrameSetter* setter = FrameSetter::Instance();
    ASSERT_NE(setter, nullptr);
    EXPECT_EQ(setter->gameObject().name(), "FrameSetter");
    EXPECT_EQ(platform.TargetFrameRate(), 30);
    EXPECT_TRUE(log.Contains("FrameRate 설정: BatterySaving 모드 - 30fps"));

    // The next scene builds nothing, so the same pointer and a count of one mean the setter was
    // carried over and not made anew.
    runtime.LoadScene("Next");
    EXPECT_EQ(FrameSetter::Instance(), setter);
    EXPECT_EQ(runtime.FindObjectsByType<FrameSetter>().size(), 1u);
}

TEST_F(FrameSetterTest, ALaterSetterDestroysItsObjectAndLeavesTheFirstInCharge) {
    FrameSetter& first = runtime.CreateGameObject("first").AddComponent<FrameSetter>();
    first.SetFrameRateMode(FrameRateMode::HighPerformance);
    log.Clear();

    engine::GameObject& second = runtime.CreateGameObject("second");
    // The returned reference is dropped, because the object is already destroyed when the call
    // ends.
    second.AddComponent<FrameSetter>();
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(FrameSetter::Instance(), &first);
    // The rate alone proves little: the first setter stored 2, so a duplicate that loaded it would
    // apply 120 as well. The empty log rules that out.
    EXPECT_EQ(platform.TargetFrameRate(), 120);
    EXPECT_TRUE(log.Entries().empty());  // the duplicate neither loads nor applies
}

}  // namespace
