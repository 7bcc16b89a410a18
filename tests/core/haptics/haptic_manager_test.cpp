/*
 * Checks the order in which HapticManager calls its provider, and the two switches that can
 * silence it: SetEnabled and the vibration setting callback. The manager's state is static, so
 * tests reset it before and after use. The fixture installs a provider that logs into calls, while
 * the desktop tests install none and let the manager choose.
 */
#include "core/haptics/haptic_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "recording_haptic_provider.h"

using Haptics::HapticType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HapticManagerTest : public ::testing::Test {
  protected:
    HapticManagerTest() {
        HapticManager::ResetForTests();
        HapticManager::SetProviderForTests(std::make_unique<RecordingHapticProvider>(calls));
    }
    // The destructor body runs before members are destroyed, so the reset happens while the log
    // that the provider refers to still exists.
    ~HapticManagerTest() override { HapticManager::ResetForTests(); }

    std::vector<std::string> calls;
};

TEST_F(HapticManagerTest, EachPlayCancelsTheRunningVibrationFirst) {
    HapticManager::Play(HapticType::HitLight);
    HapticManager::PlayContinuous(0.5f, 1.0f, 0.25f);
    HapticManager::Stop();

    EXPECT_THAT(calls,
                ElementsAre("Stop", "Play HitLight", "Stop", "Continuous 0.5 1 0.25", "Stop"));
}

// The disabled check comes before the cancelling Stop as well, so a blocked Play leaves the log
// empty rather than holding a lone "Stop".
TEST_F(HapticManagerTest, DisabledPlaysNeitherStopNorStartButStopStillCancels) {
    EXPECT_TRUE(HapticManager::isEnabled());
    HapticManager::SetEnabled(false);
    HapticManager::Play(HapticType::Heavy);
    HapticManager::PlayContinuous(1.0f, 1.0f, 1.0f);
    EXPECT_THAT(calls, IsEmpty());
    HapticManager::Stop();
    EXPECT_THAT(calls, ElementsAre("Stop"));

    calls.clear();
    HapticManager::SetEnabled(true);
    HapticManager::Play(HapticType::Heavy);
    EXPECT_THAT(calls, ElementsAre("Stop", "Play Heavy"));
}

TEST_F(HapticManagerTest, ThePlayersVibrationSettingIsAskedBeforeEveryPlay) {
    bool vibrationOn = false;
    int asked = 0;
    HapticManager::SetVibrationSettingProvider([&] {
        ++asked;
        return vibrationOn;
    });
    HapticManager::Play(HapticType::Selection);
    HapticManager::PlayContinuous(1.0f, 1.0f, 1.0f);
    HapticManager::Stop();
    EXPECT_THAT(calls, ElementsAre("Stop"));
    // Two plays, two questions: Stop does not consult the setting. The single "Stop" logged above
    // is the explicit one, since the blocked plays did not cancel anything either.
    EXPECT_EQ(asked, 2);

    calls.clear();
    vibrationOn = true;
    HapticManager::Play(HapticType::Selection);
    EXPECT_THAT(calls, ElementsAre("Stop", "Play Selection"));

    calls.clear();
    // Clearing the callback means plays are allowed again, so vibrationOn being false no longer
    // matters. It also drops the lambda, which refers to locals of this test.
    HapticManager::SetVibrationSettingProvider(nullptr);
    vibrationOn = false;
    HapticManager::Play(HapticType::Light);
    EXPECT_THAT(calls, ElementsAre("Stop", "Play Light"));
}

TEST_F(HapticManagerTest, InitializeKeepsTheProviderAlreadyChosen) {
    HapticManager::Initialize();
    HapticManager::Play(HapticType::Medium);
    EXPECT_THAT(calls, ElementsAre("Stop", "Play Medium"));
}

TEST(HapticManagerDesktopTest, FirstUseChoosesTheGamepadRumble) {
    HapticManager::ResetForTests();
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    platform.SetRumbleDevice(true);

    HapticManager::Play(HapticType::Heavy);
    HapticManager::Play(HapticType::Selection);

    // Each Play is a cancel followed by a pulse, so indexes 0 and 2 are the zero-strength stops, 1
    // is Heavy and 3 is Selection.
    ASSERT_EQ(platform.RumbleCalls().size(), 4u);
    EXPECT_EQ(platform.RumbleCalls()[0].lowFrequency, 0.0f);
    EXPECT_EQ(platform.RumbleCalls()[1].milliseconds, 70);
    EXPECT_EQ(platform.RumbleCalls()[1].highFrequency, 1.0f);
    EXPECT_EQ(platform.RumbleCalls()[3].milliseconds, 20);
    HapticManager::ResetForTests();
}

TEST(HapticManagerDesktopTest, WithoutARuntimeNothingHappens) {
    HapticManager::ResetForTests();
    HapticManager::Play(HapticType::Heavy);
    HapticManager::PlayContinuous(1.0f, 1.0f, 1.0f);
    HapticManager::Stop();
    SUCCEED();
    HapticManager::ResetForTests();
}

}  // namespace
